/*
 * Checks that an Ogre starts its blow as soon as the hero is in reach, but that the blow counts
 * half way through and needs the hero to be in reach at that moment.
 */
#include "enemies/Ogre.h"

#include "enemies/EnemyKindFixture.h"

namespace {

class OgreTest : public EnemyKindFixture {};

TEST_F(OgreTest, TheBlowLandsHalfWayOnAHeroStillInReach) {
    ASSERT_NE(beginQuiet(), nullptr);
    Ogre* ogre = spawn<Ogre>(8, Vec2(0, -(hero()->getBoundingRadius() + 40)));
    ASSERT_NE(ogre, nullptr);
    ogre->setMaxSpeed(0);
    run(2 * kFrame);
    EXPECT_TRUE(isIn<OgreStateAttack>(ogre));
    run(0.45f);
    // With the two frames before it this is about 0.48 s, just short of the landing; the next 0.1
    // s takes it past.
    EXPECT_EQ(heroHpLost(), 0);
    run(0.1f);
    EXPECT_EQ(heroHpLost(), static_cast<int>(ogre->getData().damage));
    run(0.6f);
    // The hero is still in reach, so the next attack may already have begun.
    EXPECT_TRUE(isIn<OgreStateWalk>(ogre) || isIn<OgreStateAttack>(ogre));
}

TEST_F(OgreTest, AHeroWhoSteppedAwayTakesNothing) {
    ASSERT_NE(beginQuiet(), nullptr);
    Ogre* ogre = spawn<Ogre>(8, Vec2(0, -(hero()->getBoundingRadius() + 40)));
    ASSERT_NE(ogre, nullptr);
    ogre->setMaxSpeed(0);
    run(0.3f);
    EXPECT_TRUE(isIn<OgreStateAttack>(ogre));
    hero()->setPosition(hero()->getPosition() + Vec2(300, 0));
    run(0.8f);
    EXPECT_EQ(heroHpLost(), 0);
    EXPECT_TRUE(isIn<OgreStateWalk>(ogre));
}

}  // namespace
