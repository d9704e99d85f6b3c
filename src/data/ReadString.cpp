/*
 * Keeps the texts of one language column in a map from id to text, shared through an instance made
 * on first use. text() goes through getInstance(), which reads the file and gives it to
 * fromText(). The column is chosen while parsing, so a change of languageConfig shows only after
 * purge() and a new load.
 */
#include "data/ReadString.h"

#include <cstdio>

#include <rapidjson/document.h>

#include "engine/FileUtils.h"

int ReadString::languageConfig = 0;

namespace {
const char* const kStringFile = "data/userData.json";
std::unique_ptr<ReadString> loadedInstance;
}  // namespace

ReadString* ReadString::getInstance() {
    if (!loadedInstance) {
        std::string text;
        if (FileUtils::getInstance()->readFile(kStringFile, text)) loadedInstance = fromText(std::move(text));
    }
    // Ownership stays here: a pointer taken earlier dangles after purge().
    return loadedInstance.get();
}

void ReadString::purge() { loadedInstance.reset(); }

std::unique_ptr<ReadString> ReadString::fromText(std::string text) {
    // The decoder may leave padding after the array.
    size_t lastBracket = text.rfind(']');
    // Bytes behind the root array would fail the parse: "[{}]xx" is cut to "[{}]".
    if (lastBracket != std::string::npos) text.resize(lastBracket + 1);

    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    if (document.HasParseError() || !document.IsArray()) return nullptr;

    std::unique_ptr<ReadString> strings(new ReadString());
    char column[16];
    // languageConfig 1 gives "c1".
    std::snprintf(column, sizeof column, "c%d", languageConfig);
    for (const rapidjson::Value& entry : document.GetArray()) {
        if (!entry.IsObject()) continue;
        auto id = entry.FindMember("id");
        if (id == entry.MemberEnd() || !id->value.IsString()) continue;
        auto value = entry.FindMember(column);
        // Skipping before the emplace lets a later object with the same id supply the text.
        if (value == entry.MemberEnd() || !value->value.IsString()) continue;
        // emplace keeps the first object of an id.
        strings->texts_.emplace(std::string(id->value.GetString(), id->value.GetStringLength()),
                                std::string(value->value.GetString(), value->value.GetStringLength()));
    }
    return strings;
}

std::string ReadString::parse(const std::string& key) const {
    auto found = texts_.find(key);
    return found == texts_.end() ? std::string() : found->second;
}

bool ReadString::has(const std::string& key) const { return texts_.count(key) != 0; }

std::string ReadString::text(const std::string& key) {
    ReadString* strings = getInstance();
    return strings ? strings->parse(key) : std::string();
}
