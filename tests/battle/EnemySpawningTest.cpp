/*
 * Runs headless battles frame by frame and checks which enemies enter, when, where and how many,
 * in campaign, expert, survive and TD modes. Tests that need a known level replace its wave file
 * before begin() and then step the battle. watchArrivals turns the stepped frames into a list of
 * entries, which the tests compare with the battle clock within a few frames of slack. Deaths are
 * caused with kill and killAll, and their effects are checked after at least one further frame has
 * run. A GameWorld pointer belongs to the current battle, so a test that resets the battle fetches
 * a new one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <vector>

#include "battle/GameMap.h"
#include "battle/HeadlessBattleFixture.h"
#include "enemies/Enemy.h"
#include "entity/EntityManager.h"

using EnemySpawningTest = HeadlessBattleFixture;

namespace {

// The battle clock at each frame in which the number of living enemies grew, with the newcomers' ids.
struct Arrival {
    // Read after the frame has been stepped, so it can lag the moment of the spawn by up to a
    // frame; the time checks leave slack for that.
    float clock;
    std::vector<int> ids;
};

// Steps the battle for the given time and compares the living enemies with those already seen.
// Enemies are told apart by pointer and known is never pruned, so an enemy that dies and comes
// back from the pool within one watch would go unreported; callers do their killing before or
// after a watch, not during it. Enemies that enter in the same frame share one Arrival, so a wave
// entry of three gives one element with three ids.
std::vector<Arrival> watchArrivals(HeadlessBattle& battle, float seconds) {
    std::vector<Arrival> arrivals;
    // Enemies already alive at the call count as known and are not reported as arrivals.
    std::set<GameBot*> known(battle.getEnemies().begin(), battle.getEnemies().end());
    for (int frame = 0; frame < HeadlessBattle::framesIn(seconds); ++frame) {
        battle.stepFrames(1);
        Arrival arrival{battle.getBattleClock(), {}};
        for (GameBot* enemy : battle.getEnemies()) {
            if (known.insert(enemy).second) {
                arrival.ids.push_back(enemy->getEnemyId());
            }
        }
        if (!arrival.ids.empty()) {
            arrivals.push_back(arrival);
        }
    }
    return arrivals;
}

}  // namespace

TEST_F(EnemySpawningTest, OneWaveLevelSpawnsHalfASecondInAndIsWonWhenTheLastEnemyDies) {
    // The four numbers of an entry are its wave, its delay in seconds, the enemy id and the count:
    // here wave 1, no delay, id 1, three times.
    overrideResource("data/1_1.xml", waveFile({{1, 0, 1, 3}}));
    GameWorld* w = begin(GameWorld::kModeCampaign);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getTotalEnemies(), 3);

    const std::vector<Arrival> arrivals = watchArrivals(*battle, 1.0f);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].ids, (std::vector<int>{1, 1, 1}));
    // The entry has no delay of its own, so the 0.5 s is the lead-in before a wave.
    EXPECT_NEAR(arrivals[0].clock, 0.5f, 2 * kFrame);

    // A copy, because the world's own list loses the dead as frames run and the indices 0 to 2
    // must keep naming the same three enemies.
    std::vector<GameBot*> living = w->getEnemies();
    kill(living[0]);
    kill(living[1]);
    // The outcome is settled while frames run, not inside kill. With two of three dead the battle
    // must still be going on.
    battle->stepFrames(3);
    EXPECT_EQ(battle->getOutcome(), HeadlessBattle::Outcome::Running);
    kill(living[2]);
    battle->stepFrames(3);
    EXPECT_EQ(battle->getOutcome(), HeadlessBattle::Outcome::Won);
    EXPECT_EQ(battle->getWinReports(), 1);
    EXPECT_TRUE(w->isBattleOver());
    EXPECT_FLOAT_EQ(battle->getProgress(), 100.0f);
    EXPECT_EQ(battle->getKills(), 3);

    // Won once: later frames report nothing more.
    battle->stepSeconds(2);
    EXPECT_EQ(battle->getWinReports(), 1);
}

TEST_F(EnemySpawningTest, AnEntrysDelayRunsEvenWhenTheFieldIsClearAndTheNextWaveWaitsForBoth) {
    // Wave 1 has id 1 at once and id 2 after a further 10 s; wave 2 has a single id 4 with no
    // delay.
    overrideResource("data/1_1.xml", waveFile({{1, 0, 1, 1}, {1, 10, 2, 1}, {2, 0, 4, 1}}));
    GameWorld* w = begin(GameWorld::kModeCampaign);
    ASSERT_NE(w, nullptr);
    // Just past the 0.5 s lead-in, so the first enemy is in and its death leaves the field clear
    // while the 10 s delay is running.
    battle->stepSeconds(0.6f);
    ASSERT_EQ(w->getEnemies().size(), 1u);
    kill(w->getEnemies()[0]);

    // The watch runs from about 0.6 s to 12.6 s. Id 2 is due at 0.5 + 10 = 10.5 s, and the two
    // seconds left over would show wave 2 if it did not wait for id 2 to die.
    const std::vector<Arrival> arrivals = watchArrivals(*battle, 12);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].ids, std::vector<int>{2});
    EXPECT_NEAR(arrivals[0].clock, 0.5f + 10, 3 * kFrame);
    // The wave number is still 0 while wave 1 has a living enemy.
    EXPECT_EQ(w->getCurrentWave(), 0);

    // Wave 2 starts 0.5 s after wave 1's last enemy is gone.
    const float killedAt = battle->getBattleClock();
    kill(w->getEnemies()[0]);
    const std::vector<Arrival> next = watchArrivals(*battle, 1);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].ids, std::vector<int>{4});
    EXPECT_NEAR(next[0].clock - killedAt, 0.5f, 3 * kFrame);
}

// The delay of 4 s in the file becomes 4 * 0.85 = 3.4 s in season 1, 2.8 s in season 2 and 2.2 s
// in season 3.
TEST_F(EnemySpawningTest, ExpertDelaysAreShortenedBySeason) {
    struct Case {
        int season;
        float factor;
    };
    for (const Case& c : {Case{1, 0.85f}, Case{2, 0.7f}, Case{3, 0.55f}}) {
        SCOPED_TRACE(c.season);
        // Expert files are named by season and level, so season 2 level 1 is data/x2_1.xml;
        // begin() gets the same two numbers.
        overrideResource("data/x" + std::to_string(c.season) + "_1.xml", waveFile({{1, 0, 1, 1}, {1, 4, 2, 1}}));
        GameWorld* w = begin(GameWorld::kModeExpert, c.season, 1);
        ASSERT_NE(w, nullptr);
        const std::vector<Arrival> arrivals = watchArrivals(*battle, 5);
        ASSERT_EQ(arrivals.size(), 2u);
        // The gap is what proves the shortening: the count of two arrivals could also come out
        // right with a full 4 s delay.
        EXPECT_NEAR(arrivals[1].clock - arrivals[0].clock, 4 * c.factor, 2 * kFrame);
        // Ends this battle before the next season's file is put in place and begun; w must not be
        // used after this.
        battle.reset();
    }
}

TEST_F(EnemySpawningTest, TheShippedExpertLevelWaitsItsSecondEntryShortened) {
    GameWorld* w = begin(GameWorld::kModeExpert, 2, 1);
    ASSERT_NE(w, nullptr);
    const auto& firstWave = w->getWaves().at(1);
    ASSERT_GE(firstWave.size(), 2u);
    // Taken out before any frame runs, because entries leave the wave once they are used. The
    // stored cd is the full delay, so the factor 0.7 of season 2 is still to be applied below.
    const float cd = std::next(firstWave.begin())->cd;
    const std::vector<Arrival> arrivals = watchArrivals(*battle, cd + 1);
    ASSERT_GE(arrivals.size(), 2u);
    EXPECT_NEAR(arrivals[1].clock - arrivals[0].clock, cd * 0.7f, 2 * kFrame);
}

// The limit refuses a spawn when more than 120 enemies are alive, so the field can reach 121: with
// 120 alive the next one is let in, with 121 alive it is refused.
TEST_F(EnemySpawningTest, MoreThan120LivingEnemiesCreateNothing) {
    GameWorld* w = beginQuietCampaign();
    ASSERT_NE(w, nullptr);
    const int total = w->getTotalEnemies();
    // 120 alive is not more than 120: the 121st still comes.
    for (int i = 0; i < 121; ++i) {
        ASSERT_NE(w->createEnemyByID(1, Vec2(100 + i, 100), true), nullptr) << i;
    }
    EXPECT_EQ(w->createEnemyByID(1, Vec2(100, 100), true), nullptr);
    EXPECT_EQ(w->getEnemies().size(), 121u);
    // Created with true as the last argument, an enemy adds one to the level's total. The refused
    // one adds nothing, so the total rises by 121 and not by 122.
    EXPECT_EQ(w->getTotalEnemies(), total + 121);
    // A carrier's companion is simply lost; TD formations know no cap.
    EXPECT_NE(w->createTDEnemyByID(1, Vec2(100, 100)), nullptr);
    EXPECT_EQ(w->getEnemies().size(), 122u);

    // The cap is a setting.
    w->setLivingEnemyCap(200);
    // With 122 alive this would be refused under the old limit; 122 is not more than 200, so it is
    // created.
    EXPECT_NE(w->createEnemyByID(1, Vec2(100, 100), false), nullptr);
}

// Shows the limit being met halfway through an entry. With 119 alive the first of the five makes
// 120 and the second makes 121; the other three are refused and not tried again.
TEST_F(EnemySpawningTest, AWaveEntryAtTheCapLosesTheRest) {
    overrideResource("data/1_1.xml", waveFile({{1, 2, 1, 5}}));
    GameWorld* w = begin(GameWorld::kModeCampaign);
    ASSERT_NE(w, nullptr);
    for (int i = 0; i < 119; ++i) {
        // Filled with id 2, so that the enemies of id 1 counted later can have come from the wave
        // alone.
        ASSERT_NE(w->createEnemyByID(2, Vec2(100, 100), false), nullptr);
    }
    // Long enough for the 0.5 s lead-in and the entry's own 2 s delay.
    battle->stepSeconds(3);
    int ones = 0;
    for (GameBot* enemy : w->getEnemies()) {
        ones += enemy->getEnemyId() == 1 ? 1 : 0;
    }
    EXPECT_EQ(ones, 2);
    // The entry is gone although three of its enemies never appeared.
    EXPECT_TRUE(w->getWaves().at(1).empty());
}

TEST_F(EnemySpawningTest, SurviveBringsBoss45AfterAHundredSpawnsAndNothingWhileItLives) {
    GameWorld* w = begin(GameWorld::kModeSurvive);
    ASSERT_NE(w, nullptr);
    battle->stepFrames(1);
    EXPECT_FALSE(battle->getLastBanner().empty());

    // Clear the field every frame so that nothing but the spawn rule decides.
    int ordinary = 0;
    GameBot* boss = nullptr;
    // The interval starts at 1 s, so a hundred spawns take about 100 s; 130 s is the bound that
    // ends the loop if no boss comes.
    for (int frame = 0; frame < HeadlessBattle::framesIn(130) && boss == nullptr; ++frame) {
        battle->stepFrames(1);
        for (GameBot* enemy : w->getEnemies()) {
            if (enemy->getEnemyId() == 45) {
                boss = enemy;
            } else {
                ++ordinary;
            }
        }
        if (boss == nullptr) {
            // Skipped in the frame that brings the boss, which must stay alive for the checks
            // below. The dead are off the list after the next frame, so the loop above counts an
            // enemy once.
            killAll();
        }
    }
    ASSERT_NE(boss, nullptr);
    // Spawners and carriers bring companions in between; the survive rule itself spawned 100.
    EXPECT_GE(ordinary, 100);
    EXPECT_TRUE(w->isBossActive());
    // The boss starts the count again at zero and shortens the interval from 1 s to 1 * 0.8 = 0.8
    // s.
    EXPECT_EQ(w->getSurviveSpawnCount(), 0);
    EXPECT_FLOAT_EQ(w->getSpawnInterval(), 0.8f);

    // The survive rule brings nothing while the boss lives, however long (a boss may call its own).
    for (int frame = 0; frame < HeadlessBattle::framesIn(5); ++frame) {
        battle->stepFrames(1);
        for (GameBot* enemy : w->getEnemies()) {
            if (enemy != boss && enemy->getEnemyId() != 45) {
                kill(enemy);
            }
        }
    }
    EXPECT_EQ(w->getSurviveSpawnCount(), 0);
    EXPECT_TRUE(w->isBossActive());

    killAll();
    // Three intervals of 0.8 s take 2.4 s. The gap is measured from the second arrival to the
    // third, which leaves out the first wait after the boss's death.
    const std::vector<Arrival> arrivals = watchArrivals(*battle, 2.5f);
    ASSERT_GE(arrivals.size(), 3u);
    EXPECT_NEAR(arrivals[2].clock - arrivals[1].clock, 0.8f, 2 * kFrame);
    EXPECT_FALSE(w->isBossActive());
}

TEST_F(EnemySpawningTest, SurviveBossDueOnAFullFieldComesOnceThereIsRoom) {
    GameWorld* w = begin(GameWorld::kModeSurvive);
    ASSERT_NE(w, nullptr);
    battle->stepFrames(1);
    // Spawns are refused when more than 3 are alive, so the field counts as full at 4.
    w->setLivingEnemyCap(3);
    // 101 ordinary spawns make the next one a boss; fill the field first.
    while (w->getSurviveSpawnCount() <= 100) {
        battle->stepFrames(1);
        // The second condition keeps the last spawn alive once the count has reached 101, so the
        // filling below starts from the field as it is.
        if (static_cast<int>(w->getEnemies().size()) <= w->getLivingEnemyCap() && w->getSurviveSpawnCount() <= 100) {
            killAll();
        }
    }
    while (static_cast<int>(w->getEnemies().size()) <= w->getLivingEnemyCap()) {
        ASSERT_NE(w->createEnemyByID(1, Vec2(100, 100), false), nullptr);
    }
    // Several spawn intervals go by with the boss due and no room for it. The boss state must not
    // switch on in that time, or spawning would wait for the death of a boss that does not exist.
    battle->stepSeconds(3);
    EXPECT_FALSE(w->isBossActive()) << "no boss fight starts without a boss";
    killAll();
    GameBot* boss = nullptr;
    for (int frame = 0; frame < HeadlessBattle::framesIn(3) && boss == nullptr; ++frame) {
        battle->stepFrames(1);
        for (GameBot* enemy : w->getEnemies()) {
            if (enemy->getEnemyId() == 45) boss = enemy;
        }
    }
    EXPECT_NE(boss, nullptr);
    EXPECT_TRUE(w->isBossActive());
}

// Calls the draw directly with a spawn count: 101 asks for a boss, 1 for an ordinary enemy. A boss
// draw also changes the world, moving on to the next boss and shortening the interval, so the
// order of calls matters.
TEST_F(EnemySpawningTest, SurviveBandsHardenAfterEachBoss) {
    GameWorld* w = begin(GameWorld::kModeSurvive);
    ASSERT_NE(w, nullptr);
    const std::vector<int> bosses = {45, 50, 55, 60, 65, 70};
    float interval = 1.0f;
    for (int boss : bosses) {
        EXPECT_EQ(w->createSurviveRandomEnemyId(101), boss);
        // Runs through 0.8, 0.64, 0.512, 0.4096 and 0.32768; the sixth step would give about 0.262
        // and is held at 0.3.
        interval = std::max(interval * 0.8f, 0.3f);
        EXPECT_FLOAT_EQ(w->getSpawnInterval(), interval);
    }
    // From the seventh boss on any of the six, and the interval stops at 0.3 s.
    for (int i = 0; i < 10; ++i) {
        const int boss = w->createSurviveRandomEnemyId(101);
        EXPECT_NE(std::find(bosses.begin(), bosses.end(), boss), bosses.end());
    }
    EXPECT_FLOAT_EQ(w->getSpawnInterval(), 0.3f);
    // Ordinary draws stay within the survive table.
    const std::set<int> ordinary = {1, 2, 3, 4, 7, 8, 9, 10, 11, 20, 25, 30, 35, 40};
    // These draws come after sixteen boss draws, so they test the table as it stands by then.
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(ordinary.count(w->createSurviveRandomEnemyId(1)), 1u);
    }
}

TEST_F(EnemySpawningTest, TDFormationsComeOnTheirBeat) {
    GameWorld* w = begin(GameWorld::kModeTD);
    ASSERT_NE(w, nullptr);
    // The gaps below add up to 2 + 2 + 2 + 5 + 2 = 13 s, so the sixth arrival falls inside the 14
    // s.
    const std::vector<Arrival> arrivals = watchArrivals(*battle, 14);
    ASSERT_GE(arrivals.size(), 6u);
    // The first formation comes at once, without the 0.5 s lead-in of a campaign wave.
    EXPECT_LT(arrivals[0].clock, 3 * kFrame);
    // 2 s between formations, 5 s after the ogre (the countdown may round up to one more frame).
    const float gaps[] = {2, 2, 2, 5, 2};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(arrivals[i + 1].clock - arrivals[i].clock, gaps[i], 1.5f * kFrame) << i;
    }
    // Round brackets give nine copies of the id 1; braces would make a list of the two numbers 9
    // and 1.
    EXPECT_EQ(arrivals[0].ids, std::vector<int>(9, 1));
    EXPECT_EQ(arrivals[1].ids, std::vector<int>(9, 2));
    EXPECT_EQ(arrivals[2].ids, std::vector<int>(9, 1));
    EXPECT_EQ(arrivals[3].ids, std::vector<int>{80});
    EXPECT_EQ(arrivals[4].ids, std::vector<int>(9, 1));
    // Enemies in formations do not count toward the level's total.
    EXPECT_EQ(w->getTotalEnemies(), 0);
}

// Works back from the outer positions of the nine enemies to the formation's anchor, which has x
// 2161 and a y in the range 125 to 525. The square reaches 75 to the left and below the anchor and
// 25 to the right and above, 100 in all.
TEST_F(EnemySpawningTest, ATDFormationIsASquareAtTheRightEdge) {
    GameWorld* w = begin(GameWorld::kModeTD);
    ASSERT_NE(w, nullptr);
    battle->stepFrames(2);
    ASSERT_EQ(w->getEnemies().size(), 9u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (GameBot* enemy : w->getEnemies()) {
        minX = std::min(minX, enemy->getPosition().x);
        maxX = std::max(maxX, enemy->getPosition().x);
        minY = std::min(minY, enemy->getPosition().y);
        maxY = std::max(maxY, enemy->getPosition().y);
    }
    // They have walked at most one frame since.
    EXPECT_NEAR(minX, 2161 - 75, 3);
    EXPECT_NEAR(maxX, 2161 + 25, 3);
    EXPECT_NEAR(maxY - minY, 100, 6);
    const float anchorY = minY + 75;
    EXPECT_GE(anchorY, 125 - 3);
    EXPECT_LT(anchorY, 525 + 3);
}

TEST_F(EnemySpawningTest, ACarrierBringsACompanionASecondInAndThenEveryThreeSeconds) {
    overrideResource("data/1_1.xml", waveFile({{1, 0, 9, 1}}));
    GameWorld* w = begin(GameWorld::kModeCampaign);
    ASSERT_NE(w, nullptr);
    // With the carrier in at 0.5 s, companions follow at about 1.5, 4.5 and 7.5 s. The next would
    // be due at 10.5 s, after the watch has ended.
    const std::vector<Arrival> arrivals = watchArrivals(*battle, 8);
    ASSERT_EQ(arrivals.size(), 4u);
    EXPECT_EQ(arrivals[0].ids, std::vector<int>{9});
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(arrivals[i].ids, std::vector<int>{1});
    }
    EXPECT_NEAR(arrivals[1].clock - arrivals[0].clock, 1, 2 * kFrame);
    EXPECT_NEAR(arrivals[2].clock - arrivals[1].clock, 3, 2 * kFrame);
    EXPECT_NEAR(arrivals[3].clock - arrivals[2].clock, 3, 2 * kFrame);
    // Companions count toward the level.
    EXPECT_EQ(w->getTotalEnemies(), 1 + 3);
}

TEST_F(EnemySpawningTest, SpawnersAndEggsEnterInsideTheSpawnRectangles) {
    GameWorld* w = beginQuietCampaign();
    ASSERT_NE(w, nullptr);
    // Copies: the map goes with the first battle.
    const std::vector<Rect> rects = w->getMap()->getSpawnRects();
    const std::vector<Vec2> points = w->getMap()->getSpawnPoints();
    ASSERT_FALSE(rects.empty());
    ASSERT_FALSE(points.empty());
    // Id 20 must enter somewhere inside a rectangle, id 4 at one of the points. Both have no
    // delay, so they enter early in the battle.
    overrideResource("data/1_1.xml", waveFile({{1, 0, 20, 1}, {1, 0, 4, 1}}));
    battle.reset();
    w = begin(GameWorld::kModeCampaign);
    // Stops at the first frame with both enemies present, before the runner has walked far from
    // its point; the slack of 5 below covers the little it has walked.
    ASSERT_TRUE(battle->runUntil([&] { return w->getEnemies().size() == 2; }, 1));
    const Vec2 spawner = w->getEnemies()[0]->getPosition();
    EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [&](const Rect& r) { return r.containsPoint(spawner); }));
    const Vec2 runner = w->getEnemies()[1]->getPosition();
    EXPECT_TRUE(std::any_of(points.begin(), points.end(), [&](const Vec2& p) { return p.distance(runner) < 5; }));
}

TEST_F(EnemySpawningTest, RandomPositionsSitAroundTheMapCentre) {
    GameWorld* w = beginQuietCampaign();
    ASSERT_NE(w, nullptr);
    const Vec2 centre(w->getMapSize().width / 2, w->getMapSize().height / 2);
    struct Case {
        int slot;
        Vec2 offset;
    };
    for (const Case& c : {Case{0, {-350, 250}}, Case{1, {-350, -250}}, Case{3, {350, 250}}, Case{5, {-250, 0}},
                          Case{7, {250, 0}}, Case{9, {-150, -150}}, Case{11, {150, 150}}}) {
        // These slots have a fixed offset from the centre and must match exactly; slot 13, checked
        // below, adds a random shift of less than 100 on both axes.
        EXPECT_EQ(w->createRandomPositionForEnemy(c.slot), centre + c.offset) << c.slot;
    }
    for (int i = 0; i < 50; ++i) {
        const Vec2 jittered = w->createRandomPositionForEnemy(13) - (centre + Vec2(-150, 0));
        EXPECT_LT(std::abs(jittered.x), 100);
        EXPECT_LT(std::abs(jittered.y), 100);
    }
    // A slot out of range gives the zero vector, not a place near the centre.
    EXPECT_EQ(w->createRandomPositionForEnemy(16), Vec2());
    EXPECT_EQ(w->createRandomPositionForEnemy(-1), Vec2());
}

// Follows one enemy through death, pool and reuse. The daily counters are compared with their
// values from before the kill, so the test does not depend on where they started.
TEST_F(EnemySpawningTest, RecyclingCountsTheKillAndPoolsTheEnemy) {
    GameWorld* w = beginQuietCampaign();
    ASSERT_NE(w, nullptr);
    DailyCycle& daily = DataCenter::getInstance()->getDailyCycle();
    const int today = daily.getCounter(DailyCycle::Counter::TodayKillNum);
    const int total = daily.getCounter(DailyCycle::Counter::TotalKillNum);
    GameBot* spawner = w->createEnemyByID(20, Vec2(300, 300), false);
    ASSERT_NE(spawner, nullptr);
    kill(spawner);
    battle->stepFrames(1);
    EXPECT_TRUE(w->getEnemies().empty());
    // The pool is keyed by enemy id and holds the same object, which is hidden and no longer
    // registered but not destroyed.
    EXPECT_EQ(w->getEnemyPools().at(20), std::vector<GameBot*>{spawner});
    EXPECT_FALSE(spawner->isVisible());
    EXPECT_EQ(EntityManager::Instance()->GetEntityFromID(spawner->getID()), nullptr);
    EXPECT_EQ(daily.getCounter(DailyCycle::Counter::TodayKillNum), today + 1);
    EXPECT_EQ(daily.getCounter(DailyCycle::Counter::TotalKillNum), total + 1);
    // A spawner's death pays nothing.
    EXPECT_EQ(w->getKilledEnemies(), 0);

    // The next request for id 20 takes the pooled object instead of making a new one, empties the
    // pool and registers the object again under its entity ID.
    EXPECT_EQ(w->createEnemyByID(20, Vec2(500, 500), false), spawner);
    EXPECT_TRUE(w->getEnemyPools().at(20).empty());
    EXPECT_EQ(EntityManager::Instance()->GetEntityFromID(spawner->getID()), spawner);
}
