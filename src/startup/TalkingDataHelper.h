#pragma once

#include <functional>
#include <string>

// Game analytics: an account with a level, and missions (battles) that begin, complete or fail.
class TalkingDataHelper {
public:
    // What the reports need from the profile, which sits above this layer and registers a source.
    struct PlayState {
        int mode = 0;  // 1 campaign, 2 expert, 3 survive, 5 TD
        int season = 0;
        int level = 0;
        int rank = 0;  // the hero's rank
    };

    static TalkingDataHelper* getInstance();

    void setStateSource(std::function<PlayState()> source) { stateSource_ = std::move(source); }

    // Creates the account (id = the device id) on first use, then reports it anonymous with the rank.
    void updateAccount();
    // The mission name of the current battle; another mode leaves the last name as it was.
    const std::string& getLevelString();
    void onLevelStart();
    void onLevelCompleted();
    void onLevelFailed(const std::string& cause);

    const std::string& getAccount() const { return account_; }

private:
    TalkingDataHelper() = default;
    PlayState state() const { return stateSource_ ? stateSource_() : PlayState{}; }

    std::function<PlayState()> stateSource_;
    std::string account_;
    std::string levelString_;
};
