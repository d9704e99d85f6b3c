/*
 * Builds armatures from XML text held in memory and steps the engine a frame at a time to see
 * which sprite frame is showing. The fixture first puts three named placeholder frames in the
 * shared cache, so the names in the text resolve without image files, and empties the cache
 * afterwards. Malformed texts need no scene, as creation itself must return null.
 */
#include <gtest/gtest.h>

#include "engine/Armature.h"
#include "engine/Scene.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "EngineFixture.h"

namespace {

class ArmatureTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        for (const char* name : {"a.png", "b.png", "c.png"})
            SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(Texture2D::createPlaceholder(), name), name);
    }
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        EngineFixture::TearDown();
    }
    static SpriteFrame* frame(const char* name) { return SpriteFrameCache::getInstance()->getSpriteFrameByName(name); }
};

constexpr const char* kHero = R"(<armature name="Hero">
  <movement name="stand" delay="0.5"><frame name="a.png"/><frame name="b.png"/></movement>
  <movement name="wave" delay="0.25" loop="false"><frame name="c.png"/><frame name="a.png"/></movement>
</armature>)";

TEST_F(ArmatureTest, PlaysItsMovementsLoopingOrOnce) {
    Armature* hero = Armature::createFromText(kHero, "hero.csb");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getArmatureName(), "Hero");
    EXPECT_EQ(hero->getMovementNames(), (std::vector<std::string>{"stand", "wave"}));
    Scene* scene = Scene::create();
    scene->addChild(hero);
    Director::getInstance()->runWithScene(scene);
    ASSERT_TRUE(hero->playWithIndex(0));
    // A frame of "stand" lasts 0.5 s, so a round takes 1 s: 0.6 s falls on b.png, and 1.2 s is 0.2
    // s into the second round, on a.png.
    runFrames(36);  // 0.6 s: the second frame
    EXPECT_EQ(hero->getSpriteFrame(), frame("b.png"));
    runFrames(36);  // 1.2 s: round again
    EXPECT_EQ(hero->getSpriteFrame(), frame("a.png"));

    ASSERT_TRUE(hero->play("wave"));
    EXPECT_EQ(hero->getCurrentMovement(), "wave");
    // 120 frames are 2 s, well past the 0.5 s that the two frames of "wave" need.
    runFrames(120);  // played once, it stays on its last frame
    EXPECT_EQ(hero->getSpriteFrame(), frame("a.png"));
    EXPECT_FALSE(hero->playWithIndex(2));
    EXPECT_FALSE(hero->play("run"));
}

TEST_F(ArmatureTest, AMalformedFileGivesNoArmature) {
    // In order: nothing, a cut-off tag, a wrong root element, no movement, a movement without
    // frames, a zero delay, and a frame without a name.
    for (const char* text : {"", "<armature", "<layout/>", "<armature name='x'/>",
                             "<armature><movement delay='0.1'/></armature>",
                             "<armature><movement delay='0'><frame name='a.png'/></movement></armature>",
                             "<armature><movement><frame/></movement></armature>"}) {
        EXPECT_EQ(Armature::createFromText(text, "bad.csb"), nullptr) << text;
    }
}

}  // namespace
