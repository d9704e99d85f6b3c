#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "engine/KeyCode.h"

class Node;
class Renderer;
class Widget;

// Moves a keyboard and controller focus between the reacting widgets under a root node: the arrow
// keys go to the nearest widget in their direction (as seen on the screen), Tab to the next one in
// reading order, Enter / Space press the focused one through the same touch handler a finger uses,
// and the back key presses the first reacting back button. The focus starts on the first reacting
// default button (else the first widget in reading order); a touch hides it, the next key shows it.
class FocusNavigator {
public:
    explicit FocusNavigator(Node* root) : root_(root) {}
    ~FocusNavigator();
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;

    // Tried in order; the first that reacts at the time counts. Widgets are retained.
    void setDefaultButtons(const std::vector<Widget*>& buttons) { keep(defaults_, buttons); }
    void setBackButtons(const std::vector<Widget*>& buttons) { keep(backs_, buttons); }
    // Keys that act as the back key here besides Back itself (P for a pause dialog).
    void addBackKey(KeyCode key) { extraBackKeys_.push_back(key); }

    // True when the key was used (and should reach no one else).
    bool handleKey(KeyCode key);
    // The mouse or a finger is in use.
    void hide() { shown_ = false; }
    bool isShown() const { return shown_; }
    // The widget with the focus (settled on the default when none is yet), or nullptr when nothing
    // under the root reacts.
    Widget* focused();
    // The same without settling it.
    Widget* current() const;
    void setFocus(Widget* widget);

    // The reacting widgets under root in reading order (top row first, left to right).
    static std::vector<Widget*> candidates(Node* root);
    // A press and a release at the widget's centre, as a finger would make them.
    static void press(Widget* widget);
    // A frame around the focused widget, drawn over everything of the root. Drawing changes
    // nothing, so a session plays out alike with or without a window.
    void drawFrame(Renderer& renderer) const;

private:
    static void keep(std::vector<Widget*>& list, const std::vector<Widget*>& widgets);
    static Widget* firstReacting(const std::vector<Widget*>& list, const std::vector<Widget*>& reacting);
    void move(Vec2 direction, const std::vector<Widget*>& reacting);
    bool isBackKey(KeyCode key) const;

    Node* root_;
    Widget* focused_ = nullptr;  // retained
    std::vector<Widget*> defaults_, backs_;  // retained
    std::vector<KeyCode> extraBackKeys_;
    bool shown_ = true;
};
