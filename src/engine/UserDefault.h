#pragma once

#include <string>

#include "engine/PropertyList.h"

// The persistent key-value store for settings and small counters: one property-list file,
// "UserDefault.xml", in the writable directory (docs/key-value-store.md). Setters change memory and
// mark the store dirty; flush() writes it atomically; the store also flushes itself at normal exit.
class UserDefault {
public:
    static UserDefault* getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);

    // Writes the store when something changed since the last write. False when the write failed
    // (the values stay in memory, still dirty, and are written at the next flush).
    bool flush();
    // Drops what is in memory (unsaved changes too) and reads the file of the current writable
    // directory again, e.g. after setWritablePath.
    void reload();

    static const char* fileName() { return "UserDefault.xml"; }

private:
    UserDefault();
    ~UserDefault();
    const PropertyList* find(const std::string& key);
    void set(const std::string& key, PropertyList value);
    void ensureLoaded();

    PropertyList values_ = PropertyList::dictionary();
    bool loaded_ = false;
    bool dirty_ = false;
};
