/*
 * Loads the odds of the lucky draw into a map by roll number. The numbered attribute names and
 * their bindings are generated in loops over the prize slots.
 */
#include "data/LuckyFall.h"

namespace {
using Fields = TableFields<LuckyFall>;

const Fields& luckyFallFields() {
    // Static so that the c_str() pointers given to the fields below stay valid.
    static const std::array<std::string, LuckyFall::kPrizeSlots * 2> names = [] {
        std::array<std::string, LuckyFall::kPrizeSlots * 2> result;
        for (int slot = 0; slot < LuckyFall::kPrizeSlots; ++slot) {
            // Slot 0 puts "item1" at index 0 and "item1Rate" at 1; slot 9 puts "item10" at 18 and
            // "item10Rate" at 19.
            result[slot * 2] = "item" + std::to_string(slot + 1);
            result[slot * 2 + 1] = result[slot * 2] + "Rate";
        }
        return result;
    }();
    static const Fields fields = [] {
        Fields result{Fields::integer("playTimes", &LuckyFall::playTimes)};
        for (int slot = 0; slot < LuckyFall::kPrizeSlots; ++slot) {
            // The slot is captured by value because the binding runs long after the loop has
            // ended.
            result.add({names[slot * 2].c_str(), [slot](LuckyFall& fall, const tinyxml2::XMLAttribute& a) {
                            fall.item[slot] = a.IntValue();
                        }});
            result.add({names[slot * 2 + 1].c_str(), [slot](LuckyFall& fall, const tinyxml2::XMLAttribute& a) {
                            fall.itemRate[slot] = a.FloatValue();
                        }});
        }
        return result;
    }();
    return fields;
}
}  // namespace

LuckyFallDataLoader::LuckyFallDataLoader(std::map<int, LuckyFall>& falls, const std::string& path)
    : KeyedTableLoader(falls, path, luckyFallFields(), &LuckyFall::playTimes) {
    loadData();
}
