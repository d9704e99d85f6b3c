// The key-value store: whatever file is found, the game's keys can be read, a value set and flushed,
// and after a reload the value is there.
#include "FuzzSupport.h"
#include "engine/UserDefault.h"

namespace {
// Keys of every kind the game keeps in the store.
constexpr const char* kIntegerKeys[] = {"statisticsTotalKillNum", "fuzzCounter"};
constexpr const char* kBoolKeys[] = {"music", "sound"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::prepareEngine();
    fuzz::writeScratchFile(UserDefault::fileName(), fuzz::asString(data, size));
    UserDefault* store = UserDefault::getInstance();
    store->reload();
    for (const char* key : kIntegerKeys) (void)store->getIntegerForKey(key);
    for (const char* key : kBoolKeys) (void)store->getBoolForKey(key, true);
    (void)store->getFloatForKey("fuzzFloat");
    (void)store->getStringForKey("fuzzText");

    const int counter = static_cast<int>(size);
    store->setIntegerForKey("fuzzCounter", counter);
    store->setStringForKey("fuzzText", fuzz::asString(data, size < 16 ? size : 16));
    if (!store->flush()) fuzz::fail("the store could not be written");
    store->reload();
    if (store->getIntegerForKey("fuzzCounter") != counter) fuzz::fail("a flushed value was lost");
    return 0;
}
