// Sprite-frame atlases: the input is an atlas file beside the shipped images; every frame it
// registers is made into a sprite and drawn.
#include <optional>

#include "FuzzSupport.h"
#include "engine/Node.h"
#include "engine/PropertyList.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {
constexpr size_t kMostSpritesDrawn = 64;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::prepareEngine();
    fuzz::useScratchResources("plists");
    const std::string bytes = fuzz::asString(data, size);
    fuzz::writeScratchResource("plists/fuzz.plist", bytes);
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // The cache outlives the input, so frames of an earlier atlas would otherwise still answer
    // hasSpriteFrame below.
    cache->removeSpriteFrames();
    if (!cache->addSpriteFramesWithFile("plists/fuzz.plist")) return 0;

    // Parses the same bytes a second time, apart from the cache, to learn the frame names and to
    // check that an accepted atlas has "frames".
    std::optional<PropertyList> atlas = PropertyList::read(bytes);
    const PropertyList* frames = atlas ? atlas->find("frames") : nullptr;
    if (!frames) fuzz::fail("an atlas without frames was accepted");
    Node* root = Node::create();
    size_t drawn = 0;
    for (const PropertyList::Entry& frame : frames->entries()) {
        // Counts entries looked at, skipped ones included: the first 64 pass with drawn at 0 to
        // 63, and the 65th ends the loop.
        if (drawn++ == kMostSpritesDrawn) break;
        if (!cache->hasSpriteFrame(frame.first)) continue;
        root->addChild(Sprite::createWithSpriteFrameName(frame.first));
    }
    fuzz::drawOnce(root);
    cache->removeSpriteFrames();
    return 0;
}
