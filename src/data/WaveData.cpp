/*
 * Groups wave rows by wave number, keeping the order in which they are parsed. Each row is filled
 * through the field list, where "pos" has its own reader because that one attribute can set three
 * members.
 */
#include "data/WaveData.h"

#include <climits>
#include <cstdlib>

#include "data/TableFields.h"

namespace {
using Fields = TableFields<WaveData>;

// C-style leading integer: "12abc" is 12, "abc" is 0; out-of-range values are clamped.
int leadingInteger(const char* text) {
    long value = std::strtol(text, nullptr, 10);
    // Matters where long is wider than int; the cast would otherwise change the value.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// "3" is spawn point 3; "120,340" is a map position.
void readPosition(WaveData& row, const tinyxml2::XMLAttribute& attribute) {
    std::string text = attribute.Value();
    size_t comma = text.find(',');
    if (comma == std::string::npos) {
        row.pos = leadingInteger(text.c_str());
        return;
    }
    // Marks the row as placed by coordinates: "120,340" gives pos -1, posX 120 and posY 340.
    row.pos = -1;
    row.posX = leadingInteger(text.substr(0, comma).c_str());
    row.posY = leadingInteger(text.c_str() + comma + 1);
}

const Fields& waveFields() {
    static const Fields fields{
        Fields::integer("wave", &WaveData::wave),
        Fields::real("cd", &WaveData::cd),
        Fields::integer("garrow", &WaveData::garrow),
        Fields::integer("num", &WaveData::num),
        {"pos", readPosition},
    };
    return fields;
}
}  // namespace

WaveDataLoader::WaveDataLoader(WaveTable& waves, const std::string& path) : DataLoader(path), waves_(waves) {
    loadData();
}

void WaveDataLoader::parseAttributes(const tinyxml2::XMLAttribute* attribute) {
    WaveData row;
    waveFields().read(row, attribute);
    // The first row of a wave creates its list.
    waves_[row.wave].push_back(row);
}
