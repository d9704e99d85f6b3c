#pragma once

#include <functional>
#include <string>

// What the game asks of the application around it (a desktop window today, a phone host later).
// Every answer has a harmless default, so a host may leave any of them unanswered.
class HostBridge {
public:
    virtual ~HostBridge() = default;

    virtual std::string getChannelName() = 0;
    virtual std::string getDeviceID() = 0;
    virtual std::string getVersionInfo() = 0;
    virtual std::string getUserID() = 0;
    virtual bool isZh() = 0;
    virtual void vibrator(int milliseconds) = 0;
    virtual void showProgressDialog() = 0;
    virtual void dismissProgressDialog() = 0;
    // Asks the player for a new name; the host hands the entered text to answer (on the main thread),
    // which leads to AndroidInterface::changeNameCallBack. A host may never answer.
    virtual void changeName(const std::string& currentName, std::function<void(const std::string&)> answer) = 0;
    // The player wants to leave; endFrameLoop stops the game's frame loop if the host decides to end.
    virtual void exitGame(const std::function<void()>& endFrameLoop) = 0;
};
