// The swimmer's celebration rolls read as joy, not as dying: a whole turn that is upright again before
// the body can meet the water, and never below the swimming line.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "tests/game/art/books.hpp"

namespace rd::art {
namespace {

struct Frame {
    float up = 0;     ///< how upright the body is: 1 back up, -1 belly up
    float height = 0; ///< above the swimming line, world units
};

Frame sample(const char* clip, float t) {
    const ArtBook::PoseRecipe* recipe = rd::test_art::gameArt().pose(clip);
    EXPECT_NE(recipe, nullptr) << clip;
    ClipPose pose = rd::test_art::gameArt().restPose(0.0f); // at time 0 the rest pose does not bob
    if (recipe) (*recipe)(t, 0.0f, pose);
    return {(pose.transform * glm::vec4(0, 1, 0, 0)).y, pose.transform[3][1]};
}

TEST(ClipPoses, CelebrationsRollOnceAndAreUprightBeforeTheSlowMotionEnds) {
    // Clip seconds and time scales as a stage plays them: the combo's slow motion (0.3 for half a scaled
    // second) and the gold ring's (0.5 for half a scaled second); a landing may cut the clip at any frame.
    struct Case {
        const char* clip;
        float length, slowScale;
    };
    for (const Case c : {Case{"GetCombo", 0.8f, 0.3f}, Case{"GetSpecial", 0.6f, 0.5f}}) {
        SCOPED_TRACE(c.clip);
        bool bellyUp = false;
        float seconds = 0;
        for (int frame = 0; seconds < c.length; ++frame) {
            const float t = seconds / c.length;
            const Frame f = sample(c.clip, t);
            EXPECT_GE(f.height, -1e-5f) << "frame " << frame << " sinks below the swimming line";
            if (f.up < -0.9f) bellyUp = true;
            if (seconds >= 0.5f) {
                EXPECT_GT(f.up, 0.98f) << "frame " << frame << ": not upright after the slow motion";
            }
            seconds += (seconds < 0.5f ? c.slowScale : 1.0f) / 60.0f;
        }
        EXPECT_TRUE(bellyUp) << "the roll is no whole turn";
        const Frame end = sample(c.clip, 1.0f);
        EXPECT_NEAR(end.up, 1.0f, 1e-4f);
        EXPECT_NEAR(end.height, 0.0f, 1e-4f);
    }
}

} // namespace
} // namespace rd::art
