#pragma once

#include <optional>
#include <string>

#include "startup/HostBridge.h"

class NameEntry;
class ProgressSpinner;

// The host on a Linux desktop: identity kept in the writable directory, language from the locale,
// and the screens a phone host would show drawn inside the game: the progress spinner and the
// name entry, over the running scene.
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
    ~DesktopHost() override;
    // On the running scene, if there is one; a second request while shown changes nothing.
    void showProgressDialog() override;
    void dismissProgressDialog() override;
    // Opens the name entry on the running scene (replacing one still open).
    void changeName(const std::string& currentName, std::function<void(const std::string&)> answer) override;
    void exitGame(const std::function<void()>& endFrameLoop) override;

    int getVibrationCount() const { return vibrationCount_; }
    int getLastVibrationMilliseconds() const { return lastVibrationMilliseconds_; }
    bool isProgressDialogShown() const;
    // The open name entry, or nullptr.
    NameEntry* getNameEntry() const;
    bool isExitRequested() const { return exitRequested_; }

private:
    std::string deviceId_;
    int vibrationCount_ = 0;
    int lastVibrationMilliseconds_ = 0;
    bool exitRequested_ = false;
    ProgressSpinner* spinner_ = nullptr;  // retained while shown
    NameEntry* nameEntry_ = nullptr;      // retained while kept

};
