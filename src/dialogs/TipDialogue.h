#pragma once

#include <string>

#include "engine/LayerColor.h"

class Widget;

// The short-lived tip: a grey veil with the "ui/RemindUI.csb" note, which pops up, stays briefly
// and removes itself. It takes no touches.
class TipDialogue : public LayerColor {
public:
    static constexpr int kZOrder = 999;
    static constexpr float kPopSeconds = 0.1f;
    static constexpr float kStaySeconds = 0.8f;
    static constexpr float kFadeSeconds = 0.15f;

    static TipDialogue* create(const std::string& text);
    // Makes the game's toast show a TipDialogue on the running scene.
    static void registerAsToast();

    const std::string& getText() const { return text; }

private:
    explicit TipDialogue(std::string text) : text(std::move(text)) {}
    bool init() override;

    std::string text;
    Widget* note = nullptr;
};
