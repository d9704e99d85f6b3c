#pragma once

#include <optional>
#include <string>

#include "startup/HostBridge.h"

// The host on a Linux desktop: identity kept in the writable directory, language from the locale,
// and the requests that need a screen of their own kept as state for the game's UI to show.
class DesktopHost : public HostBridge {
public:
    static constexpr const char* kDeviceIdFile = "device-id";

    std::string getChannelName() override { return "desktop"; }
    // A random identifier made on first use and kept in the writable directory, so it survives restarts.
    std::string getDeviceID() override;
    std::string getVersionInfo() override;
    std::string getUserID() override { return getDeviceID(); }
    // True when LC_ALL (or, unset, LANG) names a Chinese locale.
    bool isZh() override;
    // A desktop cannot vibrate; the requests are only counted.
    void vibrator(int milliseconds) override;
    void showProgressDialog() override { progressShown_ = true; }
    void dismissProgressDialog() override { progressShown_ = false; }
    // Kept until the menus bring the text entry that answers it.
    void changeName(const std::string& currentName) override { pendingRename_ = currentName; }
    void exitGame(const std::function<void()>& endFrameLoop) override;

    int getVibrationCount() const { return vibrationCount_; }
    int getLastVibrationMilliseconds() const { return lastVibrationMilliseconds_; }
    bool isProgressDialogShown() const { return progressShown_; }
    const std::optional<std::string>& getPendingRename() const { return pendingRename_; }
    void clearPendingRename() { pendingRename_.reset(); }
    bool isExitRequested() const { return exitRequested_; }

private:
    std::string deviceId_;
    int vibrationCount_ = 0;
    int lastVibrationMilliseconds_ = 0;
    bool progressShown_ = false;
    bool exitRequested_ = false;
    std::optional<std::string> pendingRename_;
};
