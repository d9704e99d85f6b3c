#include "battle/BattleDialogs.h"

namespace {

class NoDialogs : public BattleDialogs {
public:
    Node* createPause(PopSettingHandler*) override { return nullptr; }
    Node* createRelive(PopReliveHandler*) override { return nullptr; }
    Node* createTempUse(int, PopTempUseHandler*) override { return nullptr; }
    Node* createItemGuide(int, PopItemGuiderHandler*) override { return nullptr; }
    Node* createHelper(int, PopHelperHandler*) override { return nullptr; }
};

std::unique_ptr<BattleDialogs>& installed() {
    static std::unique_ptr<BattleDialogs> dialogs = std::make_unique<NoDialogs>();
    return dialogs;
}

}  // namespace

void BattleDialogs::install(std::unique_ptr<BattleDialogs> dialogs) {
    // The replaced set is destroyed here, so a pointer kept from an earlier get() must not be used
    // afterwards.
    installed() = dialogs ? std::move(dialogs) : std::make_unique<NoDialogs>();
}

BattleDialogs* BattleDialogs::get() { return installed().get(); }
