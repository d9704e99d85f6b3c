#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/ControlDelegate.h"
#include "battle/EffectRing.h"
#include "combat/GameBot.h"
#include "combat/Hero.h"
#include "data/LevelData.h"
#include "data/WaveData.h"
#include "engine/Layer.h"

class Action;
class EffectSprite;
class Goo;
class FloatGold;
class GameMap;
class GameProjectile;
class GameWorldHandler;
class BloodBar;
class EnemyThings;
class ParticleSystem;
class Prop;
class Sprite;
class SpriteBatchNode;
struct GunData;
struct ItemData;

// The battle itself: a scrolling layer that owns the map, the hero, the enemies, the projectiles, the
// hazards, the pickups and their pools, and advances them once per frame in a fixed order. Reports go
// to the battle screen through GameWorldHandler; the controls come in through ControlDelegate.
//
// The body of the world is split by subject: GameWorld.cpp (construction, init, the frame, pause,
// camera, sprite sheets, controls), GameWorldSpawning.cpp (enemy creation and recycling),
// GameWorldDrops.cpp (deaths, drops, pickups, effects), GameWorldItems.cpp (battle items, area damage,
// hazards), GameWorldShots.cpp (the shot entry points).
class GameWorld : public Layer, public ControlDelegate {
public:
    // Game modes kept in the profile.
    static constexpr int kModeCampaign = 1;
    static constexpr int kModeExpert = 2;
    static constexpr int kModeSurvive = 3;
    static constexpr int kModeTD = 5;

    // Constructs and runs init; null when init fails.
    static GameWorld* create();
    bool init() override;

    // Starts the per-frame update once the scene's entry transition is over; stops it on leaving.
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // No more frames for this battle: its end hands the screen over, and the next battle's set-up
    // resets the state the two share (clock, pause) while this one is still fading out.
    void stopFrames();
    // The frame, in the fixed order of the battle.
    void update(float dt) override;

    void pauseGame();
    void resumeGame();
    bool isPaused() const;

    // Centres the view on p, never showing outside the map.
    void setViewCenter(const Vec2& p);
    // True more than 300 points outside the map.
    bool isBulletOutOfMap(const Vec2& p) const;
    Size getMapSize() const;

    // The hero's weapon system selects the gun of the profile's current slot (the argument is unused).
    void updateGun(int unused);
    void updateHitEnemyShow(const std::string& enemyName, int hpPercent);
    void checkIfNeedPopTempUseWeapon();

    // The batch node of sheet "plists/<name>", loaded on first use (added to the root node at z 2).
    SpriteBatchNode* getSpriteBatchNodeByName(const std::string& name, int capacity);
    // Loads the sheets of every enemy of the level's waves before the first spawn.
    void reloadSpriteBatchNodes();
    void clearBossTexture();

    // --- spawning and recycling (GameWorldSpawning.cpp) ---
    void createLevelEnemy();
    void createSurviveEnemy();
    void createTDEnemy();
    // Null when more than 120 enemies are alive.
    GameBot* createEnemyByID(int enemyId, const Vec2& position, bool countsTowardTotal);
    GameBot* createTDEnemyByID(int enemyId, const Vec2& position);
    int createSurviveRandomEnemyId(int spawnCount);
    Vec2 createRandomPositionForEnemy(int slot);
    void recycleEnemy(GameBot* enemy);
    // Move the combatant's red flash or the bar's fade on at the end of every frame until it is
    // over (each stays retained till then).
    void flashHurt(GameBot* bot);
    void fadeBar(BloodBar* bar);

    // --- deaths, drops, pickups and effects (GameWorldDrops.cpp) ---
    void enemyDeath(const Vec2& position, int killerId, int fallGold, float fallRate, float exp, float hp,
                    int enemyId);
    // Mode 5 rule.
    int getFallProp();
    int getFallProp(int enemyId);
    void useProp(int kind, const Vec2& position, int value);
    void showFloatGold(int amount);
    void addZombieDeathAnimation(const Vec2& position, float scale, float rotation, const Color3B& color);
    void addOgreDeathAnimation(const Vec2& position, float rotation, float scale, const Color3B& color);
    void addTrollDeathAnimation(const Vec2& position, float rotation, const Color3B& color);
    void addWerewolfDeathAnimation(const Vec2& position, float rotation, const Color3B& color);
    void addWyvernDeathAnimation(const Vec2& position, float rotation, const Color3B& color);
    void addVampireDeathAnimation(const Vec2& position, float rotation);
    void addWormDeathAnimation(const Vec2& position, float rotation, const Color3B& color);
    void addWorm2DeathAnimation(const Vec2& position, float rotation, const Color3B& color);
    void addFrozenDeathEffect(int enemyId, const Vec2& position, float rotation, float scale);
    void addDeathBloodRandRang(const Vec2& position, float radius);
    void addHitAnimation(const Vec2& position, const Vec2& direction);
    void addCritAnimation(const Vec2& position);
    void addAppearParticle(const Vec2& position);
    void addWerewolfJumpTargetAnimation(const Vec2& position);
    void removeWerewolfJumpAnimation();
    // A print joins the floor; past the visible ones the oldest starts fading out.
    void pushbackPrints(EffectSprite* print);
    // A print that has faded out (or made room) leaves the floor for its pool.
    void recyclePrints(EffectSprite* print);

    // --- battle items, area damage and hazards (GameWorldItems.cpp) ---
    void useItem(const ItemData& item);
    void checkGrenedaDamage(const Vec2& point);
    // The end of a grenade throw: the blast where the thrown sprite (node) landed.
    void checkGrenedaDamage(Node* node, void* data);
    void addBombAnimation(const Vec2& point, bool shake);
    void showExplosion(const Vec2& point, float scale);
    // The battle's first explosion frame, shared by the blasts and the rings made ready for them.
    static constexpr const char* kExplosionFrame = "bomb1(1).png";
    // A hidden-until-used sprite of the hit sheet; the rings of small effects, filled at the start.
    EffectSprite* makeEffect(const char* frameName);
    void createEffectRings();
    void shakeCamera(float strength);
    void addBombDamage(const Vec2& point);
    void addIceDamageInRang(const Vec2& point);
    void fireToPosition(const Vec2& from, const Vec2& to);
    void spitGooAtPosition(const Vec2& from, const Vec2& to);

    // --- shot entry points (GameWorldShots.cpp) ---
    GameProjectile* shoot(int bulletType, GameBot* shooter, const Vec2& direction, float damage, float speed,
                          float pierce, float crit);
    GameProjectile* shootLaser(GameBot* shooter, const Vec2& direction, const GunData& gun, int look);
    GameProjectile* shootLaserLine(GameBot* shooter, const Vec2& direction, const GunData& gun);
    GameProjectile* shootRPG(GameBot* shooter, const Vec2& direction, const GunData& gun);
    void vrilleShoot(Node* node);

    // --- ControlDelegate ---
    void onMove(ControllerType type, const Vec2& direction) override;
    void onStopMove(ControllerType type) override;
    void onStartAutoShoot() override;
    void onStopAutoShoot() override;

    virtual GameWorldHandler* getHandler() const { return handler; }
    virtual void setHandler(GameWorldHandler* value) { handler = value; }
    virtual bool getAutoShoot() const { return autoShoot; }
    virtual void setAutoShoot(bool value) { autoShoot = value; }
    virtual float getTDTime() const { return tdTime; }
    virtual void setTDTime(float value) { tdTime = value; }

    // --- what the other battle parts read ---
    Hero* getHero() const { return hero; }
    GameBot::Grid* getGrid() const { return grid; }
    Node* getRootNode() const { return rootNode; }
    // Plain node at z 49 of the root node: blood-bar backgrounds and other effects.
    Node* getEffectNode() const { return effectNode; }
    Node* getFloatGoldNode() const { return floatGoldNode; }
    SpriteBatchNode* getCommonBatchNode() const { return commonBatchNode; }
    SpriteBatchNode* getHitBatchNode() const { return hitBatchNode; }
    SpriteBatchNode* getPrintsBatchNode() const { return printsBatchNode; }
    GameMap* getMap() const { return map; }
    const std::vector<GameBot*>& getEnemies() const { return enemies; }
    const std::vector<GameProjectile*>& getProjectiles() const { return projectiles; }
    const std::vector<EnemyThings*>& getHazards() const { return hazards; }
    const std::vector<Prop*>& getProps() const { return props; }
    const LevelData& getLevel() const { return level; }
    const WaveTable& getWaves() const { return waves; }
    int getGameMode() const { return gameMode; }
    bool isBattleOver() const { return battleOver; }
    void setBattleOver(bool value) { battleOver = value; }
    int getCurrentWave() const { return currentWave; }
    int getTotalEnemies() const { return totalEnemies; }
    int getKilledEnemies() const { return killedEnemies; }
    float getProgress() const { return progress; }
    // The living-enemy cap of createEnemyByID: with more than this many alive nothing is created
    // (120 in the game, so 121 may live); a benchmark may lift it, or set -1 to create none.
    int getLivingEnemyCap() const { return livingEnemyCap; }
    void setLivingEnemyCap(int value) { livingEnemyCap = value; }
    const std::map<int, std::vector<GameBot*>>& getEnemyPools() const { return enemyPools; }
    bool isBossActive() const { return bossActive; }
    int getSurviveSpawnCount() const { return surviveSpawnCount; }
    float getSpawnInterval() const { return spawnInterval; }
    int getFormationCounter() const { return formationCounter; }
    int getKillCounter() const { return killCounter; }
    const std::vector<int>& getPropBag() const { return propBag; }
    const std::vector<EffectSprite*>& getPrints() const { return prints; }
    size_t getFadingPrintCount() const { return fadingPrints.size(); }
    const std::map<int, std::vector<EffectSprite*>>& getPrintPools() const { return printPools; }
    const std::vector<FloatGold*>& getFloatGoldPool() const { return floatGoldPool; }
    float getSpawnTimer() const { return spawnTimer; }
    bool isSpawnStarted() const { return spawnStarted; }
    float getFallItemTimer() const { return fallItemTimer; }
    // Addresses travel in bomb and ice telegrams.
    float* getBombDamage() { return &bombDamage; }
    float* getIceDamage() { return &iceDamage; }

protected:
    GameWorld();
    ~GameWorld() override;

private:
    // Parts of init, in their order.
    // False (reported on stderr) when the tables the battle needs did not load.
    bool loadLevel();
    static bool refuseBattle(const std::string& why);
    void createMap();
    void createLayers();
    bool createHero();
    void createFloatGoldPool();
    // The spawn call of the game mode.
    void spawnByMode();
    // Per-frame steps 4 and 6 to 8.
    void updateEnemies(float dt);
    void updateProjectiles(float dt);
    void updateHazards(float dt);
    void updateProps(float dt);
    // The frame's effect step: prints that have faded out and gold labels that have risen go back
    // to their pools, oldest first.
    void retireFinishedEffects();
    // The red flashes and blood-bar fades of hits, after everything else, where the action step
    // used to move them; finished ones taken out in place.
    void updateHitLooks(float dt);
    void forgetEntities();
    // Spawning: where an enemy of the id enters; one enemy into the battle (from its pool or new).
    bool fieldIsFull() const;
    Vec2 spawnPositionFor(int enemyId);
    GameBot* bringIntoBattle(int enemyId, const Vec2& position, bool tdEnemy);
    // Drops and decals: a pickup on the field; an idle print of the tag or a new one of the frame.
    void addProp(int kind, int value, float scale, const Vec2& position);
    EffectSprite* takePrint(int tag, const std::string& frameName);
    // One blood splash thrown up to radius away; the sprite, for callers that scale it.
    EffectSprite* addDeathBlood(const Vec2& position, float radius);
    // A body of a look of the death-look table left on the floor.
    void addBodyLook(int look, const Vec2& position, float rotation, const float* scale, const Color3B* color);
    void addWormBody(const char* sheet, const char* frame, int tag, const Vec2& position, float rotation,
                     const Color3B& color);

    GameWorldHandler* handler = nullptr;
    bool autoShoot = true;
    float tdTime = 0;
    int gameMode = 0;
    Hero* hero = nullptr;
    std::vector<GameBot*> enemies;
    std::vector<GameBot*> hurtFlashing;
    std::vector<BloodBar*> fadingBars;
    std::map<int, std::vector<GameBot*>> enemyPools;
    GameBot::Grid* grid = nullptr;
    std::vector<GameProjectile*> projectiles;
    std::map<int, std::vector<GameProjectile*>> projectilePools;
    std::vector<EnemyThings*> hazards;
    std::vector<Goo*> gooPool;  // finished globs, out of sight, children of the root
    std::vector<GameBot*> blastTargets;  // kept between blasts, so that a blast allocates nothing
    EffectRing explosions;                                // blast flashes, reused in turn
    std::vector<std::pair<float, Action*>> shakes;        // a kept camera shake per strength, retained
    std::vector<Prop*> props;
    std::vector<FloatGold*> floatGoldPool;   // hidden, ready
    std::vector<FloatGold*> floatGoldShown;  // rising, oldest first
    Node* rootNode = nullptr;
    Node* effectNode = nullptr;
    Node* floatGoldNode = nullptr;
    SpriteBatchNode* commonBatchNode = nullptr;
    SpriteBatchNode* hitBatchNode = nullptr;
    SpriteBatchNode* printsBatchNode = nullptr;
    std::map<std::string, SpriteBatchNode*> batchNodes;
    GameMap* map = nullptr;
    bool battleOver = false;
    std::set<Node*> pausedTargets;  // retained while paused
    LevelData level;
    WaveTable waves;

    int currentWave = 0;
    int totalEnemies = 0;
    int killedEnemies = 0;
    float progress = 0;
    float spawnTimer = 0;
    bool spawnStarted = false;

    // Survive spawning.
    int surviveSpawnCount = 1;
    int bossThreshold = 100;
    int bossIndex = 1;
    float spawnInterval = 1.0f;
    bool bossActive = false;
    float rateHeavy = 0.05f;
    float rateCarrier = 0.1f;
    float rateSpawner = 0.15f;
    float rateEgg = 0.2f;
    float rateRest = 0.5f;
    // TD spawning.
    int formationCounter = 1;
    float formationInterval = 2.0f;

    // Drops and floor decals.
    int killCounter = 0;
    float fallItemTimer = 0;
    std::vector<int> propBag;
    std::vector<EffectSprite*> prints;                    // visible, oldest first
    EffectRing fadingPrints;                              // fading out, oldest first
    std::map<int, std::vector<EffectSprite*>> printPools;  // idle, by look tag
    Sprite* werewolfJumpTarget = nullptr;
    std::vector<Prop*> propPool;                // finished pickups waiting for reuse (hidden children)
    std::vector<ParticleSystem*> appearEffects;  // a ring of appearance particles, reused in turn
    size_t nextAppearEffect = 0;
    EffectRing hitFlashes;  // every hit flash, oldest first: a new hit takes the oldest when all are out
    EffectRing critLabels;  // the same for critical-hit labels
    int livingEnemyCap = 120;

    float bombDamage = 3000;
    float iceDamage = 3000;
};
