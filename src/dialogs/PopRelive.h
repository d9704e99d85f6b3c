#pragma once

#include "dialogs/PopDialog.h"

class PopReliveHandler;

// Offered when the hero dies in a campaign or expert battle: give up, or (only while an
// advertisement is ready and none is owed yet) a free relive. Ahead of any dialog still open below.
class PopRelive : public PopDialog {
public:
    static constexpr int kFramePriority = PopDialog::kFramePriority - 2;

    static PopRelive* create();

    void setHandler(PopReliveHandler* value) { handler = value; }
    PopReliveHandler* getHandler() const { return handler; }

    void touchCancelCallback();
    void touchReliveFreeCallback();

private:
    PopRelive() : PopDialog(kFramePriority) {}
    bool init() override;

    PopReliveHandler* handler = nullptr;
};
