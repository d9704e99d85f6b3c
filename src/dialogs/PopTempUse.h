#pragma once

#include "dialogs/PopDialog.h"

class PopTempUseHandler;

// The offer of a gun to try in the first campaign levels. Kind 3, the free starter gun, gives its
// rounds at once and cannot be declined.
class PopTempUse : public PopDialog {
public:
    static constexpr int kFreeStarterKind = 3;
    static constexpr float kButtonChangeDelay = 0.01f;

    static PopTempUse* create(int kind);

    void setHandler(PopTempUseHandler* value) { handler = value; }
    PopTempUseHandler* getHandler() const { return handler; }
    int getKind() const { return kind; }

    // Kind 3: hides "Button_No" and centres "Button_Yes" on the mask.
    void changeButton(float dt);

private:
    explicit PopTempUse(int kind) : kind(kind) {}
    bool init() override;
    void touchCancelCallback();
    void touchAcceptCallback();

    int kind;
    PopTempUseHandler* handler = nullptr;
};
