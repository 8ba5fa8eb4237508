#include "platform/hosts/drawing/dynamic_resolution.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace rd {
namespace {

constexpr double kMs = 1e-3;

/// A renderer whose frame costs `fixed` plus `perScreen` for a whole window of pixels (the scene's
/// pixels go with the scale squared), in milliseconds.
std::function<double(float)> renderer(double fixed, double perScreen) {
    return [=](float scale) { return (fixed + perScreen * scale * scale) * kMs; };
}

TEST(DynamicResolution, FrameTimesToScale) {
    struct Case {
        const char* what;
        std::vector<double> ms; ///< frame times as given, whatever the scale
        float lo, hi;           ///< the scale after them
    };
    auto repeat = [](std::vector<double> part, int times) {
        std::vector<double> all;
        for (int i = 0; i < times; ++i) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const Case cases[] = {
        {"frames on budget keep the full size", repeat({12}, 600), 1.0f, 1.0f},
        {"a few frames over do not lower it", repeat({12}, 100), 1.0f, 1.0f},
        {"a hitch among good frames (a scene load) does not lower it", repeat({12, 12, 12, 12, 250, 12, 12, 12}, 40),
         1.0f, 1.0f},
        {"one frame in four over does not lower it", repeat({12, 12, 12, 30}, 100), 1.0f, 1.0f},
        {"most of a window over lowers it, by the root of nine tenths of the budget over the time", repeat({20.8}, 8), 0.848f, 0.850f},
        {"far over lowers it by a quarter at most", repeat({100}, 8), 0.75f, 0.75f},
        {"frames that stay over take it down to the lowest and no further", repeat({100}, 200), 0.4f, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DynamicResolution d;
        for (double ms : c.ms) d.frame(ms * kMs);
        EXPECT_GE(d.scale(), c.lo);
        EXPECT_LE(d.scale(), c.hi);
    }
}

TEST(DynamicResolution, SettlesUnderTheBudgetAndComesBackWhenTheSceneGetsLighter) {
    DynamicResolution d;
    // 4 ms of work of its own and 24 ms of pixels at full size: about 0.7 of the size fits 16.7 ms.
    auto heavy = renderer(4, 24);
    std::vector<float> scales;
    for (int i = 0; i < 600; ++i) scales.push_back(d.frame(heavy(d.scale())));
    EXPECT_LT(heavy(d.scale()), 1.0 / 60.0);
    EXPECT_GT(d.scale(), 0.6f); // no lower than it must (a step under the fitting scale at most)
    // Settled: the last four seconds at one scale, but for trial steps that fall straight back.
    int changes = 0;
    for (std::size_t i = 360; i < scales.size(); ++i) changes += scales[i] != scales[i - 1];
    EXPECT_LE(changes, 4);
    // A lighter scene: back to the full size within a few seconds, and kept there.
    auto light = renderer(4, 8);
    for (int i = 0; i < 300; ++i) d.frame(light(d.scale()));
    EXPECT_EQ(d.scale(), 1.0f);
    d.reset();
    EXPECT_EQ(d.scale(), 1.0f);
}

TEST(DynamicResolution, AHostThatSeesOnlyItsPaceTriesAStepUpAndWaitsLongerEachTimeItFails) {
    // A browser's frames come at the display's pace: 16.7 ms whenever the work fits, 33.3 when not.
    auto paced = [](double workMs) { return (workMs <= 16.7 ? 16.6 : 33.3) * kMs; };
    auto work = [](float scale) { return 6 + 20 * scale * scale; }; // fits up to a scale of about 0.73
    DynamicResolution d;
    std::vector<float> scales{d.scale()};
    for (int i = 0; i < 8000; ++i) scales.push_back(d.frame(paced(work(d.scale()))));
    // The trials that failed: a step up, and back down within a few frames.
    std::vector<std::size_t> failed;
    for (std::size_t i = 1; i + 20 < scales.size(); ++i)
        if (scales[i] > scales[i - 1])
            for (std::size_t j = i + 1; j < i + 20; ++j)
                if (scales[j] < scales[j - 1]) {
                    EXPECT_EQ(scales[j], scales[i - 1]) << "a failed trial goes back to where it was";
                    failed.push_back(i);
                    break;
                }
    ASSERT_GE(failed.size(), 3u);
    for (std::size_t k = 2; k < failed.size(); ++k)
        EXPECT_GT(failed[k] - failed[k - 1], failed[k - 1] - failed[k - 2]) << "the wait grows after each failure";
    EXPECT_LE(work(d.scale()), 16.7);
    EXPECT_GT(work(d.scale() * 1.1f), 16.7) << "climbed as high as fits, by trials that held";
}

} // namespace
} // namespace rd
