#pragma once

#include "engine/Geometry.h"
#include "engine/Scene.h"

class LayerColor;

// Changes scenes through a colour: the old scene fades to the colour over the first half, the new
// one fades in from it over the second half. The Director runs it and puts the new scene in its
// place when it is over.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* inScene, const Color3B& color = Color3B{0, 0, 0});

    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }
    bool isShowingInScene() const { return showingInScene_; }
    bool isFinished() const { return finished_; }
    // The colour layer drawn over the scene shown; its opacity rises and falls.
    LayerColor* getCurtain() const { return curtain_; }

    void onEnter() override;
    void onExit() override;
    // Draws the scene shown, then the curtain.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    friend class Director;
    TransitionFade(float duration, Scene* inScene, const Color3B& color);
    ~TransitionFade() override;
    void setOutScene(Scene* outScene, bool cleanupOutScene);
    bool cleansUpOutScene() const { return cleanupOutScene_; }

    float duration_;
    Scene* inScene_;
    Scene* outScene_ = nullptr;
    bool cleanupOutScene_ = true;
    LayerColor* curtain_ = nullptr;
    bool showingInScene_ = false;
    bool finished_ = false;
};
