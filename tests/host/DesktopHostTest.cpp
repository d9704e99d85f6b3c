/*
 * Checks the desktop host's device id, locale, vibration and exit answers without a screen. The id
 * and locale checks make a new DesktopHost for each question, so an answer that stays the same
 * must come from the save folder or the environment, not from the object. ScopedEnv keeps the
 * locale cases from leaking into one another.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "data/TempResources.h"
#include "host/DesktopHost.h"

namespace {
// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so the name must outlive this object. The old value is
    // copied, since setenv may invalidate what getenv returned. A null value unsets the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};
}  // namespace

TEST(DesktopHost, DeviceIdIsMadeOnceAndKeptAcrossRuns) {
    TempResources dirs;
    std::string first = DesktopHost().getDeviceID();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(DesktopHost().getDeviceID(), first);

    // Only the first line is compared, so a line break after the id would not matter.
    std::ifstream stored(dirs.saveDir() + "/" + DesktopHost::kDeviceIdFile);
    std::string line;
    std::getline(stored, line);
    EXPECT_EQ(line, first);
}

TEST(DesktopHost, AGarbledDeviceIdFileIsReplaced) {
    TempResources dirs;
    std::ofstream(dirs.saveDir() + "/" + DesktopHost::kDeviceIdFile) << "not an id";
    std::string id = DesktopHost().getDeviceID();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_NE(id, "not an id");
    EXPECT_EQ(DesktopHost().getDeviceID(), id);
}

TEST(DesktopHost, LanguageComesFromTheLocale) {
    struct Case {
        const char* lcAll;
        const char* lang;
        bool zh;
    };
    // An LC_ALL that is null or empty leaves the choice to LANG; otherwise it wins, as with
    // "en_US.UTF-8" over "zh_CN". The lone "z" covers a value shorter than the language code.
    for (const Case& c :
         {Case{nullptr, "zh_CN.UTF-8", true}, Case{"", "zh_TW", true}, Case{"en_US.UTF-8", "zh_CN", false},
          Case{"zh_CN.UTF-8", "en_GB", true}, Case{nullptr, nullptr, false}, Case{nullptr, "z", false}}) {
        ScopedEnv all("LC_ALL", c.lcAll);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(DesktopHost().isZh(), c.zh) << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-");
    }
}

TEST(DesktopHost, AnswersWhatNeedsNoScreen) {
    DesktopHost host;
    EXPECT_EQ(host.getChannelName(), "desktop");
    EXPECT_EQ(host.getVersionInfo(), HORDEFIRE_VERSION);
    host.vibrator(100);
    host.vibrator(40);
    EXPECT_EQ(host.getVibrationCount(), 2);
    EXPECT_EQ(host.getLastVibrationMilliseconds(), 40);
    int ended = 0;
    // The callback must run before exitGame returns, as ended is checked straight after.
    host.exitGame([&] { ++ended; });
    EXPECT_TRUE(host.isExitRequested());
    EXPECT_EQ(ended, 1);
}
