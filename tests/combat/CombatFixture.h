#pragma once

#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/GameWorldHandler.h"
#include "combat/GameProjectile.h"
#include "combat/GameWeapon.h"
#include "combat/GameWeaponSystem.h"
#include "combat/Hero.h"
#include "profile/DataCenter.h"
#include "profile/HeroData.h"
#include "TargetBot.h"

// What the hero tells the battle screen.
class RecordingHandler : public GameWorldHandler {
public:
    struct Hurt {
        float percent;
        int kind;
    };

    void onReloadBullet(float seconds) override { reloads.push_back(seconds); }
    void onClipsChanged(bool clipGiven) override { (clipGiven ? clipsGiven : shotsReported) += 1; }
    void onProgressChanged(float) override {}
    void onChangePlayerHurt(float percent, int kind) override { hurts.push_back({percent, kind}); }
    void onUpdateHitEnemyShow(const std::string&, int) override {}
    void onPlayerWin() override {}
    void onWaveTipShow(int, int) override {}
    void onWaveTipShow(const std::string&) override {}
    void onCheckIfNeedPopTempUseWeapon() override {}
    void onTryingGunOver() override { ++tryingGunOver; }
    void updateGold() override {}

    std::vector<float> reloads;
    std::vector<Hurt> hurts;
    int clipsGiven = 0;
    int shotsReported = 0;
    int tryingGunOver = 0;
};

// A campaign battle with the real hero and no spawning, the hero holding a gun of the shipped table.
class CombatFixture : public BattleFixture {
protected:
    static constexpr int kPistol = 1;

    void SetUp() override {
        BattleFixture::SetUp();
        // A new player's record: the profile singleton outlives each test.
        DataCenter* profile = DataCenter::getInstance();
        profile->getHeroData() = HeroData();
        profile->getHeroData().applyStartValues(profile->loadHeroStartValues());
    }

    HeroData& heroData() { return DataCenter::getInstance()->getHeroData(); }

    // Before the battle: the gun owned with that stock, in slot 2 and in hand.
    void holdGun(int gunId, int stock) {
        heroData().guns[gunId] = stock;
        heroData().armedGuns[2] = gunId;
        heroData().currSlotId = 2;
    }

    Hero* startFight(int mode = GameWorld::kModeCampaign) {
        if (startBattle(mode, 1, 1) == nullptr) {
            return nullptr;
        }
        world->setBattleOver(true);
        world->setHandler(&handler);
        return hero();
    }

    Hero* hero() const { return world->getHero(); }
    GameWeapon* weapon() const { return hero()->getWeaponSystem()->getCurrWeapon(); }
    int magazine(int gunId) { return heroData().inGameClips[gunId]; }

    TargetBot* target(const Vec2& offsetFromHero, float radius = 10.0f) {
        return TargetBot::place(world, hero()->getPosition() + offsetFromHero, radius);
    }

    // Frames until the shot is finished (and recycled), at most maxFrames; the frames it took.
    int flyUntilFinished(GameProjectile* shot, int maxFrames = 600) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            stepFrames(1);
            if (shot->isFinished()) {
                return frame;
            }
        }
        return -1;
    }

    RecordingHandler handler;
};
