#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../engine/TemporaryDirectory.h"
#include "profile/DataCenter.h"
#include "data/ReadString.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "profile/PlistWriter.h"

// The real game resources, an empty save directory in a temporary folder, a simulated clock on a
// fixed local date, and the profile singleton built from them (call buildProfile()).
class ProfileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setResourceRoot(HORDEFIRE_TEST_RES_DIR);
        FileUtils::getInstance()->setWritablePath(saves.path());
        FileUtils::getInstance()->clearUnreadableSaves();  // what earlier tests kept aside is not this profile's
        UserDefault::getInstance()->reload();
        ReadString::purge();
        Clock::getInstance()->useSimulatedTime(true);
        setDate(2026, 12, 23, 10, 0);
    }

    void TearDown() override {
        UserDefault::getInstance()->flush();
        ReadString::purge();
        FileUtils::getInstance()->setSearchPaths({});
    }

    static void setDate(int year, int month, int day, int hour = 10, int minute = 0) {
        LocalDate date;
        date.year = year;
        date.month = month;
        date.day = day;
        date.hour = hour;
        date.minute = minute;
        Clock::getInstance()->setLocalDate(date);
    }

    DataCenter& buildProfile() {
        DataCenter* profile = DataCenter::getInstance();
        profile->initData();
        return *profile;
    }

    TemporaryDirectory saves;
};
