#pragma once

#include <functional>
#include <string>

#include "engine/Layer.h"

class Button;
class Scene;
class UIGroup;
class Widget;

// The base of the armory, the exchange and the lucky draw: its layout in a UI group, the layout's
// edge groups following the visible area on wider or narrower screens and "Image_Bg" stretched over
// it, and a layer that swallows every touch the widgets leave, behind any dialog opened on top.
class MenuLayer : public Layer {
public:
    static constexpr int kWidgetPriority = 1;
    static constexpr int kLayerPriority = 2;
    static constexpr const char* kClickSound = "audio/ui_click.mp3";
    static constexpr const char* kBuySound = "audio/ui_buyNormal.mp3";

    bool onTouchBegan(Touch* touch) override;

    Widget* getRoot() const { return root; }
    Widget* findWidget(const std::string& name) const;
    Button* findButton(const std::string& name) const;

protected:
    // A scene holding the layer; nullptr (and the layer dropped) when it did not build.
    static Scene* wrap(MenuLayer* layer);

    bool initWithLayout(const std::string& layoutFile);
    // The widget plays the click and runs action when a touch ends on it (with the click: false
    // leaves the sound to the action).
    Widget* bind(const std::string& name, std::function<void()> action, bool click = true);
    static Widget* bindWidget(Widget* widget, std::function<void()> action, bool click = true);
    static void playClick();
    static void playBuy();
    static void setText(Widget* widget, const std::string& text);
    // Shown or hidden, and touchable only while shown.
    static void showButton(Widget* widget, bool shown);

private:
    Widget* root = nullptr;
    UIGroup* group = nullptr;
};
