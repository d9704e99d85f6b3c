/*
 * Maps the attributes of a mission row to struct fields and loads the rows into the caller's map,
 * keyed by id, during construction.
 */
#include "data/DailyMissionData.h"

namespace {
using Fields = TableFields<DailyMissionData>;

const Fields& missionFields() {
    // Built once on first use and then shared by every loader, so the reference stays valid.
    static const Fields fields{
        Fields::integer("id", &DailyMissionData::id),
        Fields::integer("type", &DailyMissionData::type),
        Fields::integer("value", &DailyMissionData::value),
        Fields::integer("diamond", &DailyMissionData::diamond),
        Fields::integer("gold", &DailyMissionData::gold),
        Fields::text("name", &DailyMissionData::name),
        Fields::text("name_en", &DailyMissionData::name_en),
        Fields::text("desc", &DailyMissionData::desc),
        Fields::text("desc_en", &DailyMissionData::desc_en),
    };
    return fields;
}
}  // namespace

DailyMissionDataLoader::DailyMissionDataLoader(std::map<int, DailyMissionData>& missions, const std::string& path)
    : KeyedTableLoader(missions, path, missionFields(), &DailyMissionData::id) {
    // Loading calls a virtual row parser, so it has to wait until the base that implements it is
    // constructed.
    loadData();
}
