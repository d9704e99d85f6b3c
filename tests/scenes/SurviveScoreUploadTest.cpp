/*
 * Feeds reply bodies straight to SurviveScoreUpload::readAnswer, with no network, and checks the
 * message returned and the rank stored.
 */
#include "data/ReadString.h"
#include "scenes/MenuFixture.h"
#include "scenes/SurviveScoreUpload.h"

namespace {

class SurviveScoreUploadTest : public MenuFixture {};

TEST_F(SurviveScoreUploadTest, BrokenAnswersAreAFailedLoadAndARankedOneIsKept) {
    const std::string failed = ReadString::text("strID_jiazaishibai");
    // Covers empty, cut off, deeply nested and wrongly typed bodies. On failure only the first 20
    // characters are printed, as one body has 200000.
    for (const std::string& body : {std::string(""), std::string("{"), std::string(200000, '['),
                                    std::string("{\"result\":[]}"), std::string("[\"result\"]")})
        EXPECT_EQ(SurviveScoreUpload::readAnswer(body), failed) << body.substr(0, 20);

    EXPECT_EQ(SurviveScoreUpload::readAnswer("{\"result\":\"1\",\"msg\":\"Name refused\"}"), "Name refused");
    EXPECT_EQ(SurviveScoreUpload::readAnswer("{\"result\":\"0\",\"msg\":\"\",\"myRank\":{\"rank\":7,\"value\":4200}}"),
              ReadString::text("strID_shangchuanchenggong"));
    EXPECT_EQ(DataCenter::getInstance()->getHeroData().surviveRank, 7);
}

}  // namespace
