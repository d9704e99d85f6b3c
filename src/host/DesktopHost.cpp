/*
 * Answers the game's host requests on a desktop from files, environment variables and nodes drawn
 * in the running scene. The device id is looked up in memory, then in its file, and is made anew
 * only when neither has a valid one. The spinner and the name entry are children of the scene, but
 * the host holds a reference of its own, so its pointers stay valid after the scene lets go.
 * Whether one is open is therefore decided by its parent, not by the pointer alone.
 */
#include "host/DesktopHost.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "host/NameEntry.h"
#include "host/ProgressSpinner.h"

#ifndef HORDEFIRE_VERSION
#define HORDEFIRE_VERSION "0.0.0"
#endif

namespace {
constexpr size_t kDeviceIdLength = 32;

// Exactly 32 lowercase hex digits pass; a missing, cut or edited file fails here and leads to a
// new id.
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
        // getline drops the newline written after the id, which would otherwise make 33
        // characters. The block closes the file before it may be replaced below.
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
    // An empty LC_ALL counts as unset. With LC_ALL empty and LANG "zh_CN.UTF-8" the answer is
    // true.
    const char* locale = std::getenv("LC_ALL");
    if (!locale || !*locale) locale = std::getenv("LANG");
    return locale && locale[0] == 'z' && locale[1] == 'h';
}

void DesktopHost::vibrator(int milliseconds) {
    ++vibrationCount_;
    lastVibrationMilliseconds_ = milliseconds;
}

void DesktopHost::exitGame(const std::function<void()>& endFrameLoop) {
    // Set before the callback, so code run by it already sees the exit as requested.
    exitRequested_ = true;
    if (endFrameLoop) endFrameLoop();
}

// Only our references go: at exit the scenes may be gone already.
DesktopHost::~DesktopHost() {
    if (spinner_ != nullptr) spinner_->release();
    if (nameEntry_ != nullptr) nameEntry_->release();
}

void DesktopHost::showProgressDialog() {
    if (isProgressDialogShown()) return;
    // One left from a scene that went away has lost its turning: a fresh one.
    dismissProgressDialog();
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene == nullptr) return;
    spinner_ = ProgressSpinner::create();
    if (spinner_ == nullptr) return;
    // create() hands out a reference the host does not own; this one is given back in
    // dismissProgressDialog or the destructor.
    spinner_->retain();
    scene->addChild(spinner_, ProgressSpinner::kZOrder);
}

void DesktopHost::dismissProgressDialog() {
    if (spinner_ == nullptr) return;
    spinner_->removeFromParent();
    spinner_->release();
    spinner_ = nullptr;
}

bool DesktopHost::isProgressDialogShown() const { return spinner_ != nullptr && spinner_->getParent() != nullptr; }

void DesktopHost::changeName(const std::string& currentName, std::function<void(const std::string&)> answer) {
    // The old entry must leave before the new one is added: its onExit turns text input off, which
    // would undo the new entry's onEnter. Its answer is not called.
    if (nameEntry_ != nullptr) {
        nameEntry_->removeFromParent();
        nameEntry_->release();
        nameEntry_ = nullptr;
    }
    Scene* scene = Director::getInstance()->getRunningScene();
    NameEntry* entry = NameEntry::create(currentName, std::move(answer));
    if (scene == nullptr || entry == nullptr) return;
    entry->retain();
    nameEntry_ = entry;
    scene->addChild(entry, NameEntry::kZOrder);
}

NameEntry* DesktopHost::getNameEntry() const {
    return nameEntry_ != nullptr && nameEntry_->getParent() != nullptr ? nameEntry_ : nullptr;
}
