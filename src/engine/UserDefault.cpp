#include "engine/UserDefault.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "engine/FileUtils.h"

UserDefault* UserDefault::getInstance() {
    static UserDefault store;
    return &store;
}

// The file service must outlive the store, which flushes on its way out at exit.
UserDefault::UserDefault() { FileUtils::getInstance(); }

UserDefault::~UserDefault() { flush(); }

void UserDefault::reload() {
    loaded_ = true;
    dirty_ = false;
    values_ = PropertyList::dictionary();
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->getWritablePath() + fileName();
    std::string bytes;
    if (!files->readRawFile(path, bytes)) {
        // There but unreadable: an empty store would overwrite the settings and counters at the next flush.
        if (FileUtils::pathExists(path)) files->keepAside(path, "key-value store, starting empty: it cannot be read");
        return;
    }

    std::string error;
    auto parsed = PropertyList::read(bytes, &error);
    if (parsed && parsed->isDictionary()) {
        values_ = std::move(*parsed);
        return;
    }
    // Keep the damaged store for inspection; the next flush starts a fresh one.
    files->keepAside(path, "key-value store, starting empty: " + (parsed ? "not a dictionary" : error));
}

void UserDefault::ensureLoaded() {
    if (!loaded_) reload();
}

const PropertyList* UserDefault::find(const std::string& key) {
    ensureLoaded();
    return values_.find(key);
}

void UserDefault::set(const std::string& key, PropertyList value) {
    ensureLoaded();
    values_.set(key, std::move(value));
    dirty_ = true;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const PropertyList* value = find(key);
    return value ? value->asBoolean() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const PropertyList* value = find(key);
    return value ? value->asInt() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    const PropertyList* value = find(key);
    return value ? float(value->asReal()) : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const PropertyList* value = find(key);
    return value ? value->asString() : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, PropertyList::boolean(value)); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, PropertyList::integer(value)); }
void UserDefault::setFloatForKey(const std::string& key, float value) {
    // Stored as the shortest text that reads back as the same float: 0.3f is written "0.3".
    char text[32];
    auto [end, failure] = std::to_chars(text, text + sizeof text - 1, value);
    *end = '\0';
    set(key, PropertyList::real(failure == std::errc() ? std::strtod(text, nullptr) : double(value)));
}
void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    set(key, PropertyList::string(value));
}

bool UserDefault::hasKey(const std::string& key) { return find(key) != nullptr; }

void UserDefault::deleteValueForKey(const std::string& key) {
    ensureLoaded();
    if (values_.erase(key)) dirty_ = true;
}

bool UserDefault::flush() {
    if (!dirty_) return true;
    FileUtils* files = FileUtils::getInstance();
    if (!files->writeFileAtomically(files->getWritablePath() + fileName(), PropertyList::write(values_))) {
        // A folder that takes no saves at all is reported once, by the check.
        if (files->checkWritablePath())
            std::fprintf(stderr, "cannot write the key-value store in %s\n", files->getWritablePath().c_str());
        return false;
    }
    dirty_ = false;
    return true;
}
