#pragma once

#include <string>

class Button;
class Widget;

// The widgets one reward panel of the sign-in and online dialogs shares: the stamp that says it was
// claimed, the reward's picture and amount, the caption and the claim button.
class RewardPanel {
public:
    explicit RewardPanel(Widget* panel);

    bool exists() const { return panel != nullptr; }
    Widget* getPanel() const { return panel; }
    Button* getButton() const { return button; }
    void showReward(int type, int num, bool withPicture = true);
    void setCaption(const std::string& text);
    void setStamped(bool stamped);
    // A claimable reward's button is bright and takes touches; any other is dimmed and does not.
    void setClaimable(bool claimable);

private:
    Widget* panel = nullptr;
    Button* button = nullptr;
};
