/*
 * Builds a battle and drives its frames. Creation checks the level, wave and hero tables first,
 * then makes the map, the layers, the grid, the hero and the sprite sheets, since each of these
 * steps needs an earlier one. After the entry transition the frame update counts the timers down,
 * spawns by game mode, moves the bodies, shots, hazards and pickups, delivers telegrams and
 * finishes with the hit looks. The clock and the pause flag live in the shared profile, and the
 * entity registry and telegram queue are process-wide, so battles that overlap during a scene
 * change must take care over who clears them. Stick input goes to the hero, reports go to the
 * handler when one is set.
 */
#include "battle/GameWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/GameMap.h"
#include "battle/GameWorldHandler.h"
#include "combat/BloodBar.h"
#include "combat/GameWeaponSystem.h"
#include "profile/DataCenter.h"
#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "engine/VisibleRect.h"
#include "entity/EntityManager.h"
#include "entity/MessageDispatcher.h"
#include "startup/UmengHelper.h"

namespace {

// Cells about as wide as a shot's reach (the biggest body's radius and the shot's): the contact test
// of a shot in a packed crowd looks at few members.
constexpr float kGridCellSize = 50;
constexpr int kGridCapacity = 1000;
// The margin is exclusive: on a map 2000 wide, x from -300 to 2300 still counts as in reach and
// 2301 is out.
constexpr float kOutOfMapMargin = 300.0f;
constexpr float kTDSeconds = 120.0f;
const char* const kTDMapImage = "map6.png";
const char* const kTDMapLayout = "Map1000.csb";

// Root-node layering of the battle.
constexpr int kZMap = 0;
// Prints lie over the map but under every enemy sheet, so bodies walk over the decals. Gold labels
// have the highest value and stay readable above blasts and hits.
constexpr int kZPrints = 1;
constexpr int kZEnemySheet = 2;
constexpr int kZHero = 20;
constexpr int kZCommon = 20;
constexpr int kZEffects = 49;
constexpr int kZHit = 50;
constexpr int kZFloatGold = 80;
constexpr int kSmallSheetCapacity = 29;

// What the floor and the air show at most at once: beyond these the oldest goes first.
constexpr size_t kFadingPrints = 100;
constexpr size_t kHitFlashes = 48;
constexpr size_t kCritLabels = 16;
constexpr size_t kExplosions = 16;

// The world whose battle is on; only it may clear the process-wide registry and queue.
GameWorld* liveWorld = nullptr;

// Steps every retained member of the list, keeping in place those still running and letting go
// of the others.
template <class Member, class Step>
void stepInPlace(std::vector<Member*>& list, Step step) {
    // The write position never overtakes the read position, so survivors can be moved down inside
    // the same vector. With A, B, C and B finished, A stays in slot 0, B is released, C moves to
    // slot 1 and the size becomes 2. The step must not add to this list, because growth would
    // invalidate the running loop.
    size_t kept = 0;
    for (Member* member : list) {
        if (step(member)) {
            list[kept++] = member;
        } else {
            member->release();
        }
    }
    list.resize(kept);
}

}  // namespace

// The reserved sizes are room, not limits: the vectors still grow past them. The rings get their
// fixed sizes from the constants above.
GameWorld::GameWorld()
    : explosions(kExplosions), fadingPrints(kFadingPrints), hitFlashes(kHitFlashes), critLabels(kCritLabels) {
    enemies.reserve(256);
    hurtFlashing.reserve(256);
    fadingBars.reserve(256);
    projectiles.reserve(512);
    hazards.reserve(64);
    props.reserve(64);
    floatGoldPool.reserve(64);
    floatGoldShown.reserve(64);
}

// Gives back the references this world took by hand. It also has to cope with a world whose init
// failed halfway, where the hero and the grid are still null and the lists are empty.
GameWorld::~GameWorld() {
    if (!pausedTargets.empty()) {
        // Nothing outside this battle may stay frozen.
        Director::getInstance()->getActionManager()->resumeTargets(pausedTargets);
        for (Node* target : pausedTargets) {
            target->release();
        }
    }
    for (GameBot* bot : hurtFlashing) {
        bot->release();
    }
    for (BloodBar* bar : fadingBars) {
        bar->release();
    }
    // Has to run in this body, while the hero and the enemy list can still be read; the base
    // class, which holds the child nodes, is destroyed afterwards.
    forgetEntities();
    delete grid;
    for (auto& [strength, shake] : shakes) {
        shake->release();
    }
}

// Takes this battle out of the process-wide registry. While this is the live world everything is
// wiped; otherwise a wipe would also remove the entities and telegrams of the battle that replaced
// it, so just its own hero and enemies are removed.
void GameWorld::forgetEntities() {
    if (liveWorld == this) {
        EntityManager::Instance()->Reset();
        MessageDispatcher::Instance()->Reset();
        liveWorld = nullptr;
        return;
    }
    // A newer battle already runs and has cleared the registry when it began; this battle's own are
    // taken out again in case one was registered since.
    if (hero != nullptr) {
        EntityManager::Instance()->RemoveEntity(hero);
    }
    for (GameBot* enemy : enemies) {
        EntityManager::Instance()->RemoveEntity(enemy);
    }
}

GameWorld* GameWorld::create() {
    // The new object starts with one reference. On failure that reference is dropped here, which
    // runs the destructor on the partly built world; on success it is handed to the autorelease
    // pool.
    GameWorld* world = new GameWorld();
    if (!world->init()) {
        world->release();
        return nullptr;
    }
    return adoptAutoreleased(world);
}

bool GameWorld::init() {
    if (!Layer::init()) {
        return false;
    }
    DataCenter* profile = DataCenter::getInstance();
    // Comes before anything that reads or fills battle state in the profile, such as the gun
    // set-up and the hero records in createHero.
    profile->resetBattleState();
    // A new battle: nothing of an earlier one, even one not torn down yet, may receive telegrams.
    EntityManager::Instance()->Reset();
    MessageDispatcher::Instance()->Reset();
    gameMode = profile->currMode;
    // An empty battle would be won (or never end) at once; better no battle and a clear message.
    if (!loadLevel()) {
        return false;
    }
    // The map must exist before the grid and the hero: both take their measures from getMapSize,
    // which gives an empty size without a map.
    createMap();
    if (map == nullptr) {
        return false;
    }
    rootNode = Node::create();
    addChild(rootNode);
    rootNode->addChild(map, kZMap);
    createLayers();
    const Size mapSize = getMapSize();
    // Rounded up so that a partial cell at the edge is still covered: a width of 1920 gives 1920 /
    // 50 = 38.4, so 39 columns.
    const int columns = static_cast<int>(std::ceil(mapSize.width / kGridCellSize));
    const int rows = static_cast<int>(std::ceil(mapSize.height / kGridCellSize));
    grid = new GameBot::Grid(mapSize.width, mapSize.height, columns, rows, kGridCapacity);
    if (!createHero()) {
        return false;
    }
    // These two come before reloadSpriteBatchNodes because the capacity counts just when a sheet
    // is first made. That call asks with 0 and would otherwise fix the smaller value if a wave
    // enemy names the same sheet. The "prints" node made here is a different one from
    // printsBatchNode.
    getSpriteBatchNodeByName("prints", 2000);
    getSpriteBatchNodeByName("zombie_death", 100);
    reloadSpriteBatchNodes();
    createFloatGoldPool();
    createEffectRings();
    // Set last, so a world that failed to build never becomes the live one and its destructor does
    // not wipe the registry.
    liveWorld = this;
    return true;
}

// Fills the level and the mode's own counters and timers. False stops init before any node is
// made, and the table row is checked for existence before it is read.
bool GameWorld::loadLevel() {
    DataCenter* profile = DataCenter::getInstance();
    switch (gameMode) {
        case kModeCampaign:
        case kModeExpert: {
            if (!profile->getLevelTable().count(LevelData::keyOf(profile->currSeason, profile->currLevel))) {
                return refuseBattle("data/Levels.xml has no row for this level");
            }
            level = profile->getLevelData(profile->currSeason, profile->currLevel);
            const std::string& rules = gameMode == kModeExpert ? level.expertRules : level.rules;
            if (!profile->loadWaveData(rules, waves) || waves.empty()) {
                return refuseBattle("the level's wave file " + rules + " has no waves to play");
            }
            killedEnemies = 0;
            totalEnemies = 0;
            progress = 0;
            for (const auto& wave : waves) {
                for (const WaveData& entry : wave.second) {
                    // The total counts enemies, not wave entries: entries of 10 and 5 in one wave
                    // and 20 in the next give 35.
                    totalEnemies += entry.num;
                }
            }
            // Reported after the level row and the waves were accepted, so a level refused for
            // those reasons is not counted as started.
            UmengHelper::startLevel(profile->currSeason, profile->currLevel);
            break;
        }
        case kModeSurvive:
            if (!profile->getLevelTable().count(LevelData::kSurviveLevelKey)) {
                return refuseBattle("data/Levels.xml has no survive row");
            }
            level = profile->getSurviveLevelData();
            // The five rates add up to 1: 0.05 + 0.1 + 0.15 + 0.2 + 0.5. Changing one means
            // adjusting another if they are to stay shares of a whole.
            rateHeavy = 0.05f;
            rateCarrier = 0.1f;
            rateSpawner = 0.15f;
            rateEgg = 0.2f;
            rateRest = 0.5f;
            break;
        case kModeTD:
            // This mode borrows the survive row for its level data, but createMap takes its map
            // from the constants above and not from that row.
            if (!profile->getLevelTable().count(LevelData::kSurviveLevelKey)) {
                return refuseBattle("data/Levels.xml has no survive row");
            }
            profile->getDailyCycle().addCounter(DailyCycle::Counter::TodayPlayTdModeTimes);
            autoShoot = false;
            tdTime = kTDSeconds;
            formationCounter = 1;
            level = profile->getSurviveLevelData();
            break;
        default:
            // Not refused here: the hero check below still runs, and spawnByMode has no entry for
            // such a mode, so its frames spawn nothing.
            std::fprintf(stderr, "hordefire: game mode %d is not a battle mode; the battle has no enemies\n",
                         gameMode);
            break;
    }
    if (profile->getHeroData().getMaxHp() <= 0) {
        return refuseBattle("the hero has no hit points (data/Hero.xml)");
    }
    return true;
}

// Returns false in every case, so a caller can report and fail in one return statement.
bool GameWorld::refuseBattle(const std::string& why) {
    std::fprintf(stderr, "hordefire: the battle cannot start: %s\n", why.c_str());
    return false;
}

void GameWorld::createMap() {
    if (gameMode == kModeTD) {
        map = GameMap::create(kTDMapImage, kTDMapLayout);
    } else {
        map = GameMap::create(level.mapTextureName, level.mapName);
    }
}

// Needs rootNode. The order of the calls does not decide the layering, the z values do.
void GameWorld::createLayers() {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("plists/common.plist");
    commonBatchNode = SpriteBatchNode::create("plists/common.png", kSmallSheetCapacity);
    rootNode->addChild(commonBatchNode, kZCommon);
    effectNode = Node::create();
    rootNode->addChild(effectNode, kZEffects);
    floatGoldNode = Node::create();
    rootNode->addChild(floatGoldNode, kZFloatGold);
    frames->addSpriteFramesWithFile("plists/hit.plist");
    hitBatchNode = SpriteBatchNode::create("plists/hit.png", kSmallSheetCapacity);
    rootNode->addChild(hitBatchNode, kZHit);
    frames->addSpriteFramesWithFile("plists/prints.plist");
    printsBatchNode = SpriteBatchNode::create("plists/prints.png", kSmallSheetCapacity);
    rootNode->addChild(printsBatchNode, kZPrints);
}

bool GameWorld::createHero() {
    DataCenter* profile = DataCenter::getInstance();
    // The guns are made ready before the hero is created from the same profile.
    profile->readyCurrHeroGuns();
    hero = Hero::create(this, commonBatchNode, profile->getHeroData());
    if (hero == nullptr) {
        std::fprintf(stderr, "hordefire: the hero could not be created\n");
        return false;
    }
    const Size mapSize = getMapSize();
    hero->setPosition(Vec2(mapSize.width / 2, mapSize.height / 2));
    hero->setPossess(true);
    // The hero is entered in the grid and the registry after its position is set, so it is filed
    // at the map centre and not at its initial place.
    grid->AddEntity(hero);
    EntityManager::Instance()->RegisterEntity(hero);
    rootNode->addChild(hero, kZHero);
    setViewCenter(hero->getPosition());

    const HeroData& record = profile->getHeroData();
    profile->battleHeroes[record.id] = record;
    // The entity ID is stored under the same record id as the hero's data, which ties the two maps
    // together.
    profile->battleHeroIdentities[record.id] = hero->getID();
    return true;
}

void GameWorld::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    scheduleUpdate();
}

void GameWorld::onExit() {
    unscheduleUpdate();
    Layer::onExit();
}

void GameWorld::stopFrames() { unscheduleUpdate(); }

// The order of the steps matters: enemies and hero move first, the view follows the hero's new
// position, and shots, hazards and pickups then meet bodies that have already moved. Telegrams are
// advanced after all of them. While paused it returns before any clock moves, so no time is lost.
void GameWorld::update(float dt) {
    DataCenter* profile = DataCenter::getInstance();
    if (profile->isPaused) {
        return;
    }
    // Bodies walk and flash by the battle's own clocks, not by actions: the window keeps drawing.
    Director::getInstance()->noteMotion();
    profile->battleTime += dt;
    // Counts down in every mode, although loadLevel gives it a starting value for the timed mode
    // alone. Nothing here stops it at zero.
    tdTime -= dt;
    fallItemTimer -= dt;
    spawnTimer -= dt;
    // The timer starts at 0, so the first unpaused frame already spawns. It is not refilled here:
    // until a spawn call sets it again, that call runs each frame.
    if (spawnTimer <= 0) {
        spawnByMode();
    }
    updateEnemies(dt);
    hero->Update(dt);
    setViewCenter(hero->getPosition());
    updateProjectiles(dt);
    updateHazards(dt);
    updateProps(dt);
    retireFinishedEffects();
    MessageDispatcher::Instance()->Update(dt);
    updateHitLooks(dt);
}

void GameWorld::spawnByMode() {
    // The spawn call of each mode; a mode without one spawns nothing.
    static const std::map<int, void (GameWorld::*)()> spawnCalls = {
        {kModeCampaign, &GameWorld::createLevelEnemy},
        {kModeExpert, &GameWorld::createLevelEnemy},
        {kModeSurvive, &GameWorld::createSurviveEnemy},
        {kModeTD, &GameWorld::createTDEnemy},
    };
    const auto call = spawnCalls.find(gameMode);
    if (call != spawnCalls.end()) {
        (this->*(call->second))();
    }
}

void GameWorld::updateEnemies(float dt) {
    // By index: a spawner's child is appended during the walk and updated in the same walk.
    for (size_t i = 0; i < enemies.size();) {
        // The pointer is copied out first because Update may append to the vector and move its
        // storage, which would leave a reference into it dangling.
        GameBot* enemy = enemies[i];
        enemy->Update(dt);
        if (enemy->isDead()) {
            recycleEnemy(enemy);
            // The index stays put after an erase: with slot 2 removed, the enemy from slot 3
            // slides into it and is updated next instead of being skipped.
            enemies.erase(enemies.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// The reference keeps the bot valid until stepInPlace drops it. Duplicates are not filtered: a bot
// entered twice is advanced twice a frame, so callers should add one when its flash begins.
void GameWorld::flashHurt(GameBot* bot) {
    bot->retain();
    hurtFlashing.push_back(bot);
}

void GameWorld::fadeBar(BloodBar* bar) {
    bar->retain();
    fadingBars.push_back(bar);
}

void GameWorld::updateHitLooks(float dt) {
    stepInPlace(hurtFlashing, [dt](GameBot* bot) { return bot->advanceHurtFlash(dt); });
    stepInPlace(fadingBars, [dt](BloodBar* bar) { return bar->advanceFade(dt); });
}

void GameWorld::pauseGame() {
    DataCenter* profile = DataCenter::getInstance();
    // Without this check a second pause would overwrite pausedTargets, and the targets of the
    // first would lose both their release and their resume.
    if (profile->isPaused) {
        return;
    }
    profile->isPaused = true;
    pausedTargets = Director::getInstance()->getActionManager()->pauseAllRunningActions();
    for (Node* target : pausedTargets) {
        // A target may be removed from the scene during the pause; the extra reference keeps its
        // pointer valid until resumeGame or the destructor uses it.
        target->retain();
    }
    MessageDispatcher::Instance()->Pause();
}

void GameWorld::resumeGame() {
    DataCenter* profile = DataCenter::getInstance();
    if (!profile->isPaused) {
        return;
    }
    profile->isPaused = false;
    // Resume first, release second: the release may drop the last reference to a target. The set
    // is then cleared so that the destructor does not release the same nodes again.
    Director::getInstance()->getActionManager()->resumeTargets(pausedTargets);
    for (Node* target : pausedTargets) {
        target->release();
    }
    pausedTargets.clear();
    MessageDispatcher::Instance()->Resume();
}

bool GameWorld::isPaused() const { return DataCenter::getInstance()->isPaused; }

// Moves the whole layer opposite to the point looked at. On a 2000 wide map and a 960 wide screen,
// x = 100 is raised to 480 and x = 1900 is lowered to 1520. On an 800 wide map the second clamp
// gives 320, so the layer sits 480 - 320 = 160 to the right and its right edge meets 960.
void GameWorld::setViewCenter(const Vec2& p) {
    const Size visibleSize = VisibleRect::size();
    const Size mapSize = getMapSize();
    float cx = std::max(p.x, visibleSize.width / 2);
    float cy = std::max(p.y, visibleSize.height / 2);
    // The upper clamp comes second: on a map smaller than the screen its right and top edges line up
    // with the screen's.
    cx = std::min(cx, mapSize.width - visibleSize.width / 2);
    cy = std::min(cy, mapSize.height - visibleSize.height / 2);
    const Vec2 screenCentre = VisibleRect::origin() + Vec2(visibleSize.width / 2, visibleSize.height / 2);
    setPosition(screenCentre - Vec2(cx, cy));
}

bool GameWorld::isBulletOutOfMap(const Vec2& p) const {
    const Size mapSize = getMapSize();
    return p.x < -kOutOfMapMargin || p.y < -kOutOfMapMargin || p.x > mapSize.width + kOutOfMapMargin ||
           p.y > mapSize.height + kOutOfMapMargin;
}

Size GameWorld::getMapSize() const { return map != nullptr ? map->getMapSize() : Size(); }

void GameWorld::updateGun(int) {
    const GunData& gun = DataCenter::getInstance()->getCurrSlotGunDataInGame();
    hero->getWeaponSystem()->setCurrWeapon(gun.id);
}

void GameWorld::updateHitEnemyShow(const std::string& enemyName, int hpPercent) {
    if (handler != nullptr) {
        handler->onUpdateHitEnemyShow(enemyName, hpPercent);
    }
}

// Passes the question on during wave 0 alone; from the next wave on it is ignored.
void GameWorld::checkIfNeedPopTempUseWeapon() {
    if (currentWave == 0 && handler != nullptr) {
        handler->onCheckIfNeedPopTempUseWeapon();
    }
}

// The name is the key, so later calls return the same node and their capacity is ignored. A
// negative capacity becomes 0 before the cast, which would otherwise turn it into a huge unsigned
// number.
SpriteBatchNode* GameWorld::getSpriteBatchNodeByName(const std::string& name, int capacity) {
    const auto found = batchNodes.find(name);
    if (found != batchNodes.end()) {
        return found->second;
    }
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("plists/" + name + ".plist");
    SpriteBatchNode* batch = SpriteBatchNode::create("plists/" + name + ".png", static_cast<size_t>(std::max(capacity, 0)));
    rootNode->addChild(batch, kZEnemySheet);
    batchNodes[name] = batch;
    return batch;
}

// Loading ahead avoids reading files in mid-battle. Modes without a wave table have nothing to
// walk here, and their sheets load when first asked for. Repeated enemies cost just a lookup.
void GameWorld::reloadSpriteBatchNodes() {
    DataCenter* profile = DataCenter::getInstance();
    for (const auto& wave : waves) {
        for (const WaveData& entry : wave.second) {
            const EnemyData& enemy = profile->getEnemyDataById(entry.garrow);
            for (const std::string* sheet : {&enemy.batchNodeName, &enemy.deathBatchNodeName}) {
                if (!sheet->empty()) {
                    getSpriteBatchNodeByName(*sheet, 0);
                }
            }
        }
    }
}

void GameWorld::clearBossTexture() {}

void GameWorld::onMove(ControllerType type, const Vec2& direction) {
    if (type == ControllerType::Move) {
        // The length of the direction scales the speed: (0.3, 0.4) at speed 200 gives (60, 80),
        // half the full pace.
        hero->setVelocity(direction * hero->getSpeed());
    } else {
        hero->shootOn(direction);
    }
}

void GameWorld::onStopMove(ControllerType type) {
    if (type == ControllerType::Move) {
        hero->setVelocity(Vec2());
    } else {
        hero->shootOff();
    }
}

// The handler is told before the hero starts, with false because no clip was given.
void GameWorld::onStartAutoShoot() {
    if (handler != nullptr) {
        handler->onClipsChanged(false);
    }
    hero->onStartAutoShoot();
}

void GameWorld::onStopAutoShoot() { hero->onStopAutoShoot(); }
