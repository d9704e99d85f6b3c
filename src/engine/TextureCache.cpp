#include "engine/TextureCache.h"

#include <SDL_image.h>

#include "engine/FileUtils.h"

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (Texture2D* cached = getTextureForKey(path)) return cached;
    std::string bytes;
    if (!FileUtils::getInstance()->readFile(path, bytes)) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Texture2D* texture = Texture2D::createWithSurface(IMG_Load_RW(stream, 1), path);
    if (!texture) return nullptr;
    texture->retain();
    textures_[path] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto found = textures_.find(path);
    return found == textures_.end() ? nullptr : found->second;
}

void TextureCache::removeAllTextures() {
    for (auto& [path, texture] : textures_) texture->release();
    textures_.clear();
}
