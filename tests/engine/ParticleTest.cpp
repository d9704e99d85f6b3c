/*
 * Tests particle effects in three stages: reading their settings from a property list, simulating
 * them in an emitter, and running them as nodes in a scene. Emitter tests call update with chosen
 * time steps, so particle counts, positions and colours can be worked out by hand. Scene tests let
 * the director run frames and then look at the emitter inside each system. Many settings are
 * picked to switch off one effect, such as movement or dying, so that another can be seen alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "EngineFixture.h"
#include "engine/ParticleBatchNode.h"
#include "engine/ParticleConfig.h"
#include "engine/ParticleEmitter.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"

namespace {

// Wraps the given keys in the outer dictionary a property list needs, so the tests write only the
// entries they are about.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

}  // namespace

TEST(ParticleConfig, ReadsNumbersColoursAndWords) {
    ParticleConfig config;
    std::string error;
    // No emission rate is given, so the effective one has to be derived from the count and the
    // life. The unknown key at the end must be passed over rather than fail the whole file, and
    // the folder argument is put in front of the texture name.
    ASSERT_TRUE(ParticleConfig::parse(plist("<key>texture</key><string>fire.png</string>"
                                            "<key>maxParticles</key><integer>40</integer>"
                                            "<key>life</key><real>0.5</real>"
                                            "<key>gravityY</key><integer>-30</integer>"
                                            "<key>startColor</key><dict><key>red</key><real>0.5</real></dict>"
                                            "<key>positionType</key><string>grouped</string>"
                                            "<key>additive</key><true/>"
                                            "<key>somethingNew</key><string>ignored</string>"),
                                      "plists/", config, error))
        << error;
    EXPECT_EQ(config.texturePath, "plists/fire.png");
    EXPECT_EQ(config.maxParticles, 40);
    EXPECT_FLOAT_EQ(config.life, 0.5f);
    EXPECT_FLOAT_EQ(config.gravity.y, -30);
    EXPECT_FLOAT_EQ(config.startColor.r, 0.5f);
    EXPECT_FLOAT_EQ(config.startColor.g, 1);  // a missing channel of a colour is full
    EXPECT_EQ(config.positionType, ParticleConfig::PositionType::Grouped);
    EXPECT_TRUE(config.additive);
    EXPECT_FLOAT_EQ(config.effectiveEmissionRate(), 80);  // maxParticles / life
}

TEST(ParticleConfig, OtherSpellingsOfTheKeysAreUnderstood) {
    ParticleConfig config;
    std::string error;
    // The same settings under other names: sourceVariance for the position variance, single
    // letters for colour channels and blendAdditive for additive. An empty folder is passed, as
    // there is no texture to find.
    ASSERT_TRUE(ParticleConfig::parse(plist("<key>sourceVarianceX</key><real>14</real>"
                                            "<key>sourceVarianceY</key><real>4</real>"
                                            "<key>startColor</key><dict><key>r</key><real>0.25</real>"
                                            "<key>a</key><real>0.5</real></dict>"
                                            "<key>blendAdditive</key><true/>"),
                                      "", config, error))
        << error;
    EXPECT_EQ(config.positionVariance, Vec2(14, 4));
    EXPECT_FLOAT_EQ(config.startColor.r, 0.25f);
    EXPECT_FLOAT_EQ(config.startColor.a, 0.5f);
    EXPECT_TRUE(config.additive);
}

TEST(ParticleConfig, MalformedFilesAreRejectedWithAReason) {
    const char* cases[] = {
        "<plist><dict><key>life</key>",                                       // not XML
        "<nothing/>",                                                          // no plist dict
        "<plist><dict><key>life</key><string>long</string></dict></plist>",   // wrong kind
        "<plist><dict><key>positionType</key><string>sideways</string></dict></plist>",
        "<plist><dict><key>life</key></dict></plist>",                        // key without value
    };
    for (const char* text : cases) {
        ParticleConfig config;
        // A marker value. If parsing wrote into the config before finding the fault, the 7 would
        // be lost.
        config.life = 7;
        std::string error;
        EXPECT_FALSE(ParticleConfig::parse(text, "", config, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_FLOAT_EQ(config.life, 7) << "a failed parse leaves the config alone";
    }
}

TEST(ParticleConfig, MissingFileGivesTheDefaultFountain) {
    // Loading returns a config by value and has no error to check, so a missing file shows only in
    // the settings being the default ones.
    ParticleConfig config = ParticleConfig::load("plists/no-such-effect.plist");
    EXPECT_EQ(config.maxParticles, ParticleConfig().maxParticles);
}

TEST(ParticleEmitter, EmitsAtTheRateAndStopsAfterItsDuration) {
    // Fixes the sequence drand48 produces, so that the run can be repeated.
    srand48(7);
    ParticleConfig config;
    config.maxParticles = 1000;
    config.emissionRate = 60;
    // Longer than the 1.5 s simulated in small steps, so no particle dies and the count shows
    // emission alone. The maximum of 1000 is likewise far above the 30 expected.
    config.life = 10;
    config.duration = 0.5f;
    ParticleEmitter emitter(config);
    for (int frame = 0; frame < 30; ++frame) emitter.update(1.f / 60, Vec2());
    // 60 per second for 0.5 s makes 30. One either way is allowed, since the summed steps of 1/60
    // are not exact in floats.
    EXPECT_NEAR(emitter.getParticleCount(), 30, 1);
    EXPECT_FALSE(emitter.isActive());
    for (int frame = 0; frame < 60; ++frame) emitter.update(1.f / 60, Vec2());
    EXPECT_NEAR(emitter.getParticleCount(), 30, 1) << "no emission after the duration";
    // Being inactive only means that nothing new is emitted; the system is finished once the last
    // particle has died as well.
    EXPECT_FALSE(emitter.isFinished());
    // One step of 10 s takes even the youngest particle, already about a second old, past its
    // life.
    emitter.update(10, Vec2());
    EXPECT_TRUE(emitter.isFinished());
}

TEST(ParticleEmitter, NeverHoldsMoreThanItsMaximum) {
    ParticleConfig config;
    config.maxParticles = 5;
    config.emissionRate = 1000;
    ParticleEmitter emitter(config);
    // At 1000 per second the first step alone asks for about 16 particles, more than three times
    // the limit.
    for (int frame = 0; frame < 10; ++frame) emitter.update(1.f / 60, Vec2());
    EXPECT_EQ(emitter.getParticleCount(), 5);
}

TEST(ParticleConfig, AbsurdNumbersAreHeldToSaneOnes) {
    ParticleConfig config;
    std::string error;
    ASSERT_TRUE(ParticleConfig::parse(plist("<key>maxParticles</key><integer>2000000000</integer>"
                                            "<key>emissionRate</key><real>1e30</real>"
                                            "<key>startSize</key><real>25555552</real>"
                                            "<key>endSizeVariance</key><real>-1e9</real>"),
                                      "", config, error));
    EXPECT_EQ(config.maxParticles, ParticleConfig::kMostParticles);
    EXPECT_EQ(config.startSize, ParticleConfig::kLargestParticle);
    // The limit applies to size, not sign: a variance of -1e9 is held to the negative bound
    // instead of becoming zero or positive.
    EXPECT_EQ(config.endSizeVariance, -ParticleConfig::kLargestParticle);
    ParticleEmitter emitter(config);
    // Unchecked, a rate of 1e30 would ask for more than 1e28 particles in this single step.
    emitter.update(1.f / 60, Vec2());  // must neither hang nor run out of memory
    EXPECT_EQ(emitter.getParticleCount(), ParticleConfig::kMostParticles);
}

TEST(ParticleEmitter, ParticlesMoveWithSpeedAndGravityAndChangeSizeAndColour) {
    ParticleConfig config;
    // One particle at most, and a rate high enough for it to be born within the first millisecond.
    config.maxParticles = 1;
    config.emissionRate = 1000;
    config.life = 2;
    config.speed = 100;
    config.angle = 0;  // to the right
    config.gravity = Vec2(0, -50);
    config.startSize = 20;
    config.endSize = 0;
    config.endColor = Color4F{1, 1, 1, 0};
    config.hasEndColor = true;
    ParticleEmitter emitter(config);
    emitter.update(0.001f, Vec2(10, 10));
    // Ends emission but leaves the living particle in place, so the following steps move that one
    // only.
    emitter.stop();
    for (int i = 0; i < 100; ++i) emitter.update(0.01f, Vec2(10, 10));
    ASSERT_EQ(emitter.getParticleCount(), 1);
    const auto& p = emitter.particles()[0];
    // After 1 s at speed 100 the particle has gone from x = 10 to about 110. That is half its life
    // of 2 s, so the size is halfway from 20 to 0 and the alpha halfway to 0. The tolerances cover
    // the short first step and the stepwise integration.
    EXPECT_NEAR(p.position.x, 110, 2);
    EXPECT_LT(p.position.y, 10);
    EXPECT_NEAR(p.size, 10, 0.5);
    EXPECT_NEAR(p.color.a, 0.5, 0.02);
}

TEST(ParticleEmitter, ResetStartsOver) {
    ParticleConfig config;
    config.duration = 0.1f;
    ParticleEmitter emitter(config);
    // A single step longer than the whole duration, which must still end the emission.
    emitter.update(0.2f, Vec2());
    EXPECT_FALSE(emitter.isActive());
    emitter.reset();
    EXPECT_TRUE(emitter.isActive());
    EXPECT_EQ(emitter.getParticleCount(), 0);
}

// --- particle systems in the scene graph ------------------------------------------------------

namespace {

// Puts an empty scene on the director and runs one frame before each test, so that systems added
// later are updated by the normal frame loop.
class ParticleNodes : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        runFrames(1);
    }
    // A short burst without movement: 60 per second for 0.2 s is about 12 particles, well under
    // the limit of 50. With speed 0 they should stay where they were born, so a position tells
    // which space it is kept in. The last one should be dead after roughly 0.7 s.
    static ParticleConfig slowBurst(ParticleConfig::PositionType type) {
        ParticleConfig config;
        config.maxParticles = 50;
        config.emissionRate = 60;
        config.life = 0.5f;
        config.speed = 0;
        config.duration = 0.2f;
        config.positionType = type;
        return config;
    }
    Scene* scene = nullptr;
};

}  // namespace

TEST_F(ParticleNodes, FinishedSystemRemovesItselfWhenAsked) {
    ParticleBatchNode* batch = ParticleBatchNode::create("plists/none.png", 100);
    scene->addChild(batch);
    ParticleSystem* kept = ParticleSystem::createWithConfig(slowBurst(ParticleConfig::PositionType::Free));
    ParticleSystem* removed = ParticleSystem::createWithConfig(slowBurst(ParticleConfig::PositionType::Grouped));
    removed->setAutoRemoveOnFinish(true);
    batch->addChild(kept);
    batch->addChild(removed);
    // At 60 frames a second this is about 0.17 s, while the burst is still emitting.
    runFrames(10);
    EXPECT_GT(removed->getParticleCount(), 0);
    EXPECT_EQ(batch->getChildrenCount(), 2u);
    // Now about 1.17 s have passed and both bursts are over. Only the system that asked for it
    // leaves the batch; the other stays as an inactive child. The pointer to the removed one is
    // not used after this.
    runFrames(60);
    ASSERT_EQ(batch->getChildrenCount(), 1u);
    EXPECT_EQ(batch->getChildren()[0], kept);
    EXPECT_FALSE(kept->isActive());
}

TEST_F(ParticleNodes, GroupedParticlesMoveWithTheEmitterFreeOnesStayBehind) {
    ParticleSystem* grouped = ParticleSystem::createWithConfig(slowBurst(ParticleConfig::PositionType::Grouped));
    ParticleSystem* free = ParticleSystem::createWithConfig(slowBurst(ParticleConfig::PositionType::Free));
    for (ParticleSystem* system : {grouped, free}) {
        system->setPosition(100, 100);
        scene->addChild(system);
    }
    // At 60 per second roughly one particle is born per frame, so some exist from before the move
    // and the next frame adds another at the new place.
    runFrames(3);
    for (ParticleSystem* system : {grouped, free}) system->setPosition(300, 100);
    runFrames(1);
    // Grouped particles are kept in the emitter's own space (born at its origin); free ones in the
    // world, where the emitter was when they were born.
    EXPECT_EQ(grouped->getEmitter().particles()[0].position, Vec2(0, 0));
    // The front of the list is the oldest particle and the back the newest, so the two show the
    // emitter's position before and after the move.
    EXPECT_EQ(free->getEmitter().particles()[0].position, Vec2(100, 100));
    EXPECT_EQ(free->getEmitter().particles().back().position, Vec2(300, 100));
}

TEST_F(ParticleNodes, RelativeParticlesLiveInTheParentsSpace) {
    Node* carrier = Node::create();
    carrier->setPosition(50, 0);
    scene->addChild(carrier);
    ParticleSystem* relative = ParticleSystem::createWithConfig(slowBurst(ParticleConfig::PositionType::Relative));
    relative->setPosition(100, 100);
    carrier->addChild(relative);
    runFrames(3);
    carrier->setPosition(400, 0);  // moving the parent carries the particles with it
    runFrames(1);
    // The positions are in the carrier's space, where the emitter has stayed at (100, 100). In
    // world terms the same particles went from x = 150 to x = 500 with the carrier.
    EXPECT_EQ(relative->getEmitter().particles()[0].position, Vec2(100, 100));
    EXPECT_EQ(relative->getEmitter().particles().back().position, Vec2(100, 100));
}

TEST_F(ParticleNodes, StopAndResetControlTheEmitter) {
    ParticleConfig config = slowBurst(ParticleConfig::PositionType::Free);
    // Replaces the 0.2 s duration, so that the end of activity below comes from stopSystem and not
    // from a burst running out.
    config.duration = -1;
    ParticleSystem* jet = ParticleSystem::createWithConfig(config);
    scene->addChild(jet);
    runFrames(5);
    jet->stopSystem();
    EXPECT_FALSE(jet->isActive());
    int before = jet->getParticleCount();
    runFrames(5);
    // Stopping does not clear the living particles, which may die off but must not be added to.
    // Resetting, by contrast, drops them at once and starts emission again.
    EXPECT_LE(jet->getParticleCount(), before);
    jet->resetSystem();
    EXPECT_TRUE(jet->isActive());
    EXPECT_EQ(jet->getParticleCount(), 0);
}
