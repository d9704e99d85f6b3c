/*
 * Tests the battle world by itself, without the scene and HUD around it. The fixture's startBattle
 * builds a world for a mode, season and level, stepping frames drives its clocks, and endBattle
 * tears it down. The profile, the entity registry and the message dispatcher are shared singletons
 * that outlive a world, so much of what is checked is what a world puts into them and what it
 * clears away. Entities that tests create on the stack must be taken out of the registry before
 * they go out of scope.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/GameMap.h"
#include "battle/GameWorld.h"
#include "battle/BattleFixture.h"
#include "battle/WorldReportLog.h"
#include "combat/GameWeapon.h"
#include "combat/GameWeaponSystem.h"
#include "engine/ActionManager.h"
#include "engine/MoveBy.h"
#include "engine/Node.h"
#include "engine/SpriteBatchNode.h"
#include "entity/BaseGameEntity.h"
#include "entity/EntityManager.h"
#include "entity/MessageDispatcher.h"
#include "entity/MessageType.h"
#include "entity/Telegram.h"

namespace {

// Remembers the kinds of the telegrams it receives, in arrival order.
class RecordingEntity : public BaseGameEntity {
public:
    // Keeps just the message kind, so the record stays valid after the telegram and its payload
    // are gone. Returning true reports the telegram as handled.
    bool handleMessage(const Telegram& telegram) override {
        received.push_back(telegram.msg);
        return true;
    }
    std::vector<int> received;
};

// A map narrower and lower than the 800 x 480 screen.
const char* const kSmallMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<layout version="1">
  <widget type="Panel" name="Panel_Map" width="600" height="400"/>
</layout>
)";

}  // namespace

using GameWorldTest = BattleFixture;

namespace {

// Adds up the `num` of the entries, not the entries themselves: a wave with entries of 3 and 2
// enemies counts as 5.
int countOf(const WaveTable& waves) {
    int count = 0;
    for (const auto& wave : waves) {
        for (const WaveData& entry : wave.second) {
            count += entry.num;
        }
    }
    return count;
}

}  // namespace

// The expected numbers come from loading the same wave file through the DataCenter, not from
// constants, so the level data may change without breaking the test. The check for more than 0
// enemies keeps two empty tables from agreeing.
TEST_F(GameWorldTest, CampaignAndExpertBattlesCountEveryEnemyOfTheirOwnWaveFile) {
    struct Case {
        int mode;
        bool expert;
    };
    for (const Case c : {Case{GameWorld::kModeCampaign, false}, Case{GameWorld::kModeExpert, true}}) {
        const LevelData& record = DataCenter::getInstance()->getLevelData(2, 3);
        WaveTable expected;
        ASSERT_TRUE(DataCenter::getInstance()->loadWaveData(c.expert ? record.expertRules : record.rules, expected));
        ASSERT_NE(startBattle(c.mode, 2, 3), nullptr);
        EXPECT_EQ(world->getLevel().level, LevelData::keyOf(2, 3));
        EXPECT_EQ(world->getWaves().size(), expected.size()) << c.mode;
        EXPECT_EQ(world->getTotalEnemies(), countOf(expected)) << c.mode;
        EXPECT_GT(world->getTotalEnemies(), 0) << c.mode;
        EXPECT_EQ(world->getKilledEnemies(), 0);
        EXPECT_TRUE(world->getAutoShoot());
        endBattle();
    }
}

// Looks at the hero from three sides: its place in the node tree, the registry that delivers
// messages by id, and the profile's tables, which are keyed by the hero record's id and lead to
// the entity's id.
TEST_F(GameWorldTest, TheHeroStartsAtTheMapCentreAsThePlayersRegisteredCombatant) {
    ASSERT_NE(startBattle(GameWorld::kModeCampaign, 1, 1), nullptr);
    const DataCenter* profile = DataCenter::getInstance();
    GameBot* hero = world->getHero();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getPosition(), Vec2(world->getMapSize().width / 2, world->getMapSize().height / 2));
    EXPECT_TRUE(hero->getPossess());
    EXPECT_EQ(hero->getType(), 0);
    EXPECT_EQ(hero->getParent(), world->getRootNode());
    EXPECT_EQ(hero->getLocalZOrder(), 20);
    EXPECT_EQ(EntityManager::Instance()->GetEntityFromID(hero->getID()), hero);
    const int heroKey = profile->getHeroData().id;
    EXPECT_EQ(profile->battleHeroIdentities.at(heroKey), hero->getID());
    EXPECT_EQ(profile->battleHeroes.count(heroKey), 1u);
}

TEST_F(GameWorldTest, TheSheetsOfEveryWaveEnemyAreLoadedBeforeTheFirstSpawn) {
    ASSERT_NE(startBattle(GameWorld::kModeCampaign, 1, 1), nullptr);
    Node* root = world->getRootNode();
    // Counted before the sheets are asked for. The lookup creates a sheet that does not exist yet,
    // so an unchanged count after the loop proves that all of them were there already.
    const size_t children = root->getChildrenCount();
    for (const auto& wave : world->getWaves()) {
        for (const WaveData& entry : wave.second) {
            const EnemyData& enemy = DataCenter::getInstance()->getEnemyDataById(entry.garrow);
            SpriteBatchNode* sheet = world->getSpriteBatchNodeByName(enemy.batchNodeName, 0);
            EXPECT_EQ(sheet->getParent(), root);
            EXPECT_EQ(sheet->getLocalZOrder(), 2);
        }
    }
    EXPECT_EQ(root->getChildrenCount(), children);
    // A sheet no wave needs comes on first use, once.
    SpriteBatchNode* wyvern = world->getSpriteBatchNodeByName("wyvern", 0);
    EXPECT_EQ(root->getChildrenCount(), children + 1);
    // The second argument differs from the first call, yet the same node comes back: an existing
    // sheet is found by its name, and no second one is added.
    EXPECT_EQ(world->getSpriteBatchNodeByName("wyvern", 10), wyvern);
    EXPECT_EQ(root->getChildrenCount(), children + 1);
}

// The play counter belongs to the profile and may already hold a value, so it is compared with the
// reading taken before the battle. Starting the battle is what counts as playing, not finishing
// it.
TEST_F(GameWorldTest, TDBattleStartsWithManualShootAndTheTwoMinuteClock) {
    DailyCycle& daily = DataCenter::getInstance()->getDailyCycle();
    const int playedBefore = daily.getCounter(DailyCycle::Counter::TodayPlayTdModeTimes);
    ASSERT_NE(startBattle(GameWorld::kModeTD), nullptr);
    EXPECT_FALSE(world->getAutoShoot());
    EXPECT_FLOAT_EQ(world->getTDTime(), 120.0f);
    EXPECT_EQ(daily.getCounter(DailyCycle::Counter::TodayPlayTdModeTimes), playedBefore + 1);
    EXPECT_EQ(world->getMapSize(), Size(2400, 1600));  // the TD layout "Map1000.csb"

    stepSeconds(1.0f);
    EXPECT_NEAR(world->getTDTime(), 119.0f, 1e-3f);
}

TEST_F(GameWorldTest, EveryFrameAdvancesTheBattleClockAndTheTimers) {
    ASSERT_NE(startBattle(GameWorld::kModeSurvive), nullptr);
    EXPECT_FLOAT_EQ(DataCenter::getInstance()->battleTime, 0.0f);
    // 120 frames of 1/60 second are 2 seconds. The countdown timers start at 0 in this mode and
    // simply go below it, hence -2; a small tolerance absorbs the float sum.
    stepFrames(120);
    EXPECT_NEAR(DataCenter::getInstance()->battleTime, 2.0f, 1e-3f);
    EXPECT_NEAR(world->getTDTime(), -2.0f, 1e-3f);  // counted down in every mode, read only in TD mode
    EXPECT_NEAR(world->getFallItemTimer(), -2.0f, 1e-3f);
}

TEST_F(GameWorldTest, CameraStopsAtTheMapEdges) {
    ASSERT_NE(startBattle(GameWorld::kModeCampaign, 1, 1), nullptr);
    const Size map = world->getMapSize();
    ASSERT_GT(map.width, 800.0f);
    ASSERT_GT(map.height, 480.0f);
    struct Case {
        Vec2 heroAt;
        Vec2 layerAt;
    };
    // The layer moves opposite to the hero: centred, its x is 400 minus the hero's x, held between
    // 800 minus the map width and 0. A hero at x = 0 would give 400, which is cut to 0; one at x =
    // 1000 gives -600, which needs no cut. The height works alike with 240 and 480.
    const Case cases[] = {
        {Vec2(0, 0), Vec2(0, 0)},
        {Vec2(map.width, map.height), Vec2(800 - map.width, 480 - map.height)},
        {Vec2(0, map.height), Vec2(0, 480 - map.height)},
        {Vec2(1000, 700), Vec2(400 - 1000, 240 - 700)},
    };
    for (const Case& c : cases) {
        world->setViewCenter(c.heroAt);
        EXPECT_FLOAT_EQ(world->getPosition().x, c.layerAt.x) << c.heroAt.x << "," << c.heroAt.y;
        EXPECT_FLOAT_EQ(world->getPosition().y, c.layerAt.y) << c.heroAt.x << "," << c.heroAt.y;
    }
}

// On a small map the two limits contradict each other, and the right and top ones win. The 600 x
// 400 map is therefore shifted by 200 and 80 points, leaving the gap at the left and bottom.
TEST_F(GameWorldTest, OnAMapSmallerThanTheScreenTheRightAndTopEdgesLineUp) {
    overrideResource("ui/Map1.csb", kSmallMap);
    ASSERT_NE(startBattle(GameWorld::kModeCampaign, 1, 1), nullptr);
    ASSERT_EQ(world->getMapSize(), Size(600, 400));
    world->setViewCenter(Vec2(0, 0));
    EXPECT_FLOAT_EQ(world->getPosition().x + 600, 800.0f);
    EXPECT_FLOAT_EQ(world->getPosition().y + 400, 480.0f);
}

TEST_F(GameWorldTest, ProjectilesGetAThreeHundredPointMargin) {
    ASSERT_NE(startBattle(GameWorld::kModeCampaign, 1, 1), nullptr);
    const Size map = world->getMapSize();
    struct Case {
        Vec2 point;
        bool out;
    };
    // Both sides of the limit are probed on all four edges, one point inside and one beyond: -299
    // still counts as on the map, -301 does not.
    const Case cases[] = {
        {Vec2(-299, 100), false},           {Vec2(-301, 100), true},
        {Vec2(100, -299), false},           {Vec2(100, -301), true},
        {Vec2(map.width + 299, 100), false}, {Vec2(map.width + 301, 100), true},
        {Vec2(100, map.height + 299), false}, {Vec2(100, map.height + 301), true},
        {Vec2(map.width / 2, map.height / 2), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(world->isBulletOutOfMap(c.point), c.out) << c.point.x << "," << c.point.y;
    }
}

// Starts one of everything that runs on time: clocks, spawn and item timers, a node action and two
// delayed telegrams. All are noted, left for a paused second and compared. A resume must let them
// go on from where they stood.
TEST_F(GameWorldTest, PauseStopsClocksActionsAndDelayedTelegramsUntilResumed) {
    ASSERT_NE(startBattle(GameWorld::kModeTD), nullptr);
    DataCenter* profile = DataCenter::getInstance();
    RecordingEntity receiver;
    EntityManager::Instance()->RegisterEntity(&receiver);
    // The later telegram is sent first, so delivery in the order of sending would show up as the
    // wrong order at the end.
    MessageDispatcher::Instance()->DispatchMsg(0.5, 0, receiver.getID(), Msg_StartRun);
    MessageDispatcher::Instance()->DispatchMsg(0.2, 0, receiver.getID(), Msg_Hit);
    Node* mover = Node::create();
    world->getRootNode()->addChild(mover);
    mover->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    // Three frames are 0.05 seconds, less than either delay, so both telegrams are still waiting
    // when the pause begins.
    stepFrames(3);

    world->pauseGame();
    EXPECT_TRUE(world->isPaused());
    const float clock = profile->battleTime;
    const float tdTime = world->getTDTime();
    const float spawnTimer = world->getSpawnTimer();
    const float fallItemTimer = world->getFallItemTimer();
    const Vec2 moverAt = mover->getPosition();
    stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(profile->battleTime, clock);
    EXPECT_FLOAT_EQ(world->getTDTime(), tdTime);
    EXPECT_FLOAT_EQ(world->getSpawnTimer(), spawnTimer);
    EXPECT_FLOAT_EQ(world->getFallItemTimer(), fallItemTimer);
    EXPECT_EQ(mover->getPosition(), moverAt);
    EXPECT_TRUE(receiver.received.empty());

    // Pauses are not counted: the single resume below undoes both calls.
    world->pauseGame();  // a second pause changes nothing
    world->resumeGame();
    EXPECT_FALSE(world->isPaused());
    stepFrames(1);
    // Both fell due during the pause: delivered on the first frame, earliest first.
    EXPECT_EQ(receiver.received, (std::vector<int>{Msg_Hit, Msg_StartRun}));
    EXPECT_GT(profile->battleTime, clock);
    // The action needs further frames after the resume before its movement can be measured.
    stepFrames(2);
    EXPECT_GT(mover->getPositionX(), moverAt.x);

    world->resumeGame();  // resuming an unpaused battle changes nothing
    EXPECT_FALSE(world->isPaused());
    // The registry was given the address of a local object, so it has to be removed before the
    // test returns.
    EntityManager::Instance()->RemoveEntity(&receiver);
}

// Its bodies walk by their own clocks, not by actions: the window must still draw every frame.
TEST_F(GameWorldTest, ARunningBattleCountsAsMotionAndAPausedOneDoesNot) {
    ASSERT_NE(startBattle(GameWorld::kModeSurvive), nullptr);
    stepFrames(2);
    EXPECT_TRUE(Director::getInstance()->hadMotionThisFrame());
    world->pauseGame();
    stepFrames(1);
    EXPECT_FALSE(Director::getInstance()->hadMotionThisFrame());
    EXPECT_FALSE(Director::getInstance()->getActionManager()->hasRunningActions());
    world->resumeGame();
    stepFrames(1);
    EXPECT_TRUE(Director::getInstance()->hadMotionThisFrame());
}

TEST_F(GameWorldTest, AnEndedBattleLeavesNoEntityOrTelegramBehind) {
    ASSERT_NE(startBattle(GameWorld::kModeSurvive), nullptr);
    // The id is copied out first, because the hero goes with its world and can no longer be asked.
    const int heroId = world->getHero()->getID();
    RecordingEntity bystander;
    EntityManager::Instance()->RegisterEntity(&bystander);
    MessageDispatcher::Instance()->DispatchMsg(0.1, 0, bystander.getID(), Msg_Hit);
    endBattle();
    EXPECT_EQ(EntityManager::Instance()->GetEntityFromID(heroId), nullptr);
    // Ending the battle empties the registry, so the bystander is entered again. If the telegram
    // had survived, it would now find its receiver; without this line the empty list would prove
    // nothing.
    EntityManager::Instance()->RegisterEntity(&bystander);
    stepSeconds(0.5f);
    // No world is left to drive the dispatcher, so it is updated by hand once the delay has
    // passed.
    MessageDispatcher::Instance()->Update(0);
    EXPECT_TRUE(bystander.received.empty());
    EntityManager::Instance()->RemoveEntity(&bystander);
}

// Two worlds overlap, as they can when one scene replaces another. Creating the second must clear
// the shared registry and telegrams, while destroying the first afterwards must clear nothing, or
// the new battle would lose its hero.
TEST_F(GameWorldTest, AnOlderWorldTornDownLateLeavesTheNewBattleAlone) {
    ASSERT_NE(startBattle(GameWorld::kModeSurvive), nullptr);
    GameWorld* older = world;
    const int olderHero = older->getHero()->getID();
    RecordingEntity olderBattleActor;
    EntityManager::Instance()->RegisterEntity(&olderBattleActor);
    MessageDispatcher::Instance()->DispatchMsg(0.1, 0, olderBattleActor.getID(), Msg_Hit);
    // Created directly and not through startBattle, so the fixture's `world` still refers to the
    // older one and endBattle later destroys that.
    GameWorld* newer = GameWorld::create();
    ASSERT_NE(newer, nullptr);
    // A created world belongs to the autorelease pool, so the test takes its own reference to keep
    // it through the frames stepped below.
    newer->retain();
    const int newerHero = newer->getHero()->getID();
    // The new battle begins with nothing of the old one reachable.
    EXPECT_EQ(EntityManager::Instance()->GetEntityFromID(olderHero), nullptr);
    EXPECT_EQ(EntityManager::Instance()->GetEntityFromID(olderBattleActor.getID()), nullptr);
    EntityManager::Instance()->RegisterEntity(&olderBattleActor);
    stepSeconds(0.5f);
    MessageDispatcher::Instance()->Update(0);
    EXPECT_TRUE(olderBattleActor.received.empty());
    EntityManager::Instance()->RemoveEntity(&olderBattleActor);
    endBattle();
    EXPECT_EQ(EntityManager::Instance()->GetEntityFromID(olderHero), nullptr);
    EXPECT_EQ(EntityManager::Instance()->GetEntityFromID(newerHero), newer->getHero());
    newer->release();
    // Gives up a reference the pool may still hold. With that and the test's own gone, the newer
    // world is destroyed and must take its hero out of the registry itself.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(EntityManager::Instance()->GetEntityFromID(newerHero), nullptr);
}

// The two controls are independent: releasing the move stick stops the hero while the trigger
// stays held until the shoot stick is released. The move direction has length 1, so the velocity
// is exactly the hero's speed along it.
TEST_F(GameWorldTest, ControlsSteerTheHeroAndHoldItsTrigger) {
    ASSERT_NE(startBattle(GameWorld::kModeCampaign, 1, 1), nullptr);
    GameBot* hero = world->getHero();
    world->onMove(ControllerType::Move, Vec2(0, 1));
    EXPECT_EQ(hero->getVelocity(), Vec2(0, hero->getSpeed()));
    world->onMove(ControllerType::Shoot, Vec2(1, 0));
    EXPECT_TRUE(hero->getShooting());
    EXPECT_EQ(hero->getFacing(), Vec2(1, 0));
    world->onStopMove(ControllerType::Move);
    EXPECT_EQ(hero->getVelocity(), Vec2());
    EXPECT_TRUE(hero->getShooting());
    world->onStopMove(ControllerType::Shoot);
    EXPECT_FALSE(hero->getShooting());
}

TEST_F(GameWorldTest, EveryModeRunsABattle) {
    // Mode 4 is never set by the menus; a battle started with it still runs, on a default map.
    for (const int mode : {GameWorld::kModeCampaign, GameWorld::kModeExpert, GameWorld::kModeSurvive,
                           GameWorld::kModeTD, 4}) {
        ASSERT_NE(startBattle(mode, 2, 3), nullptr) << mode;
        world->onMove(ControllerType::Move, Vec2(1, 0));
        stepSeconds(10.0f);
        // The tolerance is wider than in the shorter clock test because 600 frame times are summed
        // up here.
        EXPECT_NEAR(DataCenter::getInstance()->battleTime, 10.0f, 1e-2f) << mode;
        // The hero starts at the middle of the map and is steered right, so any x beyond half the
        // width shows that the controls work in this mode.
        EXPECT_GT(world->getHero()->getPositionX(), world->getMapSize().width / 2) << mode;
        endBattle();
    }
}

// The reports are made first without a handler and then with one. Exactly two entries at the end
// show that the earlier ones were dropped, not kept for a later handler.
TEST_F(GameWorldTest, ReportsReachTheHandlerOnlyWhenOneIsSet) {
    ASSERT_NE(startBattle(GameWorld::kModeCampaign, 1, 1), nullptr);
    world->updateHitEnemyShow("Zombie", 40);  // no handler: nothing happens
    world->checkIfNeedPopTempUseWeapon();
    WorldReportLog handler;
    world->setHandler(&handler);
    world->updateHitEnemyShow("Zombie", 40);
    world->checkIfNeedPopTempUseWeapon();
    ASSERT_EQ(handler.reports.size(), 2u);
    EXPECT_EQ(handler.reports[0].operation, "onUpdateHitEnemyShow");
    EXPECT_EQ(handler.reports[0].text, "Zombie");
    EXPECT_EQ(handler.reports[0].number, 40);
    EXPECT_EQ(handler.reports[1].operation, "onCheckIfNeedPopTempUseWeapon");
    // Detached before the local handler goes out of scope, because the world lives on until the
    // fixture ends it.
    world->setHandler(nullptr);
}

TEST_F(GameWorldTest, UpdateGunSelectsTheGunOfTheCurrentSlot) {
    HeroData& record = DataCenter::getInstance()->getHeroData();
    record.guns[81] = 40;
    record.armedGuns[2] = 81;
    ASSERT_NE(startBattle(GameWorld::kModeSurvive), nullptr);
    GameWeaponSystem* weapons = world->getHero()->getWeaponSystem();
    // Slot 2 comes up twice, so the switch is seen going to slot 1 and back again. The expected
    // gun is read from the record, which leaves the gun in slot 1 to the record's starting values.
    for (const int slot : {2, 1, 2}) {
        record.currSlotId = slot;
        world->updateGun(0);
        ASSERT_NE(weapons->getCurrWeapon(), nullptr);
        EXPECT_EQ(weapons->getCurrWeapon()->getGunData()->id, record.armedGuns[slot]) << slot;
    }
}
