// The generated art and sound in the built resource tree: every name the battle asks for is there,
// atlases load through the real sprite-frame cache, and the generator writes the same files every run.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/ParticleConfig.h"
#include "engine/Ref.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TemporaryDirectory.h"
#include "engine/TextureCache.h"

namespace {

namespace fs = std::filesystem;

// Ends in a slash so that names relative to the resource tree can be appended as they are.
const std::string kRes = std::string(HORDEFIRE_TEST_RES_DIR) + "/";

// Returns the raw bytes. Binary mode keeps them unchanged, which the WAV size check needs. A file
// that cannot be opened gives an empty string and no error, so callers that depend on the content
// must check for that themselves.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool exists(const std::string& relative) { return fs::exists(kRes + relative); }

// Sounds are asked for as .mp3 and found as .wav.
std::string soundFile(const std::string& asked) {
    // Cuts at the last dot: "zombie_hit1.mp3" becomes "zombie_hit1.wav". If there is no dot, rfind
    // gives npos, the whole name is kept and ".wav" is appended.
    std::string base = asked.substr(0, asked.rfind('.'));
    return base + ".wav";
}

// The pattern must hold exactly one int conversion. "zombie_walk%04d.png" with 7 gives
// "zombie_walk0007.png"; a digit before the percent sign belongs to the name, so
// "vampire_attack3%04d.png" with 0 gives "vampire_attack30000.png".
std::string format(const char* pattern, int counter) {
    char buf[128];
    // snprintf stops at the buffer's size and still terminates the text, so a result of 128
    // characters or more would be cut short rather than overrun.
    std::snprintf(buf, sizeof buf, pattern, counter);
    return buf;
}

// One run of numbered frames, with counters from first to first + count - 1. The grenade row {5,
// 22} means grenade005.png to grenade026.png, and it also claims that grenade027.png does not
// exist.
struct Animation {
    // Name of the atlas under plists, without its extension; loadSheet adds both.
    const char* sheet;
    const char* pattern;
    int first, count;
};

// Frame names, counters and counts the battle code builds its animations from.
const Animation kAnimations[] = {
    {"zombie", "zombie_walk%04d.png", 0, 31},        {"zombie", "zombie_attack%04d.png", 0, 26},
    {"zombie", "zombie_run%04d.png", 0, 25},         {"zombie", "zombie_2clawsAttack%04d.png", 0, 26},
    {"zombie", "zombie_roar%04d.png", 0, 65},        {"zombie", "zombie_runAttack%04d.png", 0, 25},
    {"ogre", "ogre_walk%04d.png", 0, 31},            {"ogre", "ogre_attack%04d.png", 0, 51},
    {"ogre", "ogre_roar%04d.png", 0, 76},            {"troll", "troll_walk%04d.png", 0, 31},
    {"troll", "troll_run%04d.png", 0, 25},           {"troll", "troll_attack%04d.png", 0, 46},
    {"ring", "ring(%d).png", 0, 4},                  {"vampire", "vampire_walk%04d.png", 0, 31},
    {"vampire", "vampire_attack3%04d.png", 0, 31},   {"vampire", "vampire_run%04d.png", 0, 26},
    {"vampire", "vampire_jumpAttack%04d.png", 0, 36}, {"worm1", "worm1(%d).png", 1, 16},
    {"worm2", "worm2(%d).png", 1, 16},               {"worm_egg", "worm1egg(%d).png", 1, 5},
    {"worm_egg", "worm2egg(%d).png", 1, 10},         {"zombie_spawn", "zombie_spawn(%d).png", 1, 10},
    {"golem", "golem_walk%04d.png", 0, 31},          {"golem", "golem_throwAttack%04d.png", 0, 49},
    {"golem", "golem_roar%04d.png", 0, 65},          {"werewolf", "werewolf_walk%04d.png", 0, 31},
    {"werewolf", "werewolf_walkAttack%04d.png", 0, 31}, {"werewolf", "werewolf_jumpAttack%04d.png", 0, 46},
    {"werewolf", "werewolf_roar%04d.png", 0, 61},    {"wyvern", "wyvern_walk%04d.png", 0, 31},
    {"wyvern", "wyvern_FireAttack%04d.png", 0, 26},  {"wyvern", "wyvern_spreadAttack%04d.png", 0, 74},
    {"zombie_death", "zombie_death%04d.png", 0, 46}, {"ogre_death", "ogre_death%04d.png", 0, 66},
    {"troll_death", "troll_death%04d.png", 0, 51},   {"wyvern_death", "wyvern_death%04d.png", 0, 43},
    {"werewolf_death", "werewolf_death%04d.png", 0, 56}, {"vampire_death", "vampire_death%04d.png", 0, 56},
    {"ice_death", "Eff_Ice%02d.png", 1, 8},          {"hit", "jizhongxiaoguo%d.png", 1, 4},
    {"hit", "grenade%03d.png", 5, 22},               {"hit", "bomb1(%d).png", 1, 16},
    {"prints", "print(%d).png", 1, 6},               {"stun", "stun%03d.png", 1, 16},
    {"stun", "ringanim%03d.png", 1, 11},             {"goo", "goo%03d.png", 1, 30},
    {"bullet", "rpg(%d).png", 1, 4},
};

// A single frame looked up by its exact name, for pictures that have no counter.
struct Still {
    const char* sheet;
    const char* frame;
};

// The sheets "common" and "guideMap" appear here and not among the animations, so the frame test
// first loads them when it reaches this table.
const Still kStills[] = {
    {"common", "heroBody2.png"},       {"common", "GameUI_Player_Hp_Bg.png"}, {"common", "GameUI_Player_Hp02.png"},
    {"common", "Eff_Shield.png"},      {"common", "Prop_Around.png"},          {"common", "Prop_Hp.png"},
    {"common", "Prop_Ice.png"},        {"common", "Prop_Nuclear.png"},         {"common", "Prop_Shield.png"},
    {"common", "Prop_Speed.png"},      {"common", "Prop_Vrille.png"},          {"common", "Prop_Time.png"},
    {"common", "Prop_Gold.png"},       {"common", "joystick_bg.png"},          {"common", "joystick.png"},
    {"common", "autoShoot.png"},       {"hit", "tCrit.png"},                   {"hit", "tCrit_en.png"},
    {"stun", "golem_rock.png"},        {"bullet", "laser-S.png"},              {"bullet", "laser-Red.png"},
    {"bullet", "flashLine.png"},       {"guideMap", "guideMap.png"},           {"guideMap", "guidePlayer.png"},
    {"guideMap", "guideEnemy.png"},    {"guideMap", "guideEnemySpawner.png"},  {"ice_death", "zombie_walk_ice.png"},
    {"ice_death", "worm_ice.png"},     {"ice_death", "worm2_ice.png"},         {"ice_death", "vampire_run_ice.png"},
    {"ice_death", "ogre_walk_ice.png"}, {"ice_death", "zombie_spawn_ice.png"}, {"ice_death", "worm1egg_ice.png"},
    {"ice_death", "worm2egg_ice.png"}, {"ice_death", "troll_walk_ice.png"},    {"ice_death", "werewolf_jumpAttack_ice.png"},
    {"ice_death", "golem_walk_ice.png"}, {"ice_death", "wyvern_walk_ice.png"},
};

// Sounds of the battle and the menus, as the game names them.
const char* const kSounds[] = {
    "background_menu.mp3", "background_action1.mp3", "win.mp3", "lose.mp3", "Star.mp3", "ui_click.mp3",
    "ui_buyNormal.mp3", "open_box.mp3", "sfx_slotRunning.mp3", "sfx_slotStop.mp3", "player_getHurtHard1.mp3",
    "player_getHurtHard2.mp3", "player_getHurtSoft1.mp3", "player_getHurtSoft2.mp3", "player_getHurtSoft3.mp3",
    "player_hitAcid.mp3", "player_death1.mp3", "player_death2.mp3", "player_healMedkit.mp3",
    "player_throw_grenade.mp3", "explode_grenade3.mp3", "player_get_coin.mp3", "player_pickupCash.mp3",
    "drop_item.mp3", "zombie_hit1.mp3", "zombie_hit4.mp3", "zombie_die1.mp3", "zombie_die3.mp3",
    "attack_zombie_swipe1.mp3", "attack_zombie_swipe3.mp3", "attack_vampire_swipe.mp3", "attack_hitground.mp3",
    "attack_spitter1.mp3", "attack_spitter2.mp3", "attack_bossBileLord.mp3", "attack_bossBurningDead1.mp3",
    "spawn_zombie1.mp3", "spawn_zombie4.mp3", "spawn_runner1.mp3", "spawn_runner2.mp3", "spawn_vampire.mp3",
    "spawn_bossBileLord.mp3", "spawn_bossBurningDead.mp3",
};

// Points the process-wide file lookup at the built tree for the length of one test and puts it
// back afterwards. Tests load the sheets they need through loadSheet and then query the shared
// frame cache by frame name.
class GeneratedArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPaths_ = FileUtils::getInstance()->getSearchPaths();
        // With the built tree as the sole search path, a file of the same name elsewhere cannot
        // satisfy a test.
        FileUtils::getInstance()->setSearchPaths({kRes});
    }
    void TearDown() override {
        // The cache outlives the test. A frame left behind would be found by a later test that
        // never loaded its sheet, and would break the checks that a frame is absent.
        cache->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        // These tests run no main loop, so objects waiting in the autorelease pool are let go by
        // hand.
        AutoreleasePool::getInstance()->clear();
        FileUtils::getInstance()->setSearchPaths(savedPaths_);
    }
    // The path is resolved through the search paths, so this works after SetUp has run. Callers
    // assert the result, because without the sheet every later lookup in it would fail with a
    // misleading message.
    bool loadSheet(const std::string& sheet) { return cache->addSpriteFramesWithFile("plists/" + sheet + ".plist"); }

    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    std::vector<std::string> savedPaths_;
};

// Rows of a table under res/data, as attribute maps.
std::vector<std::vector<std::pair<std::string, std::string>>> tableRows(const std::string& file) {
    // Stays empty when the file is missing, malformed or has no root element. The caller gets no
    // error, so a loop over the result would then check nothing.
    std::vector<std::vector<std::pair<std::string, std::string>>> rows;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile((kRes + "data/" + file).c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) return rows;
    // Takes the direct children of the root whatever their element name, so one reader serves
    // guns, items, levels and enemies.
    for (auto* e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) {
        rows.emplace_back();
        // Names and values are copied into strings because the character pointers belong to the
        // document, which is destroyed on return.
        for (auto* a = e->FirstAttribute(); a; a = a->Next()) rows.back().emplace_back(a->Name(), a->Value());
    }
    return rows;
}

// Linear search that returns the first match. An absent attribute and one with an empty value both
// give an empty string, so callers cannot tell them apart.
std::string field(const std::vector<std::pair<std::string, std::string>>& row, const std::string& name) {
    for (const auto& [key, value] : row)
        if (key == name) return value;
    return "";
}

}  // namespace

TEST_F(GeneratedArtTest, EveryAnimationFrameIsInItsSheet) {
    // Sheets already loaded. Both loops share this set, so a sheet used by several rows, such as
    // "zombie", is loaded once, at its first use.
    std::set<std::string> loaded;
    for (const auto& a : kAnimations) {
        // insert reports true in second when the name was not there yet, which makes this both the
        // test and the record.
        if (loaded.insert(a.sheet).second) {
            ASSERT_TRUE(loadSheet(a.sheet)) << a.sheet;
        }
        // For "worm1(%d).png" with first 1 and count 16 this asks for counters 1 to 16; the check
        // after the loop then requires that 17 is missing.
        for (int i = 0; i < a.count; ++i) {
            std::string name = format(a.pattern, a.first + i);
            EXPECT_TRUE(cache->hasSpriteFrame(name)) << name << " in " << a.sheet;
        }
        // One past the last counter is not drawn: counts are exact.
        EXPECT_FALSE(cache->hasSpriteFrame(format(a.pattern, a.first + a.count))) << a.pattern;
    }
    for (const auto& still : kStills) {
        if (loaded.insert(still.sheet).second) {
            ASSERT_TRUE(loadSheet(still.sheet)) << still.sheet;
        }
        EXPECT_TRUE(cache->hasSpriteFrame(still.frame)) << still.frame;
    }
}

// The three sheets loaded here hold the frames queried below: the hero and the beam line come from
// "common" and "bullet", the corpse frame from "zombie_death".
TEST_F(GeneratedArtTest, AnchoredFramesCarryTheirAnchor) {
    ASSERT_TRUE(loadSheet("common"));
    ASSERT_TRUE(loadSheet("bullet"));
    ASSERT_TRUE(loadSheet("zombie_death"));
    EXPECT_FLOAT_EQ(cache->getSpriteFrameByName("heroBody2.png")->getAnchorHint().x, 0.45f);
    EXPECT_FLOAT_EQ(cache->getSpriteFrameByName("heroBody2.png")->getAnchorHint().y, 0.3f);
    EXPECT_FLOAT_EQ(cache->getSpriteFrameByName("flashLine.png")->getAnchorHint().y, 0.0f);
    EXPECT_FLOAT_EQ(cache->getSpriteFrameByName("zombie_death0000.png")->getAnchorHint().y, 0.75f);
    // The beam's reach is its image height.
    EXPECT_GE(cache->getSpriteFrameByName("flashLine.png")->getOriginalSize().height, 350);
}

TEST_F(GeneratedArtTest, EverySheetAndImageTheTablesNameExists) {
    auto guns = tableRows("Guns.xml");
    // Without this an unreadable gun table would give no rows and the loop below would pass
    // without checking anything.
    ASSERT_FALSE(guns.empty());
    for (const auto& gun : guns) {
        EXPECT_TRUE(exists(field(gun, "icon"))) << field(gun, "icon");
        for (const char* key : {"fireAudio", "changeClipAudio"}) {
            std::string sound = field(gun, key);
            // An empty value or "0" means the gun names no sound for that action, so there is no
            // file to look for.
            if (!sound.empty() && sound != "0") {
                EXPECT_TRUE(exists("audio/" + soundFile(sound))) << sound;
            }
        }
    }
    for (const auto& item : tableRows("Items.xml")) EXPECT_TRUE(exists(field(item, "icon"))) << field(item, "icon");
    for (const auto& level : tableRows("Levels.xml"))
        EXPECT_TRUE(exists("maps/" + field(level, "mapTextureName"))) << field(level, "mapTextureName");
    // Both attributes hold bare sheet names. An atlas needs its frame list and its image, so the
    // pair is checked together.
    for (const auto& enemy : tableRows("Enemys.xml")) {
        for (const char* key : {"batchNodeName", "deathBatchNodeName"}) {
            std::string sheet = field(enemy, key);
            EXPECT_TRUE(exists("plists/" + sheet + ".plist") && exists("plists/" + sheet + ".png")) << sheet;
        }
    }
    // Checked by its fixed name, whether or not the level table mentions it.
    EXPECT_TRUE(exists("maps/map6.png"));
}

TEST_F(GeneratedArtTest, FixedImagesParticlesAndSoundsExist) {
    for (const char* image : {"ui2/bulletYellow.png", "ui2/bulletBlue.png", "ui2/bulletGreen.png", "ui2/bulletFire.png",
                              "ui2/GameUI_Enemy_Hp_Bg.png", "ui2/GameUI_Enemy_Hp.png", "joystick_bg.png", "joystick.png",
                              "autoShoot.png"})
        EXPECT_TRUE(exists(image)) << image;
    for (const char* particle : {"appear", "fire", "fireGun", "iceGun", "fire2"}) {
        std::string base = std::string("plists/") + particle;
        EXPECT_TRUE(exists(base + ".plist") && exists(base + ".png")) << particle;
        tinyxml2::XMLDocument doc;
        // Here the definition just has to be well-formed XML; its values are examined in the
        // particle test below.
        EXPECT_EQ(doc.LoadFile((kRes + base + ".plist").c_str()), tinyxml2::XML_SUCCESS) << particle;
    }
    for (int season = 1; season <= 6; ++season) EXPECT_TRUE(exists("maps/floor_" + std::to_string(season) + ".png"));
    for (const char* sound : kSounds) EXPECT_TRUE(exists("audio/" + soundFile(sound))) << sound;
}

TEST_F(GeneratedArtTest, ParticleFilesParseAndTheJetsReachAsFarAsTheGuns) {
    // What is expected of one particle file; jet marks the effects whose reach is measured.
    struct Case {
        const char* name;
        bool jet;
        // Fire the hero must see on any floor blends normally; glows on dark ground add up.
        bool additive;
    };
    const Case cases[] = {{"appear", false, false}, {"fire", false, false}, {"fireGun", true, false},
                          {"iceGun", true, true}, {"fire2", false, true}};
    for (const auto& c : cases) {
        std::string path = std::string("plists/") + c.name + ".plist";
        ParticleConfig config;
        std::string error;
        // The second argument is the directory of the definition; the resulting texture path is
        // then looked up relative to the resource tree. Parsing is asserted because the checks
        // below would otherwise read a config that was never filled.
        ASSERT_TRUE(ParticleConfig::parse(readFile(kRes + path), "plists/", config, error)) << c.name << ": " << error;
        EXPECT_TRUE(exists(config.texturePath)) << config.texturePath;
        // Room for every particle alive at the busiest moment (a burst emits only for its duration).
        float longest = config.life + config.lifeVariance;
        // A positive duration marks a burst. With life 1.0, variance 0.5 and duration 0.2,
        // emission lasts 0.2 s, so a rate of 100 needs 20 slots and not 150. Other effects keep
        // the full 1.5 s.
        if (config.duration > 0) longest = std::min(longest, config.duration);
        EXPECT_GE(config.maxParticles, config.effectiveEmissionRate() * longest) << c.name;
        if (c.jet) {
            // Speed times life is the distance a particle covers at constant speed. Anything from
            // 320 to 380 is accepted.
            EXPECT_NEAR(config.speed * config.life, 350.0f, 30.0f) << c.name;
        }
        EXPECT_EQ(config.additive, c.additive) << c.name;
    }
    ParticleConfig burst;
    std::string error;
    // Parsed again because the configs in the loop above are gone once their pass ends.
    ASSERT_TRUE(ParticleConfig::parse(readFile(kRes + "plists/appear.plist"), "plists/", burst, error));
    EXPECT_GT(burst.duration, 0.0f);   // a burst ends, and the system removes itself
}

TEST_F(GeneratedArtTest, GoldDigitsAreTwelveCellsFortyHigh) {
    Texture2D* digits = TextureCache::getInstance()->addImage("ui2/GameUI_Gold_Num01.png");
    ASSERT_NE(digits, nullptr);
    // Twelve cells of 12 pixels each, 144 pixels in all.
    EXPECT_EQ(digits->getPixelsWide(), 12 * 12);
    EXPECT_EQ(digits->getContentSize().height, 40);
}

TEST_F(GeneratedArtTest, SoundsArePlainMonoPcm) {
    for (const char* sound : {"audio/ui_click.wav", "audio/explode_grenade3.wav", "audio/background_action1.wav"}) {
        std::string bytes = readFile(kRes + sound);
        // 44 bytes is the plain WAV header: 12 for RIFF and WAVE, 24 for the format chunk and 8
        // for the data chunk's head. It must be asserted before the fixed offsets below are read,
        // as the helpers do no bounds check.
        ASSERT_GT(bytes.size(), 44u) << sound;
        // WAV numbers are little-endian. The bytes 0x22 0x56 give 0x5622, which is 22050. The
        // casts to unsigned char matter: where char is signed, a byte of 0x80 or more would turn
        // negative and fill the upper bits.
        auto u16 = [&](size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8); };
        auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
        EXPECT_EQ(bytes.substr(0, 4), "RIFF") << sound;
        // "WAVE" directly followed by "fmt " means the format chunk comes first, which is what
        // makes the offsets 20, 22 and 34 valid.
        EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ") << sound;
        EXPECT_EQ(u16(20), 1u) << sound;       // PCM
        EXPECT_EQ(u16(22), 1u) << sound;       // mono
        EXPECT_EQ(u16(34), 16u) << sound;      // 16-bit
        // The data length must equal all that follows the header, so neither a truncated file nor
        // one with extra chunks at the end passes.
        EXPECT_EQ(u32(40), bytes.size() - 44) << sound;
    }
    // The battle loop: long enough not to tire, short enough to stay small.
    std::string loop = readFile(kRes + "audio/background_action1.wav");
    // Two bytes per mono sample at 22050 samples a second, a rate assumed here and not read from
    // the header. 30 s is thus 1,323,000 bytes of samples. The subtraction cannot wrap below zero,
    // because the loop above has already asserted that this file exceeds 44 bytes.
    double seconds = (loop.size() - 44) / 2.0 / 22050.0;
    EXPECT_GE(seconds, 30.0);
    EXPECT_LE(seconds, 60.0);
}

TEST_F(GeneratedArtTest, FloorTilesHaveNoSeam) {
    for (const char* floor : {"maps/floor_1.png", "maps/floor_2.png", "maps/floor_3.png", "maps/floor_4.png", "maps/floor_5.png",
                              "maps/floor_6.png", "maps/floor_td.png"}) {
        SDL_Surface* loaded = IMG_Load((kRes + floor).c_str());
        ASSERT_NE(loaded, nullptr) << floor;
        // Converting to RGBA32 fixes the layout at four bytes per pixel in the order red, green,
        // blue, alpha, whatever the PNG held; the pixel reader below relies on it.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        // Freed before the check on the converted surface, so a failed conversion does not leak
        // the loaded one.
        SDL_FreeSurface(loaded);
        ASSERT_NE(s, nullptr);
        // Rows are stepped by pitch, the row length in bytes, which may be more than four times
        // the width because of padding.
        auto at = [&](int x, int y, int k) { return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + k]; };
        // Steps across the wraps (last column to first, last row to first) against ordinary steps inside.
        double seamX = 0, insideX = 0, seamY = 0, insideY = 0;
        // The index i is a row for the X sums and a column for the Y sums, so a tile must be at
        // least as wide as it is high. Alpha is left out: k covers the three colour channels.
        for (int i = 0; i < s->h; ++i)
            for (int k = 0; k < 3; ++k) {
                seamX += std::abs(at(s->w - 1, i, k) - at(0, i, k));
                seamY += std::abs(at(i, s->h - 1, k) - at(i, 0, k));
                // Samples seven inner cuts at the eighths. In a tile 512 wide these compare
                // columns 63 and 64, 127 and 128, up to 447 and 448. Dividing by 7 gives their
                // mean, which can be compared with the single cut at the wrap.
                for (int j = 1; j < 8; ++j) {
                    insideX += std::abs(at(j * s->w / 8, i, k) - at(j * s->w / 8 - 1, i, k)) / 7.0;
                    insideY += std::abs(at(i, j * s->h / 8, k) - at(i, j * s->h / 8 - 1, k)) / 7.0;
                }
            }
        // The wrap may be up to 30 % rougher than an average inner step. The comparison is strict,
        // so a tile of one flat colour fails, since 0 is not less than 0.
        EXPECT_LT(seamX, insideX * 1.3) << floor;
        EXPECT_LT(seamY, insideY * 1.3) << floor;
        SDL_FreeSurface(s);
    }
}

TEST_F(GeneratedArtTest, ManifestNamesOnlyWhatWasWritten) {
    std::string manifest = readFile(kRes + "art-manifest.txt");
    ASSERT_FALSE(manifest.empty());
    for (const auto& entry : fs::directory_iterator(kRes + "plists")) {
        // Particle definitions live beside the atlases; only atlases have frames.
        bool atlas = entry.path().extension() == ".plist" && readFile(entry.path().string()).find("<key>frames</key>") != std::string::npos;
        if (atlas) cache->addSpriteFramesWithFile("plists/" + entry.path().filename().string());
    }
    cache->addSpriteFramesWithFile("ui/ui0.plist");  // the menu atlas
    size_t start = 0, checked = 0;
    while (start < manifest.size()) {
        size_t end = manifest.find('\n', start);
        // On a last line without a newline, end is npos and substr takes the rest; the next
        // statement then moves start to the end and stops the loop. "a\nb" gives "a" with start 2,
        // then "b" with start 3.
        std::string name = manifest.substr(start, end - start);
        start = end == std::string::npos ? manifest.size() : end + 1;
        if (name.empty()) continue;
        ++checked;
        // A manifest line is either a file path in the tree or the name of a frame inside an
        // atlas, which is why the atlases are loaded first.
        EXPECT_TRUE(exists(name) || cache->hasSpriteFrame(name)) << name;
    }
    // Keeps a manifest that was cut short from passing on the few names it still holds.
    EXPECT_GT(checked, 1000u);
}

TEST(ArtGeneratorTest, WritesTheSameFilesEveryRun) {
    // The generator is located relative to the game binary in the build tree; where it was not
    // built the test is skipped, not failed.
    fs::path generator = fs::path(HORDEFIRE_BINARY).parent_path() / "tools" / "artgen" / "artgen";
    if (!fs::exists(generator)) GTEST_SKIP() << "no generator at " << generator;
    // Two separate directories, so that the second run cannot find or reuse output of the first.
    TemporaryDirectory first, second;
    for (const auto* dir : {&first, &second}) {
        for (const char* family : {"hero", "sounds"}) {
            std::string command = generator.string() + " --only " + family + " --out " + dir->path() + " > /dev/null";
            ASSERT_EQ(std::system(command.c_str()), 0);
        }
    }
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(first.path())) {
        if (!entry.is_regular_file()) continue;
        // The path below the first directory names the counterpart file in the second.
        std::string relative = fs::relative(entry.path(), first.path()).string();
        EXPECT_EQ(first.read(relative), second.read(relative)) << relative;
        ++files;
    }
    // Without a minimum, a generator that wrote nothing would pass, as there would be no files to
    // compare.
    EXPECT_GT(files, 2u);
}

TEST(ArtGeneratorTest, RefusesBadArguments) {
    fs::path generator = fs::path(HORDEFIRE_BINARY).parent_path() / "tools" / "artgen" / "artgen";
    if (!fs::exists(generator)) GTEST_SKIP() << "no generator at " << generator;
    TemporaryDirectory out;
    // In order: no arguments at all, an option without its value, an unknown option, and a good
    // output directory with an unknown family.
    const std::vector<std::string> badArguments = {"", "--out", "--bogus x", "--out " + out.path() + " --only nothing"};
    for (const auto& args : badArguments) {
        int status = std::system((generator.string() + " " + args + " 2> /dev/null").c_str());
        EXPECT_NE(status, 0) << args;
    }
}

TEST(ArtGeneratorTest, DrawsWhatTheTablesNameAndFallsBackOnABrokenTable) {
    fs::path generator = fs::path(HORDEFIRE_BINARY).parent_path() / "tools" / "artgen" / "artgen";
    if (!fs::exists(generator)) GTEST_SKIP() << "no generator at " << generator;
    TemporaryDirectory data, out;
    // The names occur nowhere else in this test's input, so finding their files proves that the
    // table was read. The "0" for the clip sound again means none.
    data.write("Guns.xml", "<Guns><Gun id=\"42\" icon=\"icon_test_shotgun.png\" fireAudio=\"boom_test.mp3\" "
                           "changeClipAudio=\"0\"/></Guns>");
    // The quote and the element are never closed, so the table cannot be parsed.
    data.write("Items.xml", "<Items><Item id=\"1\" icon=\"this is not closed");
    std::string run = generator.string() + " --data " + data.path() + " --out " + out.path();
    // The exit status must still be 0: a broken table is not fatal. Error output goes to a file in
    // the output directory so that the message can be read back below.
    ASSERT_EQ(std::system((run + " --only ui > /dev/null 2> " + out.path() + "stderr.txt").c_str()), 0);
    // Writes into the same directory as the first run, so the icon checked next must also survive
    // this second run.
    ASSERT_EQ(std::system((run + " --only sounds > /dev/null").c_str()), 0);
    EXPECT_TRUE(out.exists("icon_test_shotgun.png"));
    EXPECT_TRUE(out.exists("audio/boom_test.wav"));
    // The broken item table is reported and the built-in item icons are drawn instead.
    EXPECT_NE(out.read("stderr.txt").find("Items.xml"), std::string::npos);
    // These names cannot come from the item table, whose one icon has another name.
    EXPECT_TRUE(out.exists("Item_Grenade.png"));
    EXPECT_TRUE(out.exists("Item_Medkit.png"));
}
