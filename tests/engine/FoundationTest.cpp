/*
 * Checks that an autoreleased object dies when the pool is cleared unless it was retained, and
 * that advancing the simulated clock carries the date past midnight.
 */
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Ref.h"

namespace {

struct Counted : Ref {
    explicit Counted(int* deaths) : deaths_(deaths) {}
    ~Counted() override { ++*deaths_; }
    int* deaths_;
};

}  // namespace

TEST(Ref, AutoreleasedObjectLivesUntilThePoolDrains) {
    int deaths = 0;
    auto* kept = makeAutoreleased<Counted>(&deaths);
    // Keeps this object through the clear, so only the unretained one dies there; the count of 1
    // checked below is this retain.
    kept->retain();
    makeAutoreleased<Counted>(&deaths);
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(Clock, SimulatedDateChangesAtMidnight) {
    Clock* clock = Clock::getInstance();
    clock->useSimulatedTime(true);
    clock->setLocalDate({2026, 12, 23, 23, 59, 59});
    EXPECT_EQ(clock->localDateText(), "20261223");
    double before = clock->monotonicSeconds();
    clock->advance(1.5);
    EXPECT_EQ(clock->localDateText(), "20261224");
    EXPECT_DOUBLE_EQ(clock->monotonicSeconds() - before, 1.5);
}
