// The binary saves: the first byte picks the record, the rest is its file. Whatever loads, saving
// it and loading that again must write the same bytes.
#include <functional>
#include <memory>

#include "FuzzSupport.h"
#include "profile/StatData.h"
#include "profile/UserData.h"
#include "profile/UserFirstEnterData.h"

namespace {
const std::function<std::unique_ptr<DataSaver>()> kRecords[] = {
    [] { return std::make_unique<UserData>(); },
    [] { return std::make_unique<UserFirstEnterData>(); },
    [] { return std::make_unique<StatData>(); },
};
constexpr size_t kRecordCount = sizeof(kRecords) / sizeof(kRecords[0]);
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::prepareEngine();
    const auto& makeRecord = kRecords[data[0] % kRecordCount];

    std::unique_ptr<DataSaver> first = makeRecord();
    fuzz::writeScratchFile(first->getFileName(), fuzz::asString(data + 1, size - 1));
    first->loadData();
    if (!first->saveData()) fuzz::fail("a record could not be saved");
    const std::string saved = fuzz::readScratchFile(first->getFileName());

    std::unique_ptr<DataSaver> second = makeRecord();
    if (!second->loadData()) fuzz::fail("a saved record does not load");
    if (!second->saveData()) fuzz::fail("a reloaded record could not be saved");
    if (fuzz::readScratchFile(second->getFileName()) != saved) fuzz::fail("a record changed on its way back");
    return 0;
}
