/*
 * Drives AudioPlayer through its effect, battle-sound and music calls and reads the outcome from
 * the two engines beneath it. The fixture writes small generated sounds into a temporary
 * directory, makes that the sole search path and starts the audio engine before each test. The
 * cached-sound count shows whether a request got as far as loading, and the last FMOD result
 * whether a battle sound was accepted. The player, the engines and the profile are singletons, so
 * SetUp and TearDown have to put the shared state back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "combat/AudioPlayer.h"
#include "combat/FmodAudioEngine.h"
#include "profile/DataCenter.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/TemporaryDirectory.h"
#include "engine/UserDefault.h"

namespace {

// Half a second of 16-bit mono silence-free PCM: enough for the mixer to take it as a sound.
std::string shortWav() {
    // 11025 samples of two bytes each make 22050 bytes of data.
    constexpr uint32_t rate = 22050, samples = rate / 2, dataSize = samples * 2;
    std::string wav;
    // Appends the lowest byte first, as WAV requires: put(4000, 2) writes 0xA0 and then 0x0F.
    auto put = [&wav](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    wav += "RIFF";
    // The RIFF size leaves out the first eight bytes, hence 36 bytes of remaining header plus the
    // data, 22086 here.
    put(36 + dataSize, 4);
    wav += "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
    wav += "data";
    put(dataSize, 4);
    // A square wave with a period of 50 samples, about 441 Hz. 0xF060 is -4000 as a signed 16-bit
    // value, so it swings evenly around zero.
    for (uint32_t i = 0; i < samples; ++i) put((i % 50 < 25) ? 4000 : 0xF060, 2);
    return wav;
}

// The facade on the real engine with the silent mixer, real sound files and the profile's switches.
class AudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils* files = FileUtils::getInstance();
        // Kept for TearDown, because the next test would otherwise inherit a path to a deleted
        // directory.
        savedPaths = files->getSearchPaths();
        files->setSearchPaths({resources.path()});
        files->setWritablePath(saveDir.path());
        // Comes after the writable path is changed, so that the settings are read from the test's
        // own directory.
        UserDefault::getInstance()->reload();
        // The files end in .wav while the tests ask for .mp3, so each successful play also relies
        // on the player finding the .wav.
        for (const char* name : {"audio/fire_pistol.wav", "audio/ui_click.wav", "audio/zombie_die1.wav",
                                 "audio/menu_first.wav", "audio/menu_second.wav", "audio/track_kept.wav",
                                 "audio/track_asked_while_off.wav"}) {
            resources.write(name, shortWav());
        }
        ASSERT_TRUE(audio->initialise(false));
        setSwitches(true, true);
    }

    void TearDown() override {
        // The switches live in the profile singleton, so a test that turned one off must not leave
        // it that way.
        setSwitches(true, true);
        audio->end();
        FileUtils::getInstance()->setSearchPaths(savedPaths);
    }

    static void setSwitches(bool effects, bool music) {
        DataCenter::getInstance()->setEffectEnabled(effects);
        DataCenter::getInstance()->setBackgroundMusicEnabled(music);
    }

    AudioEngine* audio = AudioEngine::getInstance();
    AudioPlayer* player = AudioPlayer::getInstance();
    FmodAudioEngine* fmod = FmodAudioEngine::getInstance();
    TemporaryDirectory resources;
    TemporaryDirectory saveDir;
    std::vector<std::string> savedPaths;
};

}  // namespace

TEST_F(AudioPlayerTest, EffectsSwitchSilencesBothEffectPathsUntilTurnedOnAgain) {
    setSwitches(false, true);
    player->playEffect("audio/ui_click.mp3");
    player->playFmodSound("audio/fire_pistol.mp3");
    player->playFmodSound("audio/zombie_die1.mp3", Vec3(500, 0, 0));
    // An empty cache shows that the switch is consulted before the file is loaded, not just before
    // it is played.
    EXPECT_EQ(audio->getCachedSoundCount(), 0u) << "nothing is even loaded";

    setSwitches(true, true);
    player->playFmodSound("audio/fire_pistol.mp3");
    EXPECT_GE(fmod->getLastResult(), 0);
    player->playFmodSound("audio/zombie_die1.mp3", Vec2(500, 0));
    EXPECT_GE(fmod->getLastResult(), 0);
    player->playEffect("audio/ui_click.mp3");
    // One entry for each of the three different files played since the switch came back on.
    EXPECT_EQ(audio->getCachedSoundCount(), 3u);
}

TEST_F(AudioPlayerTest, MissingSoundsAndTheNoSoundPathPlayNothingQuietly) {
    player->playFmodSound("audio/fire_pistol.mp3");
    // Leaves a known good result behind. Since a failed play sets -1, an unchanged good result
    // after "0" shows that no play was attempted.
    ASSERT_GE(fmod->getLastResult(), 0);
    player->playFmodSound("0");
    EXPECT_GE(fmod->getLastResult(), 0) << "\"0\" never reaches the battle player";
    // Has the right opening bytes but no usable content, so it is found and then fails to load,
    // unlike the missing file.
    resources.write("audio/broken.wav", "RIFF and nothing after it");
    for (const char* unplayable : {"audio/nowhere.mp3", "audio/broken.wav"}) {
        player->playFmodSound(unplayable, Vec3(100, 0, 0));
        EXPECT_EQ(fmod->getLastResult(), -1) << unplayable;
        player->playFmodSound(unplayable);
        EXPECT_EQ(fmod->getLastResult(), -1) << unplayable;
        player->playEffect(unplayable);
    }
    player->playEffect("0");
    player->playEffect("");
    // The pistol sound remains the single entry, so failed loads leave nothing in the cache.
    EXPECT_EQ(audio->getCachedSoundCount(), 1u);
}

TEST_F(AudioPlayerTest, MusicStartsOnceAndOnlyWithTheMusicSwitchOn) {
    setSwitches(true, false);
    // The player outlives each test and may still name an earlier track, so the check compares
    // with this value and not with an empty string.
    const std::string before = player->getCurrentMusic();
    player->playBackgroundMusic("audio/menu_first.mp3", true);
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    EXPECT_EQ(player->getCurrentMusic(), before) << "not remembered either";

    setSwitches(true, true);
    player->playBackgroundMusic("audio/menu_first.mp3", true);
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    EXPECT_EQ(player->getCurrentMusic(), "audio/menu_first.mp3");
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.5f);

    // Asked again while paused: the running track is left as it is, not restarted.
    player->pauseBackgroundMusic();
    // The request names the current track, so it does not even lift the pause; that takes an
    // explicit resume.
    player->playBackgroundMusic("audio/menu_first.mp3", true);
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    player->resumeBackgroundMusic();
    EXPECT_TRUE(player->isBackgroundMusicPlaying());

    player->playBackgroundMusic("audio/menu_second.mp3", false);
    EXPECT_EQ(player->getCurrentMusic(), "audio/menu_second.mp3");
    EXPECT_TRUE(player->isBackgroundMusicPlaying());

    // A stopped track is not running on: asking for it again starts it.
    player->stopBackgroundMusic(true);
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    player->playBackgroundMusic("audio/menu_second.mp3", false);
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
}

TEST_F(AudioPlayerTest, TurningMusicBackOnResumesOnlyWhatPlayedBefore) {
    player->playBackgroundMusic("audio/track_kept.mp3", true);
    ASSERT_TRUE(player->isBackgroundMusicPlaying());
    player->pauseBackgroundMusic();
    setSwitches(true, false);
    player->resumeBackgroundMusic();
    EXPECT_FALSE(player->isBackgroundMusicPlaying()) << "resume waits for the switch";
    // Refused while the switch is off, so track_kept stays the current music and is what the later
    // resume brings back.
    player->playBackgroundMusic("audio/track_asked_while_off.mp3", true);

    setSwitches(true, true);
    player->resumeBackgroundMusic();
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    EXPECT_EQ(player->getCurrentMusic(), "audio/track_kept.mp3");
}
