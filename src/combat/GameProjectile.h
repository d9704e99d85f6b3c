#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "entity/MovingEntity.h"

class GameBot;
class MotionStreak;
class Sprite;
class GameWorld;

// One shot in flight. The world takes projectiles from its per-kind pools, starts them with
// startByTarget, updates them every frame and files them back under getType() once finished.
// The node itself draws nothing; its visual (a streak or a sprite of the "bullet" batch, or none)
// lives elsewhere in the scene graph and follows it.
class GameProjectile : public Layer, public MovingEntity {
public:
    void setPosition(const Vec2& position) override;
    using Node::setPosition;
    void setVisible(bool visible) override;
    void setRotation(float degrees) override;
    void removeFromParentAndCleanup(bool cleanup) override;

    void Update(float dt) override = 0;
    // Every class starts with this common part, then places itself.
    virtual void startByTarget(GameBot* shooter, const Vec2& direction, float damage, float speed, float pierce,
                               float crit) = 0;
    virtual void recycle() {}
    virtual int getType() const { return type; }

    // Contact queries through the world's grid; only enemies (type 1) count.
    // The nearest (to `from`) enemy touched by the segment, or null.
    GameBot* getClosestIntersectingBot(const Vec2& from, const Vec2& to);
    // Every enemy touched by the segment, in grid order. The list is reused by the next call.
    const std::vector<GameBot*>& getListOfIntersectingBots(const Vec2& from, const Vec2& to);
    // The nearest living enemy within radius, or null.
    GameBot* getClosestBot(const Vec2& position, float radius);

    bool isBotHited(int id) const;
    void clearHitBotID() { hitIds.clear(); }

    bool isFinished() const { return finished; }
    void setFinished(bool value) { finished = value; }
    GameBot* getShooter() const { return shooter; }
    float getDamage() const { return damage; }
    float getCritDamage() const { return critDamage; }
    float getPierce() const { return pierce; }
    float getCrit() const { return crit; }
    const Vec2& getStartPos() const { return startPos; }
    Node* getVisual() const { return visual; }

protected:
    GameProjectile(GameWorld* world, int type, float radius);
    ~GameProjectile() override = default;

    // The flight step of every straight-flying shot: move, hit the nearest enemy not hit before,
    // leave play outside the map margin.
    void flyStraight(float dt);
    // The pierce and critical draws of one hit and its telegram; true when the hit was critical.
    bool strike(GameBot* victim, int message);
    // Where the shot ends this frame after touching the victim.
    Vec2 stepAfterContact(const Vec2& from, const GameBot* victim, float dt) const;
    void markHit(int id);
    // A trail for the visual, added to the world layer (beside its root node) at z 19.
    MotionStreak* addStreak(float width, const char* image, bool fastMode);
    // A sprite of the world's "bullet" batch as the visual; the batch moves to batchZOrder.
    Sprite* addBulletSprite(const char* frameName, const Vec2& anchor, int batchZOrder);
    // Forgets the visual's old trail so a reused bullet draws no line from where it last flew.
    void restartStreak();

    GameWorld* world;
    int type;
    GameBot* shooter = nullptr;
    float damage = 0;
    float critDamage = 0;
    float pierce = 0;
    float crit = 0;
    Vec2 startPos;
    std::vector<int> hitIds;  // kept sorted; its capacity survives reuse from the pool
    bool finished = false;
    Node* visual = nullptr;   // not owned: a child of the "bullet" batch or of the world layer
    MotionStreak* streak = nullptr;  // the visual when it is a trail
    int hitMessage;           // the telegram kind of a hit
    bool showsHitEffects = true;

private:
    template <class Touched>
    void forEachTouchedEnemy(const Vec2& from, const Vec2& to, Touched&& touched) const;

    std::vector<GameBot*> intersecting;
};
