// The web services' answers: the first byte picks the reader, the rest is the answer's body. Every
// reader must turn any body into a usable answer or none, within its bounds.
#include "FuzzSupport.h"
#include "profile/DataCenter.h"
#include "scenes/SurviveScoreUpload.h"
#include "scenes/TopListAnswer.h"

namespace {
void readTopList(const std::string& body) {
    std::optional<TopListAnswer> answer = TopListAnswer::parse(body);
    if (!answer) return;
    if (answer->rows.size() > TopListAnswer::kMaxRows) fuzz::fail("a leaderboard longer than its bound");
    for (const TopListAnswer::Row& row : answer->rows)
        if (row.name.size() > TopListAnswer::kMaxNameBytes) fuzz::fail("a leaderboard name longer than its bound");
}

void readTopListReward(const std::string& body) { (void)TopListRewardAnswer::parse(body); }

void readSurviveUpload(const std::string& body) {
    static const bool profileBuilt = (DataCenter::getInstance()->initData(), true);
    (void)profileBuilt;
    (void)SurviveScoreUpload::readAnswer(body);
}

void (*const kReaders[])(const std::string&) = {readTopList, readTopListReward, readSurviveUpload};
constexpr size_t kReaderCount = sizeof(kReaders) / sizeof(kReaders[0]);
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::prepareEngine();
    kReaders[data[0] % kReaderCount](fuzz::asString(data + 1, size - 1));
    return 0;
}
