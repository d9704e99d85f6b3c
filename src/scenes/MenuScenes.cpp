/*
 * Wraps menu layers in scenes, fades from one scene to the next and centres layouts; a null layer
 * or scene is passed over.
 */
#include "scenes/MenuScenes.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/VisibleRect.h"
#include "engine/Widget.h"

namespace MenuScenes {

Scene* wrap(Layer* layer) {
    if (layer == nullptr) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

void replace(Scene* scene) {
    if (scene != nullptr) Director::getInstance()->replaceScene(scene, kFadeSeconds);
}

void centreOnVisibleArea(Widget* layout) {
    Size visible = VisibleRect::size();
    // On a 960 x 480 area the layout sits 80 to the right of the origin.
    layout->setPosition(VisibleRect::origin() + Vec2((visible.width - 800) / 2, (visible.height - 480) / 2));
}

}  // namespace MenuScenes
