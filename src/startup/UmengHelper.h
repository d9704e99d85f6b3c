#pragma once

#include <string>

// Session analytics: sessions, custom events, level outcomes, player level, purchases and item use.
// Every call is fire and forget.
class UmengHelper {
public:
    // The application key is a secret setting: it starts the service and is never written out.
    static void mobclickStart(const std::string& appKey, const std::string& channel);
    static void mobclickEnterBg();
    static void mobclickEnterFg();
    static void eventRecord(const std::string& eventId);
    static void startLevel(int season, int level);
    static void failLevel(int season, int level);
    static void finishLevel(int season, int level);
    static void profileSignIn(const std::string& userId);
    static void setUserLevel(int level);
    static void buy(const std::string& item, int amount, double price);
    static void use(const std::string& item, int amount, double price);

    // "Level%d-%d" of season and level.
    static std::string levelName(int season, int level);
};
