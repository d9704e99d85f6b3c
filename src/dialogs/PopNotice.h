#pragma once

#include <string>

#include "dialogs/PopDialog.h"

// A message with one way out ("ui/NoticePop.csb"): kind 0 closes; kinds 1 and 2 offer going back
// or to the currency exchange (pushed over the scene).
class PopNotice : public PopDialog {
public:
    static constexpr const char* kExchangeScene = "ShopScene";

    static PopNotice* create(const std::string& text, int kind = 0);

    const std::string& getText() const { return text; }
    int getKind() const { return kind; }

private:
    PopNotice(std::string text, int kind) : text(std::move(text)), kind(kind) {}
    bool init() override;

    std::string text;
    int kind;
};
