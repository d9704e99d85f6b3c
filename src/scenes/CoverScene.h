#pragma once

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Widget.h"

// The title screen ("ui/Cover.csb"): the menu music, a pulsing "tap to start", the version; a tap
// on the picture or on the start button opens the main menu.
class CoverScene : public Layer {
public:
    static Scene* scene();
    // Acts on a touch that has ended; the other phases do nothing.
    void touchStartCallback(Ref* sender, Widget::TouchEventType type);

    void onEnter() override;
    Widget* getRoot() const { return root_; }

protected:
    CoverScene() = default;
    bool init() override;

private:
    Widget* root_ = nullptr;
    bool leaving_ = false;
};
