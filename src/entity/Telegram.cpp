/*
 * Telegrams equal in sender, receiver and kind match when 0.2 s apart, not at 0.25; extraInfo is
 * ignored.
 */
#include "entity/Telegram.h"

#include <cmath>

bool isSameTelegram(const Telegram& a, const Telegram& b) {
    return std::fabs(a.dispatchTime - b.dispatchTime) < sameTelegramWindow && a.sender == b.sender &&
           a.receiver == b.receiver && a.msg == b.msg;
}

bool operator<(const Telegram& a, const Telegram& b) {
    return !isSameTelegram(a, b) && a.dispatchTime < b.dispatchTime;
}
