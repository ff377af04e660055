#include "console/host_clock.h"

#include <gtest/gtest.h>
#include <ctime>

namespace {

// The second as the clock itself reads it: time() reads a coarser clock that may still show
// the last second for a tick after the precise one has turned.
std::time_t precise_second() {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return t.tv_sec;
}

}  // namespace

TEST(HostClock, ReadsTheLocalDateAndTime) {
    HostClock clock;
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::time_t before = precise_second();
        ClockReading r = clock.now();
        if (precise_second() != before) continue;  // the second turned meanwhile
        std::tm local{};
        localtime_r(&before, &local);
        EXPECT_EQ(r.year, local.tm_year + 1900);
        EXPECT_EQ(r.month, local.tm_mon + 1);
        EXPECT_EQ(r.day, local.tm_mday);
        EXPECT_EQ(r.hour, local.tm_hour);
        EXPECT_EQ(r.minute, local.tm_min);
        EXPECT_EQ(r.second, local.tm_sec);
        EXPECT_GE(r.hundredths, 0);
        EXPECT_LE(r.hundredths, 99);
        return;
    }
    FAIL() << "the second kept turning";
}
