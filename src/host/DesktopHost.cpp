#include "host/DesktopHost.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

#include "engine/FileUtils.h"

#ifndef HORDEFIRE_VERSION
#define HORDEFIRE_VERSION "0.0.0"
#endif

namespace {
constexpr size_t kDeviceIdLength = 32;

bool isDeviceId(const std::string& text) {
    if (text.size() != kDeviceIdLength) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string makeDeviceId() {
    static const char digits[] = "0123456789abcdef";
    std::random_device entropy;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    for (size_t i = 0; i < kDeviceIdLength; ++i) id.push_back(digits[digit(entropy)]);
    return id;
}

}  // namespace

std::string DesktopHost::getDeviceID() {
    if (!deviceId_.empty()) return deviceId_;
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->getWritablePath() + kDeviceIdFile;
    std::string stored;
    {
        std::ifstream in(path, std::ios::binary);
        if (in) std::getline(in, stored);
    }
    if (isDeviceId(stored)) {
        deviceId_ = stored;
        return deviceId_;
    }
    deviceId_ = makeDeviceId();
    // Without a writable directory the id still holds for this run.
    if (!files->writeFileAtomically(path, deviceId_ + "\n"))
        std::fprintf(stderr, "hordefire: cannot keep the device id in %s\n", path.c_str());
    return deviceId_;
}

std::string DesktopHost::getVersionInfo() { return HORDEFIRE_VERSION; }

bool DesktopHost::isZh() {
    const char* locale = std::getenv("LC_ALL");
    if (!locale || !*locale) locale = std::getenv("LANG");
    return locale && locale[0] == 'z' && locale[1] == 'h';
}

void DesktopHost::vibrator(int milliseconds) {
    ++vibrationCount_;
    lastVibrationMilliseconds_ = milliseconds;
}

void DesktopHost::exitGame(const std::function<void()>& endFrameLoop) {
    exitRequested_ = true;
    if (endFrameLoop) endFrameLoop();
}
