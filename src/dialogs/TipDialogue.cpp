/*
 * Builds a tip from a layout file and lets one action sequence on its note run its whole life,
 * ending in its own removal. Once registerAsToast has run, toasts arrive here as text and land on
 * the running scene.
 */
#include "dialogs/TipDialogue.h"

#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/FadeIn.h"
#include "engine/LayoutLoader.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Text.h"
#include "engine/VisibleRect.h"
#include "startup/AndroidInterface.h"

namespace {

constexpr float kStartScale = 0.5f;

}  // namespace

TipDialogue* TipDialogue::create(const std::string& text) {
    auto* tip = new TipDialogue(text);
    if (!tip->init()) {
        // The new object holds one reference, so release destroys the half-built tip.
        tip->release();
        return nullptr;
    }
    tip->autorelease();
    return tip;
}

void TipDialogue::registerAsToast() {
    AndroidInterface::getInstance()->setTipPopHandler([](const std::string& text) {
        Scene* scene = Director::getInstance()->getRunningScene();
        TipDialogue* tip = create(text);
        // Without a running scene the tip gets no parent, and the autorelease pool lets it go.
        if (scene != nullptr && tip != nullptr) scene->addChild(tip, kZOrder);
    });
}

bool TipDialogue::init() {
    Size visible = VisibleRect::size();
    if (!LayerColor::initWithColor(Color4B{128, 128, 128, 64}, visible.width, visible.height)) return false;
    setPosition(VisibleRect::origin());
    note = LayoutLoader::load("ui/RemindUI.csb");
    if (note == nullptr) return false;
    note->setPosition(Vec2(visible.width / 3, visible.height / 3));
    if (auto* label = dynamic_cast<Text*>(seekNodeByName(note, "RemindUI_Txt"))) label->setString(text);
    addChild(note);
    note->setScale(kStartScale);
    // The steps add up to 0.1 + 0.8 + 0.15 = 1.05 seconds.
    note->runAction(Sequence::create(ScaleTo::create(kPopSeconds, 1.0f), DelayTime::create(kStaySeconds),
                                     FadeIn::create(kFadeSeconds), CallFunc::create([this] {
                                         // Removal drops the parent's reference while the note's
                                         // action is still running this callback. The extra
                                         // reference keeps the tip alive until the pool is
                                         // drained.
                                         retain();
                                         autorelease();
                                         removeFromParent();
                                     })));
    return true;
}
