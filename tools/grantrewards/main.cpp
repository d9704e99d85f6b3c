// Pays rewards of the game's own reward vocabulary into a save, as a sign-in or a mission would, and
// arms a gun the save owns. A tool for preparing test and demonstration profiles; the game has no
// such command.
#include <charconv>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "profile/DataCenter.h"

namespace {

// Applies command-line rewards to a saved profile and optionally arms a gun. All options are
// parsed and checked before the profile is touched; then the paths are set, the profile is loaded,
// rewards are paid in the order given, the gun is armed and the result is saved. The exit code is
// 2 for bad input or a gun that can't be armed, and 1 when saving fails.
constexpr int kFirstRewardType = 1;
constexpr int kLastRewardType = 12;

const char* const kUsage =
    "usage: grant_rewards --res DIR --save-dir DIR [--reward TYPE:NUM]... [--arm GUN]\n"
    "  TYPE is a reward type 1..12 (10 the Golden Gatling, 12 unlimited ammunition, 2 gold, ...)";

// Accepts only text that is a number to its last character: "12" passes, while "12x", an empty
// string or a value too big for int fails. out may be changed even when the result is false.
bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Splits at the first colon, so "2:500" gives type 2 and number 500, while "2:5:1" fails because
// "5:1" is no integer. A number of 0 is allowed.
bool parseReward(const std::string& text, std::pair<int, int>& out) {
    size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    return parseInt(text.substr(0, colon), out.first) && parseInt(text.substr(colon + 1), out.second) &&
           out.first >= kFirstRewardType && out.first <= kLastRewardType && out.second >= 0;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "grant_rewards: %s\n%s\n", message.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string resDir;
    std::string saveDir;
    std::vector<std::pair<int, int>> rewards;
    // Zero means no gun was asked for, which works because --arm refuses values below 1.
    int armGun = 0;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (i + 1 >= argc) return fail("option " + option + " needs a value");
        std::string value = argv[++i];
        std::pair<int, int> reward;
        // The conditions below also do the parsing, so a malformed value falls through to the
        // final error, and --arm has stored its gun before its empty branch is entered.
        if (option == "--res") {
            resDir = value;
        } else if (option == "--save-dir") {
            saveDir = value;
        } else if (option == "--reward" && parseReward(value, reward)) {
            rewards.push_back(reward);
        } else if (option == "--arm" && parseInt(value, armGun) && armGun > 0) {
        } else {
            return fail("bad option or value: " + option + " " + value);
        }
    }
    if (resDir.empty() || saveDir.empty()) return fail("--res and --save-dir are needed");

    FileUtils* files = FileUtils::getInstance();
    // Both paths are set before the reload and initData, so that loading works with the given
    // directories.
    files->addSearchPath(resDir);
    files->setWritablePath(saveDir);
    UserDefault::getInstance()->reload();
    DataCenter* profile = DataCenter::getInstance();
    profile->initData();
    // Paid before the ownership check below, so a gun gained from a reward can be armed in the
    // same run.
    for (const auto& [type, num] : rewards) profile->giveItemByReward(type, num);
    if (armGun != 0) {
        if (!profile->isOwnGun(armGun)) return fail("the save does not own gun " + std::to_string(armGun));
        // A gun that is already armed skips armGun and counts as success.
        if (!profile->isArmedGun(armGun) && !profile->armGun(armGun))
            return fail("no free gun slot for gun " + std::to_string(armGun));
    }
    profile->heroChanged = true;
    if (!profile->saveHeroData(true)) {
        std::fprintf(stderr, "grant_rewards: cannot write the save in %s\n", saveDir.c_str());
        return 1;
    }
    UserDefault::getInstance()->flush();
    return 0;
}
