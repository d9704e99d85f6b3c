#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Layer.h"

class Button;
class Scene;
class Text;
class UIGroup;
class Widget;

// What the screens between battles share: their layout in a UI group (its edge groups following
// the visible area), buttons that act when a touch ends after the click sound, localised texts, and
// the 0.5 s fade from one screen to the next.
class MenuLayer : public Layer {
public:
    // The tag the screen's layer has on its scene.
    static constexpr int kLayerTag = 7777;

    // A new scene holding the layer under kLayerTag; nothing when layer is null.
    static Scene* sceneWith(MenuLayer* layer);
    // The running scene's menu layer of type T, or nullptr.
    template <class T>
    static T* running() {
        return dynamic_cast<T*>(runningLayer());
    }

    Widget* findWidget(const std::string& name) const;
    Button* findButton(const std::string& name) const;
    Text* findText(const std::string& name) const;
    Widget* getRoot() const { return root; }

    // Localised text of an "strID_" key.
    static std::string text(const std::string& key);
    static void playClick();
    static void playBuy();
    // Replaces the running scene through the fade; a screen that could not be built is reported.
    static void replaceWith(Scene* next);
    // Back from the preparation or the result by mode: 1 and 2 the level select, 3 the
    // leaderboard, 5 the main menu; false when that screen is not in the game yet.
    static bool backFromBattle(int mode);

    // Claims what the widgets leave, once swallowTouches() is on.
    bool onTouchBegan(Touch* touch) override;
    // The edge groups and the stretched pictures follow the new visible area.
    void onVisibleAreaChanged(const Rect& before, const Rect& after) override;

protected:
    // Behind every dialog (their frames take priority 0).
    static constexpr int kWidgetTouchPriority = 1;
    static constexpr int kLayerTouchPriority = kWidgetTouchPriority + 1;
    static constexpr const char* kBuySound = "audio/ui_buyNormal.mp3";

    // Loads the layout into a UI group; false when the file is unusable.
    bool initWithLayout(const std::string& layoutFile);
    // The named button plays the click and runs action when a touch ends on it; nullptr when the
    // layout lacks it.
    Button* bindButton(const std::string& name, std::function<void()> action);
    void bindWidget(Widget* widget, std::function<void()> action);
    // The same without the click: the action plays its own sound.
    static void bindQuietly(Widget* widget, std::function<void()> action);
    // Nothing beneath the screen hears a touch, though the dialogs on top still do.
    void swallowTouches();
    // The named picture covers the whole visible area (and keeps covering it when the area changes).
    void stretchOverVisibleArea(const std::string& name);
    // Where the keyboard and controller focus starts (else "Button_Start", "Button_Next" or
    // "Button_Ok", else the first button in reading order).
    void setDefaultButton(const std::string& name);
    // Sets the text of a Text widget, or the title of a Button; missing widgets are skipped.
    void setLabel(const std::string& name, const std::string& value);
    static void setLabel(Widget* widget, const std::string& value);
    // Shown and reacting, or hidden and ignoring touches.
    static void setShownAndEnabled(Widget* widget, bool shown);

private:
    static MenuLayer* runningLayer();

    UIGroup* group = nullptr;
    Widget* root = nullptr;
    std::vector<std::string> stretchedPictures;
};
