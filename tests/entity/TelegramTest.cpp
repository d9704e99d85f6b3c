#include <gtest/gtest.h>

#include "entity/MessageType.h"
#include "entity/Telegram.h"

TEST(Telegram, OrderingRule) {
    struct Case {
        Telegram a, b;
        bool aBeforeB, bBeforeA;
    };
    const Case cases[] = {
        // Same sender, receiver and kind less than 0.25 s apart: the same telegram, neither first.
        {{1, 2, Msg_StartRun, 10.0}, {1, 2, Msg_StartRun, 10.2}, false, false},
        {{1, 2, Msg_StartRun, 10.0}, {1, 2, Msg_StartRun, 10.0}, false, false},
        {{1, 2, Msg_StartRun, 10.0}, {1, 2, Msg_StartRun, 9.76}, false, false},
        // 0.25 s or more apart: time order.
        {{1, 2, Msg_StartRun, 10.0}, {1, 2, Msg_StartRun, 10.25}, true, false},
        {{1, 2, Msg_StartRun, 10.0}, {1, 2, Msg_StartRun, 10.3}, true, false},
        // Any field different: time order however close.
        {{1, 2, Msg_StartRun, 10.0}, {3, 2, Msg_StartRun, 10.1}, true, false},
        {{1, 2, Msg_StartRun, 10.1}, {1, 4, Msg_StartRun, 10.0}, false, true},
        {{1, 2, Msg_StartRun, 10.0}, {1, 2, Msg_JumpAttack, 10.1}, true, false},
        // Different telegrams due at exactly the same time are not ordered either.
        {{1, 2, Msg_StartRun, 10.0}, {1, 2, Msg_JumpAttack, 10.0}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a < c.b, c.aBeforeB) << c.a.dispatchTime << " vs " << c.b.dispatchTime;
        EXPECT_EQ(c.b < c.a, c.bBeforeA) << c.b.dispatchTime << " vs " << c.a.dispatchTime;
    }
}

TEST(Telegram, KindsKeepTheirNumbers) {
    const int numbers[] = {Msg_Hit, Msg_AcidHit, Msg_IceHit, Msg_HeroDead, Msg_StartRun, Msg_JumpAttack, Msg_PickProp};
    const int expected[] = {1, 2, 3, 5, 6, 8, 10};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(numbers[i], expected[i]);
    }
}
