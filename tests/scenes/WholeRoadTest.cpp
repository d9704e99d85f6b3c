/*
 * Plays from the bulletin to the preparation of the second level in one process, then starts the
 * game's own binary as a second process to read what was saved. Each stage waits for its screen
 * within a budget of frames, and an ASSERT ends the run if it does not come, because the next step
 * uses the layer found there. The autopilot is a global switch, so the fixture turns it on for the
 * battle and off again afterwards.
 */
#include <cstdio>
#include <string>

#include "scenes/BulletinScene.h"
#include "scenes/CoverScene.h"
#include "engine/Button.h"
#include "scenes/MainScene.h"
#include "scenes/MenuSceneFixture.h"

namespace {

// A new player's first evening, by touches alone: through the title to the first level, won by
// the autopilot, and on to the next level; then what `hordefire profile show` finds on disk.
class WholeRoadTest : public MenuSceneFixture {
protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        GameScene::setAutopilotEnabled(true);
        // A fixed seed gives drand48 and its relatives the same sequence on each run.
        srand48(1);
    }
    void TearDown() override {
        // The switch is static and would otherwise stay on for later tests in the same process.
        GameScene::setAutopilotEnabled(false);
        MenuSceneFixture::TearDown();
    }

    template <class T>
    static T* runningLayer() {
        // Looks only at the direct children of the running scene; null when there is no scene or
        // no such layer.
        Scene* scene = Director::getInstance()->getRunningScene();
        if (scene == nullptr) return nullptr;
        for (Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }

    // Steps until the screen is up, or gives up after a while.
    template <class Found>
    static bool waitFor(Found found, float seconds) {
        // Time is counted in frames, 60 to a second, not by the clock: 8 seconds are at most 480
        // steps. The condition is asked before each step, so a screen that is already up costs
        // none.
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !found(); ++frame) stepFrames(1);
        return found();
    }

    Json::Value profileShownByTheGame() const {
        // The command goes through a shell, so the quotes keep a directory with spaces in one
        // argument.
        std::string command = std::string(HORDEFIRE_BINARY) + " profile show --save-dir '" + saveDir.path() + "'";
        std::string json;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char chunk[4096];
            size_t read = 0;
            while ((read = fread(chunk, 1, sizeof chunk, pipe)) > 0) json.append(chunk, read);
            pclose(pipe);
        }
        Json::Value profile;
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        // The result of the parse is not looked at; with no output the value is no object, which
        // the caller asserts.
        reader->parse(json.data(), json.data() + json.size(), &profile, nullptr);
        return profile;
    }
};

TEST_F(WholeRoadTest, FromTheTitleThroughAWonLevelToTheNextOne) {
    open(BulletinScene::scene());
    ASSERT_TRUE(waitFor([] { return runningLayer<CoverScene>() != nullptr; }, 8)) << "title screen";
    stepSeconds(1);
    touch(Vec2(400, 240));
    ASSERT_TRUE(waitFor([] { return runningLayer<MainScene>() != nullptr; }, 3)) << "main menu";
    stepSeconds(1);
    touch(MainScene::carouselPoint(1));
    ASSERT_TRUE(waitFor([] { return MenuLayer::running<LevelScene>() != nullptr; }, 3)) << "level select";
    EXPECT_EQ(DataCenter::getInstance()->currMode, 1);
    tap(MenuLayer::running<LevelScene>()->getLevelButton(1));
    ASSERT_TRUE(waitFor([] { return MenuLayer::running<ReadyScene>() != nullptr; }, 3)) << "preparation";
    tap(MenuLayer::running<ReadyScene>()->findWidget("Button_Start"));
    ASSERT_TRUE(waitFor([] { return GameScene::running() != nullptr; }, 3)) << "battle";

    // Up to 300 * 60 = 18000 frames for the autopilot to finish the level.
    ASSERT_TRUE(waitFor([] { return MenuLayer::running<ResultScene>() != nullptr; }, 300)) << "result";
    ResultScene* result = MenuLayer::running<ResultScene>();
    EXPECT_EQ(result->getOutcome(), 1);
    ASSERT_TRUE(waitFor([result] { return result->isSettled(); }, 6));
    // Read only after the result has settled, and copied, since the number is needed long after
    // this scene has been left.
    int stars = result->getStarCount();
    EXPECT_GE(stars, 1);
    EXPECT_TRUE(result->findWidget("Settle_Star01")->isVisible());
    tap(result->findWidget("Button_Next"));
    ASSERT_TRUE(waitFor([] { return MenuLayer::running<ReadyScene>() != nullptr; }, 3)) << "next preparation";
    EXPECT_EQ(DataCenter::getInstance()->currSeason, 1);
    EXPECT_EQ(DataCenter::getInstance()->currLevel, 2);
    // The game in this process is shut down before the other process reads the save directory.
    Director::getInstance()->reset();

    Json::Value saved = profileShownByTheGame();
    ASSERT_TRUE(saved.isObject());
    EXPECT_EQ(saved["levelStars"]["1"].asInt(), stars);
    EXPECT_EQ(saved["firstClears"][0].asInt(), 0);
    EXPECT_GT(saved["totalExp"].asInt(), 0);
    EXPECT_EQ(saved["season"].asInt(), 1);
    // The saved position is the level that comes next, not the one just won.
    EXPECT_EQ(saved["level"].asInt(), 2);
}

}  // namespace
