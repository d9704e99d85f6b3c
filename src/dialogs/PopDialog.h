#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Layer.h"

class Button;
class UpdateGoldHandler;
class UIGroup;
class Widget;

// The frame every pop-up dialog shares: a layer that claims and swallows every touch that begins, so
// nothing underneath reacts; its layout in a UI group one priority ahead, so the dialog's own buttons
// still hear their touches; the full-screen "Image_Mask" stretched over the visible area and faded
// in once the dialog is on screen; buttons that act when a touch ends, after the click sound.
// Scenes keep what they show beneath at priorities above kFramePriority, behind every dialog.
// Keys and controllers work the buttons too: the focus starts on the default button, the back key
// presses the close, resume, cancel, no, back or skip button (a page with only
// "Iknow_Btn" or "Get_Btn" closes with it), and no key reaches what lies beneath.
// The usual names are known (kDefaultButtonNames, kBackButtonNames); a dialog with other names
// says which with setDefaultButton / setBackButton.
class PopDialog : public Layer {
public:
    static constexpr int kFramePriority = 0;
    static constexpr int kDialogZOrder = 999;
    static constexpr int kMaskOpacity = 200;
    static constexpr float kMaskFadeSeconds = 0.5f;
    static constexpr const char* kClickSound = "audio/ui_click.mp3";

    // Adds the dialog to parent at position, z-order and tag, removing a child with that tag first.
    static void show(Node* parent, PopDialog* dialog, const Vec2& position, int tag, int zOrder = kDialogZOrder);

    bool onTouchBegan(Touch* touch) override;
    bool onKeyPressed(KeyCode key) override;
    // Dialogs are placed from the visible centre: they move with it, and the mask covers the new area.
    void onVisibleAreaChanged(const Rect& before, const Rect& after) override;
    void onEnterTransitionDidFinish() override;

    UIGroup* getGroup() const { return group; }
    Widget* getRoot() const { return root; }
    Widget* findWidget(const std::string& name) const;
    Button* findButton(const std::string& name) const;

protected:
    // framePriority: the swallowing layer's priority; the UI group gets the next lower number.
    // maskOpacity: how dark the backdrop fades in.
    explicit PopDialog(int framePriority = kFramePriority, bool masked = true, int maskOpacity = kMaskOpacity);

    // Loads the layout into the UI group and stretches the mask; false when the file is unusable.
    bool initWithLayout(const std::string& layoutFile);
    // The named button plays the click and runs action when a touch ends on it; nullptr (and
    // nothing attached) when the layout lacks it.
    Button* bindButton(const std::string& name, std::function<void()> action);
    // Same, for a widget found anywhere in the layout.
    Widget* bindWidget(Widget* widget, std::function<void()> action);
    // The named button's title becomes the localised text of key (when both exist).
    void setButtonTitle(const std::string& name, const std::string& key);
    static void playClick();
    // The named widget comes before the usual names.
    void setDefaultButton(const std::string& name);
    void setBackButton(const std::string& name);
    // A key that presses the back button as well (P in the pause dialog).
    void addBackKey(KeyCode key);
    // Removes the dialog from its parent.
    void close();
    // Closes, then tells the screen beneath that its balance may have changed.
    void closeTellingGold(UpdateGoldHandler* handler);

private:
    void offerFocusButtons();
    void stretchMask();

    int framePriority;
    bool masked;
    int maskOpacity;
    UIGroup* group = nullptr;
    Widget* root = nullptr;
    Widget* mask = nullptr;
    std::vector<std::string> defaultNames, backNames;
};
