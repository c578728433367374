// The one rule every backend slot follows, through the clock's slot (what a played-back match
// and the tests swap) and a slot of the test's own.
#include "platform/backend_slot.h"
#include "platform/clock.h"
#include "platform/clock_backend.h"

#include <gtest/gtest.h>

namespace {

uint32_t ReadsSeven() {
    return 7;
}
uint32_t ReadsNine() {
    return 9;
}
const ClockBackend kSeven{ReadsSeven};
const ClockBackend kNine{ReadsNine};

TEST(BackendSlotTest, ASetBackendTakesTheNextCallAndNullptrPutsTheRealOneBack) {
    const ClockBackend kReal{ReadsNine};
    BackendSlot<ClockBackend> slot{kReal};
    EXPECT_EQ(&slot.Current(), &kReal);
    EXPECT_EQ(slot.Set(&kSeven), nullptr) << "the real backend is reported as nullptr";
    EXPECT_EQ(slot.Current().milliseconds(), 7u);
    EXPECT_EQ(slot.Set(nullptr), &kSeven);
    EXPECT_EQ(&slot.Current(), &kReal);
}

TEST(BackendSlotTest, ScopedBackendsNestAndEachPutsBackWhatItReplaced) {
    const uint32_t before = ClockMilliseconds();
    {
        ScopedBackend seven(SetClockBackend, &kSeven);
        EXPECT_EQ(ClockMilliseconds(), 7u);
        {
            ScopedBackend nine(SetClockBackend, &kNine);
            EXPECT_EQ(ClockMilliseconds(), 9u);
        }
        EXPECT_EQ(ClockMilliseconds(), 7u);
    }
    EXPECT_EQ(SetClockBackend(nullptr), nullptr) << "the system's clock is back in its slot";
    EXPECT_GE(ClockMilliseconds(), before);
}

} // namespace
