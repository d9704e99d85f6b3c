/*
 * Loads item rows into a map by id and resolves the names and descriptions shown to the player.
 * The static field table does the binding, and KeyedTableLoader stores the finished records.
 */
#include "data/ItemData.h"

#include "data/ReadString.h"

// Both getters pass the "_en" members to ReadString; name and desc are not consulted.
std::string ItemData::getName() const { return ReadString::text(name_en); }
std::string ItemData::getDesc() const { return ReadString::text(desc_en); }

namespace {
using Fields = TableFields<ItemData>;

const Fields& itemFields() {
    static const Fields fields{
        Fields::integer("id", &ItemData::id),
        Fields::text("icon", &ItemData::icon),
        Fields::real("damage", &ItemData::damage),
        Fields::real("rang", &ItemData::rang),
        Fields::integer("buyNum", &ItemData::buyNum),
        Fields::integer("buyPrice", &ItemData::buyPrice),
        Fields::text("name", &ItemData::name),
        Fields::text("name_en", &ItemData::name_en),
        Fields::text("desc", &ItemData::desc),
        Fields::text("desc_en", &ItemData::desc_en),
    };
    return fields;
}
}  // namespace

ItemDataLoader::ItemDataLoader(std::map<int, ItemData>& items, const std::string& path)
    : KeyedTableLoader(items, path, itemFields(), &ItemData::id) {
    // The base class only stores its references, so the load has to be started here.
    loadData();
}
