#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ParticleConfig.h"
#include "engine/ParticleEmitter.h"

namespace {

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

}  // namespace

TEST(ParticleConfig, ReadsNumbersColoursAndWords) {
    ParticleConfig config;
    std::string error;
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
        config.life = 7;
        std::string error;
        EXPECT_FALSE(ParticleConfig::parse(text, "", config, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_FLOAT_EQ(config.life, 7) << "a failed parse leaves the config alone";
    }
}

TEST(ParticleConfig, MissingFileGivesTheDefaultFountain) {
    ParticleConfig config = ParticleConfig::load("plists/no-such-effect.plist");
    EXPECT_EQ(config.maxParticles, ParticleConfig().maxParticles);
}

TEST(ParticleEmitter, EmitsAtTheRateAndStopsAfterItsDuration) {
    srand48(7);
    ParticleConfig config;
    config.maxParticles = 1000;
    config.emissionRate = 60;
    config.life = 10;
    config.duration = 0.5f;
    ParticleEmitter emitter(config);
    for (int frame = 0; frame < 30; ++frame) emitter.update(1.f / 60, Vec2());
    EXPECT_NEAR(emitter.getParticleCount(), 30, 1);
    EXPECT_FALSE(emitter.isActive());
    for (int frame = 0; frame < 60; ++frame) emitter.update(1.f / 60, Vec2());
    EXPECT_NEAR(emitter.getParticleCount(), 30, 1) << "no emission after the duration";
    EXPECT_FALSE(emitter.isFinished());
    emitter.update(10, Vec2());
    EXPECT_TRUE(emitter.isFinished());
}

TEST(ParticleEmitter, NeverHoldsMoreThanItsMaximum) {
    ParticleConfig config;
    config.maxParticles = 5;
    config.emissionRate = 1000;
    ParticleEmitter emitter(config);
    for (int frame = 0; frame < 10; ++frame) emitter.update(1.f / 60, Vec2());
    EXPECT_EQ(emitter.getParticleCount(), 5);
}

TEST(ParticleEmitter, ParticlesMoveWithSpeedAndGravityAndChangeSizeAndColour) {
    ParticleConfig config;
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
    emitter.stop();
    for (int i = 0; i < 100; ++i) emitter.update(0.01f, Vec2(10, 10));
    ASSERT_EQ(emitter.getParticleCount(), 1);
    const auto& p = emitter.particles()[0];
    EXPECT_NEAR(p.position.x, 110, 2);
    EXPECT_LT(p.position.y, 10);
    EXPECT_NEAR(p.size, 10, 0.5);
    EXPECT_NEAR(p.color.a, 0.5, 0.02);
}

TEST(ParticleEmitter, ResetStartsOver) {
    ParticleConfig config;
    config.duration = 0.1f;
    ParticleEmitter emitter(config);
    emitter.update(0.2f, Vec2());
    EXPECT_FALSE(emitter.isActive());
    emitter.reset();
    EXPECT_TRUE(emitter.isActive());
    EXPECT_EQ(emitter.getParticleCount(), 0);
}
