/*
 * Loads atlas files into a name-to-frame map and answers lookups from it. Loading goes from file
 * bytes to a property list, then to the image and a checked list of frames, and only then into the
 * map, which retains each frame. Lookups of unknown names are counted and answered with a shared
 * placeholder that is kept outside the map.
 */
#include "engine/SpriteFrameCache.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/PropertyList.h"
#include "engine/TextureCache.h"

namespace {

// One checked atlas entry, held by value until the whole atlas has proved valid.
struct AtlasFrame {
    std::string name;
    Rect rect;
    Vec2 anchor;
};

// The fallback stands in only for an absent key; a value of the wrong type gives nullopt even when
// there is a fallback. So a missing anchorX becomes 0.5, while a text anchorX refuses the atlas.
std::optional<double> number(const PropertyList& frame, const char* key, std::optional<double> fallback) {
    const PropertyList* value = frame.find(key);
    if (!value) return fallback;
    if (value->type() != PropertyList::Type::Integer && value->type() != PropertyList::Type::Real) return std::nullopt;
    return value->asReal();
}

// Every frame of the atlas, or a reason why the atlas is unusable.
std::optional<std::vector<AtlasFrame>> readFrames(const PropertyList& frames, const Texture2D& texture,
                                                  std::string& error) {
    std::vector<AtlasFrame> result;
    const Rect bounds(0, 0, float(texture.getPixelsWide()), float(texture.getPixelsHigh()));
    for (const auto& [name, frame] : frames.entries()) {
        // No fallback here, which makes the position and size mandatory.
        auto x = number(frame, "x", std::nullopt), y = number(frame, "y", std::nullopt);
        auto width = number(frame, "width", std::nullopt), height = number(frame, "height", std::nullopt);
        auto anchorX = number(frame, "anchorX", 0.5), anchorY = number(frame, "anchorY", 0.5);
        if (!frame.isDictionary() || !x || !y || !width || !height || !anchorX || !anchorY) {
            error = "frame \"" + name + "\" lacks a numeric x, y, width or height";
            return std::nullopt;
        }
        Rect rect{float(*x), float(*y), float(*width), float(*height)};
        // A frame reaching past the image would make the renderer read outside its pixels.
        if (rect.size.width <= 0 || rect.size.height <= 0 || rect.minX() < 0 || rect.minY() < 0 ||
            rect.maxX() > bounds.maxX() || rect.maxY() > bounds.maxY()) {
            // Touching the edge is allowed: in an image 64 wide, x 48 with width 16 ends at 64 and
            // passes, while x 50 ends at 66 and is refused.
            error = "frame \"" + name + "\" is empty or lies outside the image";
            return std::nullopt;
        }
        result.push_back({name, rect, Vec2(float(*anchorX), float(*anchorY))});
    }
    return result;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

// The map goes with the cache at exit: what it retained goes with it, or it would be lost.
SpriteFrameCache::~SpriteFrameCache() {
    removeSpriteFrames();
    if (placeholder_) placeholder_->release();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& atlasPath) {
    // Reports the reason and returns false, so each failure below can leave in one statement.
    auto refuse = [&](const std::string& why) {
        std::fprintf(stderr, "atlas %s not loaded: %s\n", atlasPath.c_str(), why.c_str());
        return false;
    };
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(atlasPath);
    std::string bytes;
    if (fullPath.empty() || !files->readFile(fullPath, bytes)) return refuse("cannot read the file");
    std::string error;
    auto atlas = PropertyList::read(bytes, &error);
    if (!atlas) return refuse(error);
    const PropertyList* textureName = atlas->isDictionary() ? atlas->find("texture") : nullptr;
    const PropertyList* frames = atlas->isDictionary() ? atlas->find("frames") : nullptr;
    if (!textureName || !textureName->isString() || textureName->asString().empty() || !frames ||
        !frames->isDictionary())
        return refuse("needs a \"texture\" string and a \"frames\" dictionary");

    // The image name is taken relative to the atlas's own folder: "ui/a" naming "b.png" loads
    // "ui/b.png".
    std::string texturePath = (std::filesystem::path(fullPath).parent_path() / textureName->asString()).string();
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
    if (!texture) return refuse("cannot load the image " + texturePath);
    auto parsed = readFrames(*frames, *texture, error);
    if (!parsed) return refuse(error);

    // Registration starts only after every entry was accepted, so a refused atlas leaves the map
    // as it was.
    for (const auto& frame : *parsed) {
        SpriteFrame* spriteFrame = SpriteFrame::create(texture, frame.rect, frame.name);
        spriteFrame->setAnchorHint(frame.anchor);
        addSpriteFrame(spriteFrame, frame.name);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retaining first also covers registering the same frame again under its name: the release
    // below then drops only the extra reference.
    frame->retain();
    // try_emplace leaves an existing entry in place, so a duplicate name is replaced by hand and
    // the later frame wins.
    auto [slot, inserted] = frames_.try_emplace(name, frame);
    if (!inserted) {
        slot->second->release();
        slot->second = frame;
    }
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    auto found = frames_.find(name);
    if (found != frames_.end()) return found->second;
    // Every miss counts, even for a name already reported.
    ++missCount_;
    if (reportedMisses_.insert(name).second) std::fprintf(stderr, "missing sprite frame: %s\n", name.c_str());
    // The placeholder is not stored under the missing name, so hasSpriteFrame stays false and a
    // frame registered later is found.
    return placeholder();
}

SpriteFrame* SpriteFrameCache::placeholder() {
    if (!placeholder_) {
        placeholder_ = SpriteFrame::createWithTexture(Texture2D::createPlaceholder(), "<placeholder>");
        placeholder_->setPlaceholder(true);
        // This reference belongs to the cache and lasts until its destructor; removeSpriteFrames
        // does not touch it.
        placeholder_->retain();
    }
    return placeholder_;
}

void SpriteFrameCache::removeSpriteFrames() {
    // Drops only the map's references; a sprite showing a frame holds its own.
    for (auto& [name, frame] : frames_) frame->release();
    frames_.clear();
}
