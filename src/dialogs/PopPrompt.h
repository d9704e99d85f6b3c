#pragma once

#include "dialogs/PopDialog.h"

// Two numbers of the caller's, handed back unchanged with the answer.
struct PopPromtData {
    int first = 0;
    int second = 0;
};

// Hears the answer of a PopPrompt.
class PopPromptHandler {
public:
    virtual ~PopPromptHandler() = default;
    virtual void onCancelPromptPop(PopPromtData data) = 0;
    virtual void onConfirmPromptPop(PopPromtData data) = 0;
};

// A yes/no question ("ui/PromptPop.csb", its text from the layout). Either button closes the
// dialog first, then tells the handler.
class PopPrompt : public PopDialog {
public:
    static PopPrompt* create(PopPromtData data);

    void setHandler(PopPromptHandler* value) { handler = value; }
    const PopPromtData& getData() const { return data; }

private:
    explicit PopPrompt(PopPromtData data) : data(data) {}
    bool init() override;
    void answer(bool confirmed);

    PopPromtData data;
    PopPromptHandler* handler = nullptr;
};
