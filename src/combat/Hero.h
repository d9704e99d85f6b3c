#pragma once

#include "combat/GameBot.h"

class GameWorld;
class HeroData;
class ParticleBatchNode;
class ParticleSystem;
class ProgressTimer;
class Sprite;
class SpriteBatchNode;
struct Telegram;

// The player's combatant. Its velocity comes from the move stick, its facing from the aim stick and,
// five times a second, from the nearest enemy in range. It keeps the battle side of the ammunition
// (magazines in the profile's battle map, stock in the profile), takes damage, heals, carries the
// shield and speed pickups, shows its HP as a ring and draws the flame and frost jets.
class Hero : public GameBot {
public:
    static constexpr int kTrialSlot = 6;
    static constexpr int kFireGunId = 86;
    static constexpr int kIceGunId = 87;
    static constexpr float kAimInterval = 0.2f;
    static constexpr float kAcidCooldown = 1.5f;
    static constexpr float kUnhurtSeconds = 6.0f;
    static constexpr float kPickupSeconds = 10.0f;
    static constexpr float kShieldFadeSeconds = 3.0f;
    static constexpr float kHardHitDamage = 30.0f;

    // Null when the initialisation fails. The record is the profile's and is changed in place.
    static Hero* create(GameWorld* world, SpriteBatchNode* batch, HeroData& heroData);

    bool init() override;
    void setPosition(const Vec2& position) override;
    using Node::setPosition;
    void setRotation(float degrees) override;

    void Update(float dt) override;
    void takedAShoot(GameWeapon* weapon) override;
    bool remainClips(GameWeapon* weapon) override;
    bool haveRemainClips(GameWeapon* weapon) override;
    bool giveClip(GameWeapon* weapon) override;
    void onReloadBullet(float seconds) override;
    void addHp(float amount) override;
    void setUnhurtPeriodTime() override;
    void tryTempWeapon(int kind, int rounds) override;
    bool isFullHp() override;
    void onStartAutoShoot() override;
    void onStopAutoShoot() override;
    bool handleMessage(const Telegram& telegram) override;
    virtual void onAutoShoot();
    float getSpeed() const override;
    virtual bool getFireAuto() const { return fireAuto; }
    virtual void setFireAuto(bool value) { fireAuto = value; }

    // A pickup of kind Hp, Shield or Speed acts on the hero; every other kind goes to the world.
    void useProp(int kind, const Vec2& position, int value);
    // The HP ring: percent shown and its colour from green over yellow to red.
    void updateProgress(float percent);
    // Arms the weapon system with the profile's slots and loads the current gun.
    void initWeapon();

    HeroData& getHeroData() const { return heroData; }
    float getAcidCooldown() const { return acidCooldown; }
    float getUnhurtTimer() const { return unhurtTimer; }
    float getShieldTimer() const { return shieldTimer; }
    float getSpeedBoostTimer() const { return speedBoostTimer; }
    bool isUsingFireGun() const { return usingFireGun; }
    Sprite* getHeroBody() const { return heroBody; }
    ProgressTimer* getHpRing() const { return hpRing; }
    Sprite* getShieldSprite() const { return shieldSprite; }
    ParticleSystem* getFireJet() const { return fireJet; }
    ParticleSystem* getIceJet() const { return iceJet; }

protected:
    Hero(GameWorld* world, SpriteBatchNode* batch, HeroData& heroData);
    ~Hero() override = default;

private:
    struct Jet {
        ParticleSystem*& system;
        ParticleBatchNode*& batch;
        const char* image;
        const char* definition;
    };

    void countDownTimers(float dt);
    void aimClosestEnemy(float dt);
    void heroUsingFire();
    void runJet(const Jet& jet);
    static void stopJet(ParticleSystem* jet);
    // The damage of a hit or an acid splash already let through: HP, death, HUD.
    void loseHp(int hurtKind);
    float hpPercent() const;
    // Rounds loaded in the gun (a missing entry is made, holding 0).
    int& magazineOf(int gunId);
    // The node beside the batch that holds the ring and the jets.
    Node* ringParent() const;

    bool fireAuto = false;
    Sprite* hpRingBack = nullptr;
    ProgressTimer* hpRing = nullptr;
    Sprite* heroBody = nullptr;
    HeroData& heroData;
    SpriteBatchNode* batch;
    float acidCooldown = 0;
    float unhurtTimer = 0;
    float aimTimer = 0;
    bool usingFireGun = false;
    ParticleSystem* fireJet = nullptr;
    ParticleBatchNode* fireJetBatch = nullptr;
    ParticleSystem* iceJet = nullptr;
    ParticleBatchNode* iceJetBatch = nullptr;
    Sprite* shieldSprite = nullptr;
    float shieldTimer = 0;
    float speedBoostTimer = 0;
};
