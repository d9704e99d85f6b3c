/*
 * Plays generated WAV tones through the shared audio engine and checks what it returns, caches,
 * counts and reports. Each fixture test points the file search at its own temporary folder, starts
 * the engine, and ends it before the old search paths return. Sounds are asked for by relative
 * path, and a missing file may be found under another audio extension. The last two tests use no
 * fixture: one checks the placement arithmetic alone, the other calls the engine after it has
 * ended.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>

#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/TemporaryDirectory.h"

namespace {

// Writes the lowest byte first, whatever the byte order of the machine: 22050 is 0x5622, so four
// bytes come out as 22 56 00 00.
void appendLittleEndian(std::string& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += char((value >> (8 * i)) & 0xFF);
}

// A short 16-bit mono PCM tone as a WAV file.
std::string toneWav(double seconds) {
    // Two bytes per sample. For 0.05 s, 1102.5 samples are cut to 1102, which makes 2204 data
    // bytes.
    const uint32_t rate = 22050, samples = uint32_t(rate * seconds), dataSize = samples * 2;
    std::string wav = "RIFF";
    // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk with its
    // header and 8 for the data chunk's header make 36, and the samples come on top.
    appendLittleEndian(wav, 36 + dataSize, 4);
    wav += "WAVEfmt ";
    // Length of the format chunk's body, the six fields below: 2 + 2 + 4 + 4 + 2 + 2. It has to
    // change if a field is added.
    appendLittleEndian(wav, 16, 4);
    appendLittleEndian(wav, 1, 2);  // PCM
    appendLittleEndian(wav, 1, 2);  // mono
    appendLittleEndian(wav, rate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample; all three follow from
    // 16-bit mono and must agree.
    appendLittleEndian(wav, rate * 2, 4);
    appendLittleEndian(wav, 2, 2);
    appendLittleEndian(wav, 16, 2);
    wav += "data";
    appendLittleEndian(wav, dataSize, 4);
    // Going through int16_t keeps a negative sample's two's complement in the low 16 bits, so -1
    // is written as FF FF. The peak of 8000 stays well inside the 16-bit range.
    for (uint32_t i = 0; i < samples; ++i)
        appendLittleEndian(wav, uint32_t(int16_t(8000 * std::sin(i * 0.1))) & 0xFFFF, 2);
    return wav;
}

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPaths_ = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths({resources.path()});
        // A fatal failure here makes googletest skip the test body, while TearDown still runs and
        // puts the search paths back.
        ASSERT_TRUE(audio->initialise(false));
    }
    void TearDown() override {
        audio->end();
        FileUtils::getInstance()->setSearchPaths(savedPaths_);
    }

    AudioEngine* audio = AudioEngine::getInstance();
    TemporaryDirectory resources;
    std::vector<std::string> savedPaths_;
};

}  // namespace

TEST_F(AudioEngineTest, PositionalSoundIsDecodedOnceAndKeptByPath) {
    resources.write("audio/zombie_hit1.wav", toneWav(0.05));
    EXPECT_GE(audio->playPositional("audio/zombie_hit1.wav", Vec2(100, 0)), 0);
    EXPECT_EQ(audio->getCachedSoundCount(), 1u);
    // The file is no longer needed: the cached samples play.
    std::filesystem::remove(resources.path() + "audio/zombie_hit1.wav");
    EXPECT_GE(audio->playPositional("audio/zombie_hit1.wav", Vec2(-300, 40)), 0);
    // Effects and positional sounds share one cache under the same path, so this call also plays
    // with the file gone and the count stays at 1.
    EXPECT_GE(audio->playEffect("audio/zombie_hit1.wav"), 0);
    EXPECT_EQ(audio->getCachedSoundCount(), 1u);
}

TEST_F(AudioEngineTest, MissingOrBrokenSoundsPlayNothingQuietly) {
    resources.write("audio/broken.wav", "RIFF but not really a wave file");
    for (const char* path : {"audio/nowhere.mp3", "audio/broken.wav", "0", ""}) {
        EXPECT_EQ(audio->playPositional(path, Vec2(0, 0)), -1) << path;
        EXPECT_EQ(audio->playEffect(path), -1) << path;
        EXPECT_FALSE(audio->preloadSound(path)) << path;
    }
    audio->playBackgroundMusic("audio/nowhere.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Failed loads leave no entry behind, not even for the broken file that does exist.
    EXPECT_EQ(audio->getCachedSoundCount(), 0u);
}

TEST_F(AudioEngineTest, EveryAskForAMissingSoundIsCountedAndBrokenFilesAreNot) {
    resources.write("audio/ui_click.wav", toneWav(0.05));
    resources.write("audio/broken.wav", "RIFF but not really a wave file");
    // The engine is shared by the tests in this program, so its counter may already stand above
    // zero; only the growth is compared.
    const int before = audio->getMissingSoundCount();
    // Capturing starts before the first request, so a message about the swapped extension or the
    // broken file would also fail the exact comparison below.
    testing::internal::CaptureStderr();
    audio->playEffect("audio/ui_click.mp3");    // found as .wav
    audio->playEffect("audio/broken.wav");      // there, but not a sound
    audio->playEffect("audio/never_made.mp3");
    audio->playPositional("audio/never_made.mp3", Vec2(10, 0));
    audio->preloadSound("audio/never_made.mp3");
    audio->playBackgroundMusic("audio/no_music.mp3", true);
    const std::string reported = testing::internal::GetCapturedStderr();
    // Three requests for never_made.mp3, one each by effect, position and preload, plus one for
    // the music.
    EXPECT_EQ(audio->getMissingSoundCount() - before, 4);
    // Each missing name once, however often it is asked for.
    EXPECT_EQ(reported, "missing sound: audio/never_made.mp3\nmissing sound: audio/no_music.mp3\n");
}

TEST_F(AudioEngineTest, AskedMp3IsFoundUnderAnotherAudioExtension) {
    resources.write("audio/ui_click.wav", toneWav(0.05));
    // Empty files will do here, because resolving a path looks at which files exist and not at
    // what they hold. Only ui_click.wav is a real tone, since it is played at the end.
    resources.write("audio/Star.ogg", "");
    resources.write("audio/Star.wav", "");
    resources.write("audio/both.mp3", "");
    resources.write("audio/both.wav", "");
    const std::pair<const char*, const char*> cases[] = {
        {"audio/ui_click.mp3", "audio/ui_click.wav"},
        {"audio/Star.mp3", "audio/Star.ogg"},   // .ogg is tried before .wav
        {"audio/both.mp3", "audio/both.mp3"},   // the asked file wins when it is there
        {"audio/both.wav", "audio/both.wav"},
        {"audio/ui_click.txt", ""},              // only audio extensions are swapped
        {"audio/ui_click", ""},
        {"audio/none.mp3", ""},
    };
    for (const auto& [asked, found] : cases) EXPECT_EQ(AudioEngine::resolveSoundPath(asked), found) << asked;
    EXPECT_GE(audio->playEffect("audio/ui_click.mp3"), 0);
}

TEST_F(AudioEngineTest, AllChannelsBusyTheOldestSoundGivesWay) {
    resources.write("audio/shot.wav", toneWav(2.0));
    // Each tone lasts 2 s, far longer than this loop takes, so the first is still sounding when
    // the last channel fills and the next request finds none free.
    for (int i = 0; i < AudioEngine::channelCount; ++i) ASSERT_GE(audio->playEffect("audio/shot.wav"), 0);
    int channel = audio->playPositional("audio/shot.wav", Vec2(10, 10));
    EXPECT_GE(channel, 0);
    EXPECT_LT(channel, AudioEngine::channelCount);
}

TEST_F(AudioEngineTest, BackgroundMusicPlaysPausesResumesAndStops) {
    resources.write("audio/background_menu.wav", toneWav(1.0));
    audio->setBackgroundMusicVolume(0.5f);
    // Only the .wav was written, so music goes through the same extension swap as effects.
    audio->playBackgroundMusic("audio/background_menu.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Paused music counts as not playing, though it can still be resumed.
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // The volume was set before any music played and must outlast both the pause and the stop.
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.5f);
}

TEST(AudioPlacement, FurtherIsQuieterAndSidesArePanned) {
    AudioEngine::Placement atHero = AudioEngine::placementFor(Vec2(0, 0));
    AudioEngine::Placement near = AudioEngine::placementFor(Vec2(200, 0));
    AudioEngine::Placement right = AudioEngine::placementFor(Vec2(500, 0));
    AudioEngine::Placement left = AudioEngine::placementFor(Vec2(-500, 0));
    AudioEngine::Placement above = AudioEngine::placementFor(Vec2(0, 500));

    EXPECT_EQ(atHero.distance, 0);
    EXPECT_EQ(atHero.angle, 0);
    EXPECT_EQ(near.distance, 0);  // within one distance unit: full volume
    EXPECT_GT(right.distance, near.distance);
    EXPECT_NEAR(right.distance, 128, 2);  // two units away: half the volume
    // Angles are degrees clockwise from straight ahead: a sound on the right comes out just under
    // 90, its mirror image on the left just over 270. The bounds would catch swapped sides.
    EXPECT_GT(right.angle, 80);
    EXPECT_LE(right.angle, 90);
    EXPECT_GE(left.angle, 270);
    EXPECT_LT(left.angle, 280);
    EXPECT_EQ(left.distance, right.distance);
    EXPECT_EQ(above.angle, 0);  // straight up the map is not panned
    EXPECT_EQ(above.distance, right.distance);
}

TEST(AudioEngineWithoutMixer, EveryCallIsAQuietNoOp) {
    AudioEngine* audio = AudioEngine::getInstance();
    // After a fixture test the engine has already ended, so a second end() in a row must be
    // harmless too.
    audio->end();
    EXPECT_EQ(audio->playEffect("audio/ui_click.mp3"), -1);
    EXPECT_EQ(audio->playPositional("audio/ui_click.mp3", Vec2(1, 1)), -1);
    audio->playBackgroundMusic("audio/background_menu.mp3", true);
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}
