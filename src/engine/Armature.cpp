/*
 * Reads an XML description of named movements into animations and plays one of them at a time on
 * this sprite. Loading checks the whole text, looks each frame up in the sprite frame cache and
 * shows the first one. Both ways of playing end in start, which swaps the running action for that
 * of the chosen movement.
 */
#include "engine/Armature.h"

#include <tinyxml2.h>

#include <cstdio>

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/FileUtils.h"
#include "engine/RepeatForever.h"
#include "engine/SpriteFrameCache.h"

namespace {
// Marks the movement's action, so start can stop it without touching other actions on the node.
constexpr int kMovementActionTag = 0x4172;  // the action of the movement playing
}  // namespace

Armature* Armature::create(const std::string& path) {
    std::string text;
    if (!FileUtils::getInstance()->readFile(path, text)) {
        std::fprintf(stderr, "animation '%s': cannot be read\n", path.c_str());
        return nullptr;
    }
    return createFromText(text, path);
}

Armature* Armature::createFromText(const std::string& text, const std::string& path) {
    auto* armature = new Armature();
    if (!static_cast<Node*>(armature)->init() || !armature->load(text, path)) {
        // On failure the reference from new is given up here; only a loaded armature reaches
        // autorelease.
        armature->release();
        return nullptr;
    }
    armature->autorelease();
    return armature;
}

Armature::~Armature() {
    // This also covers a load that failed halfway, since the movements accepted before the error
    // are already in the list.
    for (Movement& movement : movements_) movement.animation->release();
}

bool Armature::load(const std::string& text, const std::string& path) {
    auto fail = [&path](int line, const std::string& what) {
        std::fprintf(stderr, "animation '%s': line %d: %s\n", path.c_str(), line, what.c_str());
        return false;
    };
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return fail(document.ErrorLineNum(), "not XML");
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr || std::string(root->Name()) != "armature") return fail(1, "the top element is not <armature>");
    armatureName_ = root->Attribute("name") ? root->Attribute("name") : "";
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    for (const tinyxml2::XMLElement* element = root->FirstChildElement("movement"); element != nullptr;
         element = element->NextSiblingElement("movement")) {
        float delay = element->FloatAttribute("delay", 0.1f);
        // Written as a negated range so that NaN fails too; 0 and 60 themselves are refused.
        if (!(delay > 0 && delay < 60)) return fail(element->GetLineNum(), "delay must lie between 0 and 60 seconds");
        Animation* animation = Animation::create();
        animation->setDelayPerUnit(delay);
        for (const tinyxml2::XMLElement* frame = element->FirstChildElement("frame"); frame != nullptr;
             frame = frame->NextSiblingElement("frame")) {
            const char* name = frame->Attribute("name");
            if (name == nullptr) return fail(frame->GetLineNum(), "a <frame> without a name");
            // A missing frame is the cache's to report (and shows its placeholder).
            animation->addSpriteFrame(frames->getSpriteFrameByName(name));
        }
        // With the positive delay, at least one frame gives each movement a duration above zero,
        // and front() below has something to return.
        if (animation->getFrames().empty()) return fail(element->GetLineNum(), "a movement without frames");
        // The animation is autoreleased until this point, so the early returns above have nothing
        // to free. The list's own reference is taken only for an accepted movement.
        animation->retain();
        movements_.push_back({element->Attribute("name") ? element->Attribute("name") : "", animation,
                              element->BoolAttribute("loop", true)});
    }
    if (movements_.empty()) return fail(root->GetLineNum(), "no <movement>");
    setSpriteFrame(movements_.front().animation->getFrames().front());
    return true;
}

std::vector<std::string> Armature::getMovementNames() const {
    std::vector<std::string> names;
    for (const Movement& movement : movements_) names.push_back(movement.name);
    return names;
}

bool Armature::playWithIndex(size_t index) {
    // The index is unsigned, so a negative number passed in becomes a huge one and is refused here
    // as well.
    if (index >= movements_.size()) return false;
    start(movements_[index]);
    return true;
}

bool Armature::play(const std::string& name) {
    for (const Movement& movement : movements_) {
        // Among movements with the same name the first in the file wins; the others can still be
        // reached by index.
        if (movement.name != name) continue;
        start(movement);
        return true;
    }
    return false;
}

void Armature::start(const Movement& movement) {
    // The old movement must stop first, or two actions would set frames on the same sprite. A
    // movement that does not loop stays on its last frame, as load never asks for the original
    // frame back, and current_ goes on naming it.
    stopActionByTag(kMovementActionTag);
    Action* action = movement.loop ? static_cast<Action*>(RepeatForever::create(Animate::create(movement.animation)))
                                   : static_cast<Action*>(Animate::create(movement.animation));
    action->setTag(kMovementActionTag);
    runAction(action);
    current_ = movement.name;
}
