#pragma once

#include <memory>
#include <string>
#include <unordered_map>

// The game's texts, from "data/userData.json": an array of objects with an "id" and one member per
// language column ("c0", "c1", ...).
class ReadString {
public:
    // Loaded on first use; null while the string file cannot be read or parsed (callers then have no
    // texts). A later call tries again, so texts appear once the resources are in place.
    static ReadString* getInstance();
    // Drops the loaded texts so that the next getInstance() reads the file again.
    static void purge();

    // Texts of an already decoded string file; null when it does not parse.
    static std::unique_ptr<ReadString> fromText(std::string text);

    // The text of the first object whose "id" is key, in the column languageConfig; empty when none.
    std::string parse(const std::string& key) const;
    // True when some object with this id carries a text in the column.
    bool has(const std::string& key) const;
    size_t size() const { return texts_.size(); }

    // parse() on the loaded texts, or empty when there are none.
    static std::string text(const std::string& key);

    static int languageConfig;

private:
    ReadString() = default;
    // First object with each id; only objects that carry the column are kept.
    std::unordered_map<std::string, std::string> texts_;
};
