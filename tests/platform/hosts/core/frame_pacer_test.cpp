/*
 * Feeds a pacer made-up clock times and checks which of them become game frames. Each call to
 * due() returns either nothing, meaning this refresh is skipped, or the length of the frame to
 * run. The times are plain numbers in seconds that only go forward, so no test waits on a real
 * clock.
 */
#include "platform/hosts/core/frame_pacer.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace rd {
namespace {

struct Display {
    double hz;
    double jitter; ///< seconds either way, alternating
};

/// Game frames a pacer lets through in `seconds` of refreshes of this display.
int framesIn(const Display& d, double seconds, double* longestGap = nullptr) {
    FramePacer pacer;
    int frames = 0;
    // Negative means no frame yet; the clock starts near 10, so a real time can't be mistaken for
    // it.
    double lastFrame = -1, gap = 0;
    const long refreshes = std::lround(seconds * d.hz);
    for (long i = 0; i < refreshes; ++i) {
        const double now = 10.0 + i / d.hz + (i % 2 ? d.jitter : -d.jitter);
        if (!pacer.due(now)) continue;
        ++frames;
        if (lastFrame >= 0) gap = std::max(gap, now - lastFrame);
        lastFrame = now;
    }
    if (longestGap) *longestGap = gap;
    return frames;
}

TEST(FramePacer, NoDisplayRunsMoreThanSixtyGameFramesASecond) {
    const Display displays[] = {{60, 0}, {60, 0.0015}, {75, 0}, {90, 0}, {120, 0}, {120, 0.001}, {144, 0}, {240, 0}, {360, 0}};
    for (const Display& d : displays) {
        double gap = 0;
        const int frames = framesIn(d, 10, &gap);
        // Ten seconds hold 600 slots, plus one for a frame at the very start.
        EXPECT_LE(frames, 601) << d.hz << " Hz";
        EXPECT_GE(frames, 590) << d.hz << " Hz: every display of 60 Hz or more keeps up";
        // A frame may come one refresh after its slot, plus 4 ms of slack: at 144 Hz the limit is
        // about 27.6 ms.
        EXPECT_LT(gap, 1.0 / 60 + 1.0 / d.hz + 0.004) << d.hz << " Hz: frames stay evenly spread";
    }
}

TEST(FramePacer, SlowDisplaysRunEveryRefresh) {
    EXPECT_EQ(framesIn({30, 0}, 10), 300);
    EXPECT_EQ(framesIn({50, 0}, 10), 500);
}

TEST(FramePacer, AHitchIsNotMadeUpWithABurstAndCountsAsATenthOfASecondAtMost) {
    FramePacer pacer;
    ASSERT_TRUE(pacer.due(0.0));
    ASSERT_TRUE(pacer.due(1.0 / 60));
    const auto late = pacer.due(2.0); // the window was dragged, the machine stalled
    ASSERT_TRUE(late);
    EXPECT_DOUBLE_EQ(*late, FramePacer::kLongestFrame);
    EXPECT_FALSE(pacer.due(2.0 + 0.001)) << "the missed frames are not run at once";
    // The next slot is counted from the late frame, not from the old schedule.
    EXPECT_TRUE(pacer.due(2.0 + 1.0 / 60));
}

TEST(FramePacer, AfterARestartTheNextFrameRunsAtOnceAsOneSlot) {
    FramePacer pacer;
    ASSERT_TRUE(pacer.due(0.0));
    pacer.restart();
    const auto dt = pacer.due(50.0); // back from a long pause: the pause is not game time
    ASSERT_TRUE(dt);
    // Without the restart, the long gap would have been reported as kLongestFrame.
    EXPECT_DOUBLE_EQ(*dt, 1.0 / 60);
}

} // namespace
} // namespace rd
