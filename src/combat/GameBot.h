#pragma once

#include "combat/GameWeaponSystem.h"
#include "combat/HurtFlash.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "entity/CellSpacePartition.h"
#include "entity/MovingEntity.h"
#include "entity/SteeringBehaviors.h"

class BloodBar;
class GameWeapon;
class GameWorld;

// The base of every combatant of a battle: the hero, every enemy and the enemy spawners. A layer node
// the world adds to its root node, joined with the moving entity that carries identity and motion.
// World, weapons, projectiles and HUD reach any combatant through the virtual interface below.
class GameBot : public Layer, public MovingEntity {
public:
    using Steering = SteeringBehaviors<GameBot>;
    using Grid = CellSpacePartition<GameBot*>;

    // Enemies' blood bar (the hero has none).
    bool init() override;
    // Only moves the node; subclasses move their body sprites too.
    void setPosition(const Vec2& position) override;
    using Node::setPosition;
    // Shows or hides the combatant and its blood bar.
    void setVisible(bool visible) override;

    // The movement step: steering, speed cap, boundary clamp, facing, weapons, rotation.
    void Update(float dt) override;
    // --- ammunition (the hero) ---
    virtual void takedAShoot(GameWeapon* weapon);
    virtual bool remainClips(GameWeapon* weapon);
    virtual bool haveRemainClips(GameWeapon* weapon);
    virtual bool giveClip(GameWeapon* weapon);
    virtual void onReloadBullet(float seconds);
    // --- health and items (the hero) ---
    virtual void addHp(float amount);
    virtual void setUnhurtPeriodTime();
    virtual void tryTempWeapon(int kind, int rounds);
    virtual bool isFullHp();
    // --- enemies ---
    virtual int getEnemyId();
    // Restores an enemy going into the pool for its next life (HP, freeze).
    virtual void resetEnemy();
    // An enemy taken back from its pool starts over as a new one would, before it is registered again.
    virtual void beginNewLife();
    virtual void onStartAutoShoot();
    virtual void onStopAutoShoot();
    virtual bool isDead();
    virtual Vec2 getBloodBarOffset();
    virtual float getBloodBarScale();
    virtual float getHpRate();
    virtual bool getPossess() const { return possess; }
    virtual void setPossess(bool value) { possess = value; }
    // 0 the hero, 1 an enemy.
    virtual int getType() const { return type; }
    virtual void setType(int value) { type = value; }
    virtual bool getShooting() const { return shooting; }
    virtual void setShooting(bool value) { shooting = value; }

    // Angles in radians between heading (facing) and the direction to p.
    float getTargetHeadingAngle(const Vec2& p) const;
    float getTargetFacingAngle(const Vec2& p) const;
    bool isHeadingTargetPosition(const Vec2& p) const;
    bool isFacingTargetPosition(const Vec2& p) const;
    // One turning step toward p; true when already pointing at it.
    bool rotateFacingTowardPosition(const Vec2& p);
    bool rotateHeadingToFacePosition(const Vec2& p);
    // Aim-stick control: facing follows the stick while the trigger is held.
    // Fires along direction from now on; a zero direction keeps the facing.
    void shootOn(const Vec2& direction);
    void shootOff();
    // The muzzle: 6 points to the right of the facing direction.
    Vec2 getShootPos() const;
    // Where this combatant aims when it pursues p: p shifted by its own aiming error.
    Vec2 getTargetPosition(const Vec2& p) const;
    void initHeading(const Vec2& heading);
    // Red flash of the body and blood-bar update. The world moves the flash on after the rest of
    // its frame, where the action step used to.
    void showHurtEffect();
    // One step of a running red flash; false once it is over.
    bool advanceHurtFlash(float dt);
    // The body back to its own colour (an enemy taken from the pool, the end of the red flash).
    virtual void setColorToOrigin();
    // Ends a red flash still running.
    void showHurtEffectDone();

    int getHp() const { return hp; }
    void setHp(int value) { hp = value; }
    GameWorld* getWorld() const { return world; }
    Steering* getSteering() { return &steering; }
    GameWeaponSystem* getWeaponSystem() { return &weaponSystem; }
    const GameWeaponSystem* getWeaponSystem() const { return &weaponSystem; }
    BloodBar* getBloodBar() const { return bloodBar; }
    Node* getBodySprite() const { return bodySprite; }
    bool isHurtEffectReady() const { return !hurtFlash.isRunning(); }
    const Color3B& getOriginColor() const { return originColor; }
    const Vec2& getTargetOffsetDir() const { return targetOffsetDir; }
    float getTargetOffsetScale() const { return targetOffsetScale; }

protected:
    GameBot(GameWorld* world, int hp, float boundingRadius, float maxSpeed, float maxTurnRate,
            const Vec2& heading);
    ~GameBot() override;

    // Turns v one step of at most maxTurnRate toward p; true when v already points there.
    bool rotateTowardPosition(Vec2& v, const Vec2& p) const;

    bool possess = false;
    int type = 1;
    bool shooting = false;
    // Inside the combatant, not beside it on the heap: a crowd's frame reads them for every member.
    Steering steering;
    GameWorld* world;
    GameWeaponSystem weaponSystem;
    int hp;
    Vec2 targetOffsetDir;
    float targetOffsetScale = 0;
    // The facing the look was last turned to, and the rotation that gave.
    Vec2 drawnFacing{0, 0};
    float drawnRotation = 0;
    HurtFlash hurtFlash;
    bool hurtFlashListed = false;  // in the world's flashing list
    Color3B originColor;
    Node* bodySprite = nullptr;
    BloodBar* bloodBar = nullptr;
    Vec2 bloodBarOffset{0, 20};
    float bloodBarScale = 0.5f;
    float hpRate = 1.0f;
};
