#pragma once

#include <string>

#include "dialogs/PopDialog.h"

class PopGetItemHandler;

// "You got it": the picture and amount of one reward (or an assembled gun) under turning rays.
// It lies above every other dialog, since payouts happen inside them.
class PopGetItem : public PopDialog {
public:
    static constexpr int kFramePriority = PopDialog::kFramePriority - 4;
    static constexpr int kZOrder = 1000;
    static constexpr const char* kLayout = "ui/PieceUI_Compose.csb";

    static PopGetItem* create();
    // Makes the profile's showGetItemPop open one on the running scene.
    static void registerAsGetItemPop();
    // A new dialog showing the reward, centred on parent at z-order 1000.
    static PopGetItem* showOn(Node* parent, int type, int num);
    // Where the dialog's corner goes for it to sit in the middle of the screen.
    static Vec2 centredPosition();

    void showItem(int type, int num);
    void showGun(const std::string& title, const std::string& text, int gunId);

    void setHandler(PopGetItemHandler* value) { handler = value; }
    PopGetItemHandler* getHandler() const { return handler; }

private:
    PopGetItem() : PopDialog(kFramePriority) {}
    bool init() override;
    void turnRays();

    PopGetItemHandler* handler = nullptr;
};
