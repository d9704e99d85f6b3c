/*
 * Loads the lucky draw's prizes into a map by index, where a later row with the same index
 * replaces the earlier one.
 */
#include "data/LuckyItem.h"

namespace {
using Fields = TableFields<LuckyItem>;

const Fields& luckyItemFields() {
    static const Fields fields{
        Fields::integer("index", &LuckyItem::index),
        Fields::integer("itemType", &LuckyItem::itemType),
        Fields::integer("num", &LuckyItem::num),
    };
    return fields;
}
}  // namespace

LuckyItemDataLoader::LuckyItemDataLoader(std::map<int, LuckyItem>& prizes, const std::string& path)
    : KeyedTableLoader(prizes, path, luckyItemFields(), &LuckyItem::index) {
    // The map is complete once this returns.
    loadData();
}
