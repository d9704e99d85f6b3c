#pragma once

#include <map>
#include <string>

class HeroData;

// The property-list saves: "Hero.plist" and the reward-flag files. Keys are MD5 digests of the field
// names and every value is our base64 of its text, so the files show no plain names or numbers.
// File names are relative to the writable directory; every write goes through a temporary file.
class PlistWriter {
public:
    static bool write(HeroData& hero, const char* fileName);
    // False when the file is missing or unreadable; an unreadable one is moved aside so the next
    // save does not replace it, and the hero is left as it was.
    static bool read(HeroData& hero, const char* fileName);

    // A map of id -> flag (claimed rewards).
    static bool writeStatisticsData(std::map<int, int>& flags, const char* fileName);
    static bool readStatisticsData(std::map<int, int>& flags, const char* fileName);

    // The key a field is saved under.
    static std::string keyFor(const std::string& fieldName);
};
