/*
 * Creates an autoreleased node as large as the Director's window, with its anchor in the middle
 * but left out of positioning.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

Scene* Scene::create() {
    Scene* scene = adoptAutoreleased(new Scene());
    scene->init();
    return scene;
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}
