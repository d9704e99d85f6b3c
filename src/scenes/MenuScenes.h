#pragma once

#include "engine/Scene.h"

class Layer;
class Widget;

// What the menu scenes share: each is a layer wrapped in its own scene, and they replace one
// another with a 0.5 s fade.
namespace MenuScenes {

constexpr float kFadeSeconds = 0.5f;
constexpr const char* kFont = "fonts/WenQuanYiMicroHei.ttc";
constexpr const char* kClickSound = "audio/ui_click.mp3";
constexpr const char* kMenuMusic = "audio/background_menu.mp3";

// The layer made and initialised, or nullptr when its layout is unusable.
template <class SceneLayer>
SceneLayer* make() {
    // The scene classes keep their constructors protected: they are made here only.
    struct Made : SceneLayer {};
    SceneLayer* layer = new Made();
    if (!static_cast<Node*>(layer)->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// A scene holding the layer; nullptr for none.
Scene* wrap(Layer* layer);
// Replaces the running scene with a 0.5 s fade (nothing for none).
void replace(Scene* scene);
// A layout made for 800 x 480, centred on a wider or taller visible area.
void centreOnVisibleArea(Widget* layout);

}  // namespace MenuScenes
