#pragma once

#include <functional>
#include <memory>
#include <string>

#include "startup/HostBridge.h"
#include "startup/RenameRules.h"

// The game's one way to its host (device identity, language, vibration, spinner, text entry, exit),
// and the home of the game's toast and of the renaming flow.
class AndroidInterface {
public:
    static AndroidInterface* getInstance();

    // Replaces the host (tests, or a phone host later); null leaves every request at its default.
    void setHost(std::unique_ptr<HostBridge> host);
    HostBridge* getHost() const { return host_.get(); }

    std::string getChannelName();
    std::string getDeviceID();
    std::string getVersionInfo();
    std::string getUserID();
    bool isZh();
    void vibrator(int milliseconds);
    void showProgressDialog();
    void dismissProgressDialog();
    // The host decides; when it lets the game end, the director's frame loop stops after this frame.
    void exitGame();

    // The game's own tip pop-up with the text.
    void showToast(const char* text);
    // A localised text by key, from the game's string file once the game data has set the lookup.
    void setTextLookup(std::function<std::string(const std::string&)> lookup) { textLookup_ = std::move(lookup); }
    std::string localText(const std::string& key) const { return textLookup_ ? textLookup_(key) : std::string(); }

    // Renaming: the rules come from the game data, the text entry from the host.
    void setRenameRules(RenameRules* rules) { renameRules_ = rules; }
    // True when the name contains a forbidden word; the message naming it has been shown.
    bool checkKeyworld(const std::string& name);
    // Keeps the callback (dropping an earlier one) and asks the host for a name.
    void changeName(std::function<void()> callback, const std::string& currentName);
    // Drops the kept callback (its screen is going away); a later answer still stores the name.
    void releaseRenameCallback() { renameCallback_ = nullptr; }
    // The host's answer: refuses an empty name, "UserName" and forbidden words with a toast;
    // otherwise shows the success toast, stores the name and runs the kept callback (once).
    void changeNameCallBack(const char* name);

    // Advertising is not part of this game: nothing is ever ready and nothing is shown.
    bool isReliveAdReady() const { return false; }
    bool isInserAdReady() const { return false; }
    void showReliveAd() {}
    void showInserAd() {}
    void requestReliveAd() {}
    void requestInserAd() {}

    // The dialogs register how the tip and got-item pop-ups reach the running scene.
    void setTipPopHandler(std::function<void(const std::string&)> handler) { tipPopHandler_ = std::move(handler); }
    void setGetItemPopHandler(std::function<void(int type, int num)> handler) {
        getItemPopHandler_ = std::move(handler);
    }
    void showTipPop(const std::string& text);
    void showGetItemPop(int type, int num);
    // The last tip shown (also while no dialog is registered to show it).
    const std::string& getLastTip() const { return lastTip_; }

private:
    AndroidInterface();
    std::unique_ptr<HostBridge> host_;
    RenameRules* renameRules_ = nullptr;
    std::function<void()> renameCallback_;
    std::function<std::string(const std::string&)> textLookup_;
    std::function<void(const std::string&)> tipPopHandler_;
    std::function<void(int, int)> getItemPopHandler_;
    std::string lastTip_;
};

// Shared helpers beside the bridge.
void showTipPop(const std::string& text);
void showGetItemPop(int type, int num);
// Wall-clock time in milliseconds, from the game's clock.
double millisecondNow();
