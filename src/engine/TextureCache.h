#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/Texture2D.h"

// Images loaded once and kept until removed. An image is cached under its resolved full path, so the
// same file asked for by different names (through different search paths) is decoded once.
class TextureCache {
public:
    static TextureCache* getInstance();

    // Loads the image (through the file search paths and the resource decoder) or returns the cached
    // one. Returns nullptr when the file is missing or is not an image (reported once per name).
    Texture2D* addImage(const std::string& path);
    // The cached image for that name, or nullptr; never loads.
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

private:
    TextureCache() = default;
    ~TextureCache();
    std::string keyFor(const std::string& path) const;
    Texture2D* fail(const std::string& path, const char* why);

    std::unordered_map<std::string, Texture2D*> textures_;
    std::unordered_set<std::string> reportedFailures_;
};
