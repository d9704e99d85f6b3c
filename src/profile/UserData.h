/*
 * Declares the record behind the star, gun-piece and online-reward state, together with the
 * remembered layout of three menu buttons. The two halves differ in lifetime: the four maps pass
 * through writeData and readData, while the button places are plain memory and start from their
 * defaults in each run. Levels are keyed across seasons, eight to a season, so callers convert
 * season and level before asking for stars. Setting a value does not save it; whoever changes the
 * maps calls saveData afterwards.
 */
#pragma once

#include <map>

#include "engine/Geometry.h"
#include "profile/DataSaver.h"

// "UserData.dat": level stars, claimed star rewards, gun fragments and today's claimed online
// rewards. Also remembers, for this run only, where the main menu's movable buttons were.
class UserData : public DataSaver {
public:
    explicit UserData(const std::string& fileName = "UserData.dat") : DataSaver(fileName) {}

    // Takes the running level number, so level 1 of season 2 is 9. Returns 0 for a level without a
    // result.
    int getLevelStar(int level) const;
    // Keeps the best result.
    void setLevelStar(int level, int stars);
    int getTotalStarsBySeason(int season) const;
    // True only for a stored 1 under the combined season and star key.
    bool isStarRewardGot(int season, int stars) const;
    void setStarRewardGot(int season, int stars);
    int getGunPiece(int gunId) const;
    void addGunPiece(int gunId, int count);
    void consumGunPiece(int gunId, int count);
    // Returns the stored number, 0 or 1 as set here, and callers use it as a truth value.
    int isOnlineRewardGot(int id) const;
    void setOnlineRewardGot(int id);
    // The daily reset: today's online rewards can be claimed again; saved at once.
    void clearIfDifferentDay();

    // Read-only references to the live maps: no copy is made, and later changes show through them.
    const std::map<int, int>& getLevelStars() const { return levelStars_; }
    const std::map<int, int>& getStarRewardsGot() const { return starRewardsGot_; }
    const std::map<int, int>& getGunPieces() const { return gunPieces_; }
    const std::map<int, int>& getOnlineRewardsGot() const { return onlineRewardsGot_; }

    Vec2 getButtonTopListRecoverPoint() const { return topList_.point; }
    void setButtonTopListRecoverPoint(const Vec2& point) { topList_.point = point; }
    Vec2 getButtonStartRecoverPoint() const { return start_.point; }
    void setButtonStartRecoverPoint(const Vec2& point) { start_.point = point; }
    Vec2 getButtonTDRecoverPoint() const { return td_.point; }
    void setButtonTDRecoverPoint(const Vec2& point) { td_.point = point; }
    int getButtonTopListRecoveryPosIndex() const { return topList_.posIndex; }
    void setButtonTopListRecoveryPosIndex(int index) { topList_.posIndex = index; }
    int getButtonStartRecoveryPosIndex() const { return start_.posIndex; }
    void setButtonStartRecoveryPosIndex(int index) { start_.posIndex = index; }
    int getButtontTDRecoveryPosIndex() const { return td_.posIndex; }
    void setButtontTDRecoveryPosIndex(int index) { td_.posIndex = index; }
    int getButtonTopListRecoveryZorder() const { return topList_.zOrder; }
    void setButtonTopListRecoveryZorder(int zOrder) { topList_.zOrder = zOrder; }
    int getButtonStartRecoveryZorder() const { return start_.zOrder; }
    void setButtonStartRecoveryZorder(int zOrder) { start_.zOrder = zOrder; }
    int getButtonTDRecoveryZorder() const { return td_.zOrder; }
    void setButtonTDRecoveryZorder(int zOrder) { td_.zOrder = zOrder; }
    float getButtonTopListRecoveryScale() const { return topList_.scale; }
    void setButtonTopListRecoveryScale(float scale) { topList_.scale = scale; }
    float getButtonStartRecoveryScale() const { return start_.scale; }
    void setButtonStartRecoveryScale(float scale) { start_.scale = scale; }
    float getButtonTDRecoveryScale() const { return td_.scale; }
    void setButtonTDRecoveryScale(float scale) { td_.scale = scale; }

protected:
    void writeData(BinaryWriter& file) override;
    void readData(BinaryReader& file) override;

private:
    // What is remembered for one movable button. None of it is part of the saved file.
    struct ButtonPlace {
        Vec2 point;
        int posIndex = 0;
        int zOrder = 0;
        float scale = 0;
    };
    // The number of filler integers at the end of the file. Writing and reading both loop over it,
    // so changing it alters the file layout.
    static constexpr int kReservedWords = 4;

    // Running level number to best star count; a level never finished has no entry.
    std::map<int, int> levelStars_;
    std::map<int, int> starRewardsGot_;  // season * 100 + stars -> 1
    std::map<int, int> gunPieces_;
    // Reward id to 1. Emptied by the daily reset, unlike the other three maps.
    std::map<int, int> onlineRewardsGot_;
    ButtonPlace topList_;
    // Starts at position index -1, where the other two start at 0, so an unset start button can be
    // told from one at index 0.
    ButtonPlace start_{Vec2(), -1, 0, 0};
    ButtonPlace td_;
};
