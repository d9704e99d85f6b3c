#pragma once

#include "battle/HeadlessBattleFixture.h"

// A headless campaign battle with no enemy coming: the field holds only what a test puts on it.
class QuietBattleFixture : public HeadlessBattleFixture {
protected:
    void SetUp() override {
        HeadlessBattleFixture::SetUp();
        ASSERT_NE(beginQuietCampaign(), nullptr);
    }
};
