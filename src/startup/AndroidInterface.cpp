/*
 * Passes the game's requests to a replaceable host and runs the renaming flow and pop-ups itself.
 * Without a host, queries give an empty string or false and actions do nothing. A rename starts in
 * changeName(), which keeps the callback and asks the host; the answer arrives in
 * changeNameCallBack(), which checks it against the rename rules, stores it and runs the callback.
 * Tips and got-item messages go to handlers registered from outside.
 */
#include "startup/AndroidInterface.h"


#include "engine/Clock.h"
#include "engine/Director.h"
#include "startup/PlatformHost.h"

AndroidInterface* AndroidInterface::getInstance() {
    static AndroidInterface instance;
    return &instance;
}

AndroidInterface::AndroidInterface() : host_(createPlatformHost()) {}

void AndroidInterface::setHost(std::unique_ptr<HostBridge> host) { host_ = std::move(host); }

std::string AndroidInterface::getChannelName() { return host_ ? host_->getChannelName() : std::string(); }
std::string AndroidInterface::getDeviceID() { return host_ ? host_->getDeviceID() : std::string(); }
std::string AndroidInterface::getVersionInfo() { return host_ ? host_->getVersionInfo() : std::string(); }
std::string AndroidInterface::getUserID() { return host_ ? host_->getUserID() : std::string(); }
bool AndroidInterface::isZh() { return host_ && host_->isZh(); }

void AndroidInterface::vibrator(int milliseconds) {
    if (host_) host_->vibrator(milliseconds);
}

void AndroidInterface::showProgressDialog() {
    if (host_) host_->showProgressDialog();
}

void AndroidInterface::dismissProgressDialog() {
    if (host_) host_->dismissProgressDialog();
}

void AndroidInterface::exitGame() {
    if (host_) host_->exitGame([] { Director::getInstance()->end(); });
}

// Within the class this name means the member showTipPop(), not the free function further down.
void AndroidInterface::showToast(const char* text) { showTipPop(text ? text : ""); }

bool AndroidInterface::checkKeyworld(const std::string& name) {
    // Without rules no name is forbidden.
    if (!renameRules_) return false;
    std::optional<std::string> message = renameRules_->forbiddenWordMessage(name);
    if (!message) return false;
    showToast(message->c_str());
    return true;
}

void AndroidInterface::changeName(std::function<void()> callback, const std::string& currentName) {
    // Kept before the host is asked, so a host that answers at once already finds it.
    renameCallback_ = std::move(callback);
    if (host_) host_->changeName(currentName, [](const std::string& name) {
        AndroidInterface::getInstance()->changeNameCallBack(name.c_str());
    });
}

void AndroidInterface::changeNameCallBack(const char* name) {
    std::string entered = name ? name : "";
    auto text = [this](const char* key) { return renameRules_ ? renameRules_->text(key) : std::string(); };
    if (entered.empty() || entered == "UserName") {
        showToast(text("strID_gaiminshibai").c_str());
        // A refused name leaves the callback in place, so a later accepted answer can still run
        // it.
        return;
    }
    if (checkKeyworld(entered)) return;
    showToast(text("strID_gaiminchenggong").c_str());
    if (renameRules_) renameRules_->storeName(entered);
    // Answered: the request is done. Moved out first, since the callback may start a new request.
    std::function<void()> callback = std::move(renameCallback_);
    // A moved-from std::function may still hold something, so it is emptied explicitly.
    renameCallback_ = nullptr;
    if (callback) callback();
}

void AndroidInterface::showTipPop(const std::string& text) {
    // Recorded before the handler runs, so the handler already sees this text as the last tip.
    lastTip_ = text;
    if (tipPopHandler_) tipPopHandler_(text);
}

void AndroidInterface::showGetItemPop(int type, int num) {
    if (getItemPopHandler_) getItemPopHandler_(type, num);
}

void showTipPop(const std::string& text) { AndroidInterface::getInstance()->showTipPop(text); }

void showGetItemPop(int type, int num) { AndroidInterface::getInstance()->showGetItemPop(type, num); }

double millisecondNow() { return static_cast<double>(Clock::getInstance()->wallMilliseconds()); }
