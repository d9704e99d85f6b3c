/*
 * Asks a yes/no question and hands the caller's two numbers back with the answer; both buttons go
 * through answer.
 */
#include "dialogs/PopPrompt.h"

PopPrompt* PopPrompt::create(PopPromtData data) {
    auto* dialog = new PopPrompt(data);
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool PopPrompt::init() {
    if (!initWithLayout("ui/PromptPop.csb")) return false;
    bindButton("Button_No", [this] { answer(false); });
    bindButton("Button_Yes", [this] { answer(true); });
    return true;
}

void PopPrompt::answer(bool confirmed) {
    // Copied before close(), as the dialog and its data may not outlive it. Without a handler the
    // answer is dropped.
    PopPromptHandler* told = handler;
    PopPromtData handed = data;
    close();
    if (told == nullptr) return;
    if (confirmed) told->onConfirmPromptPop(handed);
    else told->onCancelPromptPop(handed);
}
