#pragma once

#include <string>
#include <unordered_map>

#include "engine/Texture2D.h"

// Images loaded once by name and kept until removed.
class TextureCache {
public:
    static TextureCache* getInstance();

    // Loads the image (through the file search paths) or returns the cached one.
    // Returns nullptr when the file is missing or is not an image.
    Texture2D* addImage(const std::string& path);
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeAllTextures();

private:
    TextureCache() = default;
    std::unordered_map<std::string, Texture2D*> textures_;
};
