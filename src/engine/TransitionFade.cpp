/*
 * Draws one of two scenes under a coloured curtain and swaps them when the curtain is closed.
 * Entering starts a sequence on the curtain whose callbacks set the flags that visit() and the
 * owner read. Both scenes are retained for as long as the transition holds them.
 */
#include "engine/TransitionFade.h"

#include "engine/CallFunc.h"
#include "engine/FadeTo.h"
#include "engine/LayerColor.h"
#include "engine/Sequence.h"

TransitionFade* TransitionFade::create(float duration, Scene* inScene, const Color3B& color) {
    if (!inScene) return nullptr;
    TransitionFade* transition = adoptAutoreleased(new TransitionFade(duration, inScene, color));
    transition->init();
    return transition;
}

TransitionFade::TransitionFade(float duration, Scene* inScene, const Color3B& color)
    : duration_(duration > 0 ? duration : 0), inScene_(inScene) {
    inScene_->retain();
    curtain_ = LayerColor::create(Color4B{color.r, color.g, color.b, 0});
    addChild(curtain_);
}

TransitionFade::~TransitionFade() {
    inScene_->release();
    if (outScene_) outScene_->release();
}

void TransitionFade::setOutScene(Scene* outScene, bool cleanupOutScene) {
    // Retained before the old one is released, so setting the same scene again cannot destroy it
    // in between.
    if (outScene) outScene->retain();
    if (outScene_) outScene_->release();
    outScene_ = outScene;
    cleanupOutScene_ = cleanupOutScene;
}

void TransitionFade::onEnter() {
    Node::onEnter();
    showingInScene_ = outScene_ == nullptr;
    float half = duration_ / 2;
    // With no old scene to cover, the curtain starts closed and the new scene is the one beneath
    // it from the start.
    curtain_->setOpacity(outScene_ ? 0 : 255);
    // A duration of 1 gives 0.5 seconds to close, the swap, then 0.5 to open.
    curtain_->runAction(Sequence::create(FadeIn::create(half), CallFunc::create([this] { showingInScene_ = true; }),
                                         FadeOut::create(half), CallFunc::create([this] { finished_ = true; })));
}

void TransitionFade::onExit() {
    Node::onExit();
    // The callbacks capture this transition, so they are stopped when it leaves.
    curtain_->stopAllActions();
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    Scene* shown = showingInScene_ ? inScene_ : outScene_;
    // The scenes are not children, so the chosen one is drawn by hand, and first, to lie under the
    // curtain.
    if (shown) shown->visit(renderer, parentToWorld);
    Node::visit(renderer, parentToWorld);
}
