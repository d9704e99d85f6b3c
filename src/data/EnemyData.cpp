/*
 * Turns enemy rows of an XML table into EnemyData records in a map. The field table binds
 * attribute names to members, and KeyedTableLoader uses it to fill a new record per row, then
 * stores that record under its id.
 */
#include "data/EnemyData.h"

#include "data/ReadString.h"

// The lookup uses name_en; the name column is loaded as well but plays no part here.
std::string EnemyData::getName() const { return ReadString::text(name_en); }

namespace {
using Fields = TableFields<EnemyData>;

// Static because KeyedTableLoader keeps a reference to this table, not a copy. It is built on the
// first call and shared by later loaders.
const Fields& enemyFields() {
    static const Fields fields{
        Fields::integer("id", &EnemyData::id),
        Fields::text("batchNodeName", &EnemyData::batchNodeName),
        Fields::integer("zOrder", &EnemyData::zOrder),
        Fields::text("deathBatchNodeName", &EnemyData::deathBatchNodeName),
        Fields::integerAsReal("hp", &EnemyData::hp),
        Fields::integerAsReal("damage", &EnemyData::damage),
        Fields::real("speed", &EnemyData::speed),
        Fields::real("maxSpeed", &EnemyData::maxSpeed),
        Fields::real("radius", &EnemyData::radius),
        Fields::real("turnRate", &EnemyData::turnRate),
        Fields::real("exp", &EnemyData::exp),
        Fields::integer("fallGold", &EnemyData::fallGold),
        Fields::real("fallRate", &EnemyData::fallRate),
        Fields::real("fallItem", &EnemyData::fallItem),
        Fields::text("name", &EnemyData::name),
        Fields::text("name_en", &EnemyData::name_en),
    };
    return fields;
}
}  // namespace

EnemyDataLoader::EnemyDataLoader(std::map<int, EnemyData>& enemies, const std::string& path)
    : KeyedTableLoader(enemies, path, enemyFields(), &EnemyData::id) {
    loadData();
}
