// Nothing the battle asks for is missing from the generated resource tree: battles of every mode, every
// enemy kind through its whole life, every gun, item and pickup, with the engine counting each frame
// it could not find and each sound no file answers for, and reporting images, particle files and
// atlases it could not load.
#include <gtest/gtest.h>

#include <tinyxml2.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/GameSceneFixture.h"
#include "battle/HeadlessBattleFixture.h"
#include "battle/Prop.h"
#include "combat/GameWeapon.h"
#include "combat/GameWeaponSystem.h"
#include "combat/GameBot.h"
#include "profile/DataCenter.h"
#include "enemies/EnemyKindFixture.h"
#include "enemies/EnemyTD.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"

namespace {

// What the engine says on stderr when it cannot find or load something it was asked for.
const char* const kMissReports[] = {
    "missing sprite frame", "missing sound", "missing image", "image ", "widgets: missing image",
    "particles: ", "atlas ", "layout",
};

bool isMissReport(const std::string& line) {
    for (const char* prefix : kMissReports) {
        if (line.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

// Watches a stretch of play for misses: the frame cache's and the audio engine's counters, and the
// engine's reports on stderr (each name is reported once per run, so the counters are the sure part).
class MissWatch {
public:
    MissWatch()
        : frames(SpriteFrameCache::getInstance()->getMissCount()),
          sounds(AudioEngine::getInstance()->getMissingSoundCount()) {
        testing::internal::CaptureStderr();
    }
    ~MissWatch() {
        if (capturing) {
            testing::internal::GetCapturedStderr();
        }
    }
    MissWatch(const MissWatch&) = delete;
    MissWatch& operator=(const MissWatch&) = delete;

    // Empty when nothing was missing; otherwise the counts and the engine's reports.
    std::string finish() {
        capturing = false;
        std::istringstream lines(testing::internal::GetCapturedStderr());
        std::string reports;
        for (std::string line; std::getline(lines, line);) {
            if (isMissReport(line)) {
                reports += "  " + line + "\n";
            }
        }
        const int missedFrames = SpriteFrameCache::getInstance()->getMissCount() - frames;
        const int missedSounds = AudioEngine::getInstance()->getMissingSoundCount() - sounds;
        if (missedFrames == 0 && missedSounds == 0 && reports.empty()) {
            return "";
        }
        return std::to_string(missedFrames) + " frame misses, " + std::to_string(missedSounds) +
               " missing sounds\n" + reports;
    }

private:
    int frames;
    int sounds;
    bool capturing = true;
};

// The mixer on SDL's silent driver, so sounds are looked up and decoded as in the game.
void openSilentAudio() { ASSERT_TRUE(AudioEngine::getInstance()->initialise(false)); }

constexpr int kPistol = 1;
constexpr int kShotgun = 40;
constexpr int kRocket = 80;
constexpr int kFlame = 86;

struct BattleCase {
    const char* name;
    int mode, season, level;
    long seed;
    int heroGun;
    float seconds;
    bool hazards;  // the level's enemies leave goo or fire
};

const BattleCase kBattles[] = {
    {"campaign 3-8", GameWorld::kModeCampaign, 3, 8, 11, kShotgun, 70, true},
    {"expert 6-8", GameWorld::kModeExpert, 6, 8, 12, kRocket, 70, true},
    {"survive", GameWorld::kModeSurvive, 1, 1, 13, kFlame, 70, false},
    {"td", GameWorld::kModeTD, 1, 1, 14, kPistol, 45, false},
};

class CompletenessBattleTest : public HeadlessBattleFixture, public ::testing::WithParamInterface<BattleCase> {
protected:
    void SetUp() override {
        HeadlessBattleFixture::SetUp();
        openSilentAudio();
    }
    void TearDown() override {
        HeadlessBattleFixture::TearDown();
        AudioEngine::getInstance()->end();
    }
};

// The hero fires at the nearest enemy and does not die, so the battle runs its whole length: enemies
// come, fight, die and drop pickups, and hazards land.
TEST_P(CompletenessBattleTest, ABattleAsksForNothingThatIsMissing) {
    const BattleCase& c = GetParam();
    MissWatch watch;
    ASSERT_NE(begin(c.mode, c.season, c.level, c.seed, c.heroGun), nullptr);
    bool sawProp = false, sawHazard = false;
    for (int frame = 0; frame < HeadlessBattle::framesIn(c.seconds); ++frame) {
        hero()->setHp(1000000);
        battle->fireAtNearestEnemy();
        battle->stepFrames(1);
        sawProp = sawProp || !battleWorld()->getProps().empty();
        sawHazard = sawHazard || !battleWorld()->getHazards().empty();
    }
    EXPECT_GT(battle->getKills(), 5) << c.name;
    EXPECT_TRUE(sawProp) << c.name;
    if (c.hazards) {
        EXPECT_TRUE(sawHazard) << c.name;
    }
    EXPECT_EQ(watch.finish(), "") << c.name;
}

INSTANTIATE_TEST_SUITE_P(EveryMode, CompletenessBattleTest, ::testing::ValuesIn(kBattles));

class CompletenessKindTest : public EnemyKindFixture {
protected:
    void SetUp() override {
        EnemyKindFixture::SetUp();
        openSilentAudio();
    }
    void TearDown() override {
        EnemyKindFixture::TearDown();
        AudioEngine::getInstance()->end();
    }

    // An enemy next to the hero through its life: it attacks, takes a hit, is frozen, thaws and dies
    // by the kind of hit given. Whatever it brought along (hatchlings, nest zombies) dies too.
    void liveAndDie(GameBot* enemy, int lethalKind) {
        run(4);
        hitIfThere(enemy, 1, Msg_Hit);
        run(0.5f);
        hitIfThere(enemy, 1, Msg_IceHit);
        run(4);
        hitIfThere(enemy, 1e9f, lethalKind);
        run(3);
        const std::vector<GameBot*> left = field->getEnemies();
        for (GameBot* other : left) {
            hitIfThere(other, 1e9f, Msg_Hit);
        }
        run(3);
        // Fires and goo burn out, so each kind starts on a clear field (and the world is never taken
        // down under a burning fire).
        runUntil([&] { return field->getHazards().empty(); }, 30);
    }

    void hitIfThere(GameBot* enemy, float amount, int kind) {
        if (inBattle(enemy) && !enemy->isDead()) {
            hit(enemy, amount, kind);
        }
    }

    static std::vector<int> enemyIds() {
        std::vector<int> ids;
        for (const auto& entry : DataCenter::getInstance()->getTables().enemies) {
            ids.push_back(entry.first);
        }
        return ids;
    }

    static const char* deathName(int lethalKind) { return lethalKind == Msg_IceHit ? " killed by ice" : " killed"; }
};

TEST_F(CompletenessKindTest, EveryEnemyKindLivesAndDiesWithEverythingItAsksFor) {
    ASSERT_NE(beginQuiet(6), nullptr);
    for (int id : enemyIds()) {
        for (int lethalKind : {Msg_Hit, Msg_IceHit}) {
            MissWatch watch;
            GameBot* enemy = field->createEnemyByID(id, hero()->getPosition() + Vec2(60, 0), false);
            if (enemy == nullptr && EnemyTD::playsId(id)) {
                continue;  // marches only in TD mode
            }
            ASSERT_NE(enemy, nullptr) << "enemy " << id;
            liveAndDie(enemy, lethalKind);
            EXPECT_EQ(watch.finish(), "") << "enemy " << id << deathName(lethalKind);
        }
    }
}

// Battles of one kind each, where the test decides what happens.
class CompletenessPlayTest : public HeadlessBattleFixture {
protected:
    void SetUp() override {
        HeadlessBattleFixture::SetUp();
        openSilentAudio();
    }
    void TearDown() override {
        HeadlessBattleFixture::TearDown();
        AudioEngine::getInstance()->end();
    }

    void run(float seconds) {
        for (int frame = 0; frame < HeadlessBattle::framesIn(seconds); ++frame) {
            hero()->setHp(1000000);
            battle->stepFrames(1);
        }
    }
};

TEST_F(CompletenessPlayTest, EveryTDMarcherMarchesAndDies) {
    ASSERT_NE(begin(GameWorld::kModeTD), nullptr);
    for (const auto& entry : DataCenter::getInstance()->getTables().enemies) {
        if (!EnemyTD::playsId(entry.first)) {
            continue;
        }
        MissWatch watch;
        GameBot* marcher = battleWorld()->createTDEnemyByID(entry.first, hero()->getPosition() + Vec2(0, 200));
        ASSERT_NE(marcher, nullptr) << "marcher " << entry.first;
        run(2);
        hit(marcher, 1, Msg_IceHit);
        run(1);
        killAll();
        run(3);
        EXPECT_EQ(watch.finish(), "") << "marcher " << entry.first;
    }
}

// Each gun shoots at a zombie, reloads and shoots again.
TEST_F(CompletenessPlayTest, EveryGunFiresAndReloads) {
    for (const auto& entry : DataCenter::getInstance()->getGunTable()) {
        MissWatch watch;
        overrideResource("data/1_1.xml", waveFile({{1, 100000, 1, 1}}));
        ASSERT_NE(begin(GameWorld::kModeCampaign, 1, 1, 1, entry.first), nullptr);
        ASSERT_NE(enemyNextToHero(1, 150), nullptr);
        battle->fireAt(Vec2(1, 0));
        run(1.5f);
        hero()->getWeaponSystem()->getCurrWeapon()->reloadBullets();
        run(3);
        battle->stopFiring();
        run(1);
        battle.reset();
        EXPECT_EQ(watch.finish(), "") << "gun " << entry.first;
    }
}

// Every battle item is used and every pickup's effect goes off among zombies.
TEST_F(CompletenessPlayTest, EveryItemAndPickupEffectHasItsArtAndSound) {
    ASSERT_NE(beginQuietCampaign(), nullptr);
    MissWatch watch;
    for (int i = 0; i < 6; ++i) {
        enemyNextToHero(1, 80 + 20 * i);
    }
    for (const auto& entry : DataCenter::getInstance()->getItemTable()) {
        battleWorld()->useItem(entry.second);
        run(2);
    }
    for (int kind = Prop::Around; kind <= Prop::Gold; ++kind) {
        battleWorld()->useProp(kind, hero()->getPosition(), 10);
        run(2);
    }
    EXPECT_EQ(watch.finish(), "");
}


// The battle screen played by its autopilot: the HUD, the minimap and the relive dialog once the hero
// falls.
class CompletenessSceneTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        openSilentAudio();
        GameScene::setAutopilotEnabled(true);
    }
    void TearDown() override {
        GameScene::setAutopilotEnabled(false);
        GameSceneFixture::TearDown();
        AudioEngine::getInstance()->end();
    }
};

TEST_F(CompletenessSceneTest, TheBattleScreenAndItsDialogsAskForNothingThatIsMissing) {
    MissWatch watch;
    ASSERT_NE(openBattle(GameWorld::kModeCampaign, 2, 2), nullptr);
    stepSeconds(30);
    killHero();
    stepSeconds(3);
    EXPECT_EQ(watch.finish(), "");
}

// Every image a layout names, in every layout shipped, is in the built tree.
TEST(CompletenessLayoutTest, EveryImageALayoutNamesIsBuilt) {
    const std::filesystem::path layouts = std::filesystem::path(HORDEFIRE_TEST_RES_DIR) / "ui";
    int images = 0;
    std::string missing;
    // Sprite frames are not files: the manifest names every frame an atlas holds.
    std::set<std::string> frames;
    {
        std::ifstream manifest(std::filesystem::path(HORDEFIRE_TEST_RES_DIR) / "art-manifest.txt");
        for (std::string line; std::getline(manifest, line);) frames.insert(line);
    }
    for (const auto& file : std::filesystem::directory_iterator(layouts)) {
        if (file.path().extension() != ".csb") {
            continue;
        }
        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.LoadFile(file.path().c_str()), tinyxml2::XML_SUCCESS) << file.path();
        std::vector<const tinyxml2::XMLElement*> open{document.RootElement()};
        while (!open.empty()) {
            const tinyxml2::XMLElement* element = open.back();
            open.pop_back();
            for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next()) {
                const std::string value = a->Value();
                if (value.size() > 4 && value.compare(value.size() - 4, 4, ".png") == 0) {
                    ++images;
                    const char* source = element->Attribute("imageSource");
                    bool isFrame = source != nullptr && std::string(source) == "frame" && frames.count(value) > 0;
                    if (!isFrame && !std::filesystem::exists(std::filesystem::path(HORDEFIRE_TEST_RES_DIR) / value)) {
                        missing += file.path().filename().string() + ": " + value + "\n";
                    }
                }
            }
            for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child != nullptr;
                 child = child->NextSiblingElement()) {
                open.push_back(child);
            }
        }
    }
    EXPECT_GT(images, 20);
    EXPECT_EQ(missing, "");
}

}  // namespace
