/*
 * Loads images on demand and holds one reference to each until it is removed. A request is
 * resolved to a key, looked up, and only then read and decoded; failures are not cached, so a
 * later request tries again.
 */
#include "engine/TextureCache.h"

#include <SDL_image.h>

#include <cstdio>

#include "engine/FileUtils.h"

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

// The map goes with the cache at exit: what it retained goes with it, or it would be lost.
TextureCache::~TextureCache() { removeAllTextures(); }

std::string TextureCache::keyFor(const std::string& path) const {
    // A name that resolves to nothing serves as its own key.
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    return fullPath.empty() ? path : fullPath;
}

Texture2D* TextureCache::fail(const std::string& path, const char* why) {
    // insert() tells whether the name is new, which limits the message to the first failure.
    if (reportedFailures_.insert(path).second) std::fprintf(stderr, "image %s %s\n", path.c_str(), why);
    return nullptr;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    std::string key = keyFor(path);
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    std::string bytes;
    if (!FileUtils::getInstance()->readFile(key, bytes)) return fail(path, "cannot be read");
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the image loader close the stream, which reads straight from bytes without
    // copying them.
    Texture2D* texture = Texture2D::createWithSurface(IMG_Load_RW(stream, 1), key);
    if (!texture) return fail(path, "is not an image");
    texture->retain();
    textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto found = textures_.find(path);
    // The name is tried as it stands first, which spares resolving a key that addImage() has
    // already resolved.
    if (found == textures_.end()) found = textures_.find(keyFor(path));
    return found == textures_.end() ? nullptr : found->second;
}

void TextureCache::removeTextureForKey(const std::string& path) {
    auto found = textures_.find(keyFor(path));
    if (found == textures_.end()) return;
    // Gives up only the cache's reference; a texture retained elsewhere lives on.
    found->second->release();
    textures_.erase(found);
}

void TextureCache::removeAllTextures() {
    for (auto& [path, texture] : textures_) texture->release();
    textures_.clear();
}
