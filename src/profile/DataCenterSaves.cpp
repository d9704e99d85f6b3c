// The profile's start-up and its saves: building the profile from the files, what the player must
// be told about them, and the writes at the game's save points.
#include <algorithm>

#include "data/ReadString.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "profile/DataCenter.h"
#include "profile/PlistWriter.h"
#include "startup/AndroidInterface.h"

void DataCenter::initData() {
    // Start from a new record, so a second build of the profile (tests, reports) reads only the files.
    hero_ = HeroData();
    dailyCycle_ = DailyCycle();
    heroChanged = false;
    currSeason = 1;
    currLevel = 1;
    startupNotices_.clear();
    FileUtils* files = FileUtils::getInstance();
    files->removeInterruptedSaves();
    savesWritable_ = files->isReadOnly() || files->checkWritablePath();
    initUserData();
    dailyCycle_.loadOnlineTime();
    loadStatisticsData();
    // The hero comes before the daily reset, which tops up the day's free items on top of the saved ones.
    loadHero();
    resetDataIfDifferentDay();
    Director::getInstance()->getScheduler()->schedule([this](float dt) { updateCountDown(dt); }, this, 1.0f, false,
                                                      "updateCountDown");
    initGunData();
    loadSettings();
    dailyCycle_.loadSignInDates();
    userFirstEnterData_ = std::make_unique<UserFirstEnterData>("UserData1.dat");
    hero_.currSlotId = 1;
    hero_.updateRank();
    noteStartupProblems();
}

void DataCenter::loadHero() {
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->getWritablePath() + kHeroFile;
    // An unreadable hero is kept aside by the reader; the player then starts as a new one.
    if (!FileUtils::pathExists(path) || !PlistWriter::read(hero_, kHeroFile)) {
        hero_.applyStartValues(loadHeroStartValues());
        return;
    }
    // Earlier builds could save a hero that never got its start values (no hit points, no speed);
    // those come from the hero table again, the rest of the record is the player's.
    if (hero_.maxHp > 0 && hero_.maxSpeed > 0) return;
    HeroStartValues start = loadHeroStartValues();
    if (hero_.maxHp <= 0 && start.maxHp) hero_.maxHp = *start.maxHp;
    if (hero_.maxSpeed <= 0 && start.maxSpeed) hero_.maxSpeed = *start.maxSpeed;
    heroChanged = true;
}

void DataCenter::noteStartupProblems() {
    FileUtils* files = FileUtils::getInstance();
    unreadableSaves_ = files->getUnreadableSaves();
    files->clearUnreadableSaves();
    std::string heroPath = files->getWritablePath() + kHeroFile;
    bool heroLost = std::find(unreadableSaves_.begin(), unreadableSaves_.end(), heroPath) != unreadableSaves_.end();
    if (heroLost) startupNotices_.push_back("strID_yingxiongcundangsunhuai");
    if (unreadableSaves_.size() > (heroLost ? 1u : 0u)) startupNotices_.push_back("strID_cundangsunhuai");
    if (!savesWritable_) startupNotices_.push_back("strID_wufabaocun");
}

std::vector<std::string> DataCenter::takeStartupNotices() {
    std::vector<std::string> texts;
    for (const std::string& key : startupNotices_) texts.push_back(ReadString::text(key));
    startupNotices_.clear();
    return texts;
}

void DataCenter::initUserData() {
    userData_ = std::make_unique<UserData>("UserData.dat");
    userData_->loadData();
    statData_ = std::make_unique<StatData>("StatData.dat");
    statData_->loadData();
    statData_->setFirstEnterTime();
}

bool DataCenter::saveHeroData(bool force) {
    if (!heroChanged && !force) return true;
    bool written = PlistWriter::write(hero_, kHeroFile);
    if (written)
        heroChanged = false;
    else if (savesWritable_)  // a folder that takes no saves was reported once at start
        AndroidInterface::getInstance()->showToast(ReadString::text("strID_baocunyonghushujuchucuo").c_str());
    if (userData_) userData_->saveData();
    return written;
}

void DataCenter::saveSession() {
    saveHeroData(false);
    if (statData_) statData_->saveData();
    UserDefault::getInstance()->flush();
}

void DataCenter::setLastGetYesterdayRewardStr(const std::string& date) {
    if (date.empty() || date == "0") return;
    hero_.lastGetYesterdayRewardDateStr = date;
    heroChanged = true;
    saveHeroData(true);
}
