// The character's control: the charge bands, the jump, the blink at the start, the lives bar.

#include <gtest/gtest.h>

#include "game/progress/keys.hpp"
#include "platform/store/pref_store.hpp"
#include "tests/game/stage_fixture.hpp"

namespace rd {
namespace {

using test::StageFixture;

struct ChargeCase {
    const char* name;
    int heldFrames;      ///< frames between the press and the release at 60 fps
    float impulse;       ///< expected upward impulse
    const char* voice;   ///< expected jump voice
    float clipSpeed;     ///< expected "Jump" speed
};

class ChargeBands : public ::testing::TestWithParam<ChargeCase> {};

TEST_P(ChargeBands, TheChargeSetsImpulseVoiceAndClipSpeed) {
    const ChargeCase& c = GetParam();
    StageFixture f;
    f.settle();
    const size_t before = f.seen().events.size();
    f.charge(c.heldFrames);

    std::vector<test::Recorded> impulses, voices, jumps;
    for (size_t i = before; i < f.seen().events.size(); ++i) {
        const auto& e = f.seen().events[i];
        if (e.kind == "impulse") impulses.push_back(e);
        if (e.kind == "sound" && e.text.rfind("doljm", 0) == 0) voices.push_back(e);
        if (e.kind == "clip" && e.text == "Jump") jumps.push_back(e);
    }
    ASSERT_EQ(impulses.size(), 1u);
    EXPECT_NEAR(impulses[0].value, c.impulse, 0.5);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].text, c.voice);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_FLOAT_EQ(static_cast<float>(jumps[0].value), c.clipSpeed);
    EXPECT_EQ(f.store().ReadInt(keys::JumpSUM), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Stage, ChargeBands,
    ::testing::Values(ChargeCase{"tap", 1, 8000.0f / 60.0f, "doljm2", 2.0f},
                      ChargeCase{"short", 20, 8000.0f * 20 / 60.0f, "doljm2", 2.0f}, // 2666: still band 2
                      ChargeCase{"middle", 24, 3200.0f, "doljm1", 1.2f},
                      ChargeCase{"longer", 29, 8000.0f * 29 / 60.0f, "doljm1", 1.2f}, // 3866
                      ChargeCase{"just over half a second", 31, 4000.0f, "doljm3", 1.2f},
                      ChargeCase{"held long", 90, 4000.0f, "doljm3", 1.2f}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(PlayerMove, PressAndReleaseInOneFrameJumpWithThePreviousForce) {
    StageFixture f;
    f.settle();
    // No charge yet in this stage: the jump has no force and no voice, but it still counts.
    const size_t soundsBefore = f.seen().texts("sound", "PlayerCapsule").size();
    f.host().core().router().scriptPress();
    f.host().core().router().scriptRelease();
    f.frames(1);
    EXPECT_EQ(f.seen().of("impulse").size(), 1u);
    EXPECT_NEAR(f.seen().of("impulse").back().value, 0.0, 1e-6);
    const auto sounds = f.seen().texts("sound", "PlayerCapsule");
    EXPECT_EQ(std::vector<std::string>(sounds.begin() + static_cast<long>(soundsBefore), sounds.end()),
              (std::vector<std::string>{"dive", "jump"}));
    EXPECT_EQ(f.store().ReadInt(keys::JumpSUM), 1);
    EXPECT_EQ(f.player().jumpforce, 0.0f);
}

TEST(PlayerMove, ReleasingInTheAirDoesNothing) {
    StageFixture f;
    f.settle();
    f.charge(30); // a full jump
    f.frames(10);
    ASSERT_FALSE(f.player().inground);
    const size_t impulses = f.seen().of("impulse").size();
    f.charge(5);
    EXPECT_EQ(f.seen().of("impulse").size(), impulses);
    EXPECT_EQ(f.store().ReadInt(keys::JumpSUM), 1);
}

TEST(PlayerMove, TheJumpLeavesTheWaterAndLandsWithASplash) {
    StageFixture f;
    f.settle();
    const float startY = f.engine().find("Player")->transform().position().y;
    f.charge(30);
    float top = startY;
    for (int i = 0; i < 240; ++i) {
        f.frames(1);
        top = std::max(top, f.engine().find("Player")->transform().position().y);
    }
    EXPECT_GT(top, startY + 2.0f);
    EXPECT_TRUE(f.player().inground);
    const auto clips = f.seen().texts("clip", "PlayerModel");
    EXPECT_NE(std::find(clips.begin(), clips.end(), "Landing"), clips.end());
    EXPECT_GE(f.seen().of("particles", "Splash").size(), 2u); // the first touch of the water, then the landing
    // The camera follows along the stage but not up and down.
    const glm::vec3 cam = f.engine().find("Camera")->transform().position();
    EXPECT_FLOAT_EQ(cam.x, f.engine().find("Player")->transform().position().x);
    EXPECT_EQ(cam.y, 0.0f);
    EXPECT_EQ(cam.z, -10.0f);
}

TEST(PlayerMove, TheCharacterBlinksForOnePointEightSecondsAtTheStart) {
    StageFixture f;
    f.frames(120);
    std::string pattern;
    std::vector<long> frames;
    for (auto& e : f.seen().events) {
        if (e.object != "PlayerMesh") continue;
        if (e.kind == "hidden") pattern += 'H';
        if (e.kind == "shown") pattern += 'S';
        frames.push_back(e.frame);
    }
    // Hide, show, then hide, show, show five times, then hide; shown at the end. Equal states in a row
    // are not reported, so "show, show" reads as one "S".
    EXPECT_EQ(pattern, "HSHSHSHSHSHSHS");
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back() - frames.front(), 108) << "the last show comes 1.8 s after the first hide";
}

TEST(PlayerMove, StageStartZeroesTheHandOver) {
    StageFixture f;
    f.store().WriteInt(keys::StarGet, 3);
    f.store().WriteInt(keys::RingGet, 40);
    f.engine().scenes().load("Lv1");
    f.frames(2);
    EXPECT_EQ(f.store().ReadInt(keys::StarGet), 0);
    EXPECT_EQ(f.store().ReadInt(keys::RingGet), 0);
}

struct LabelCase {
    int32_t noLv;
    int32_t useSkin;
    const char* label;   ///< "" keeps the scene's label
    const char* texture; ///< "" keeps the scene's material
};

class StageStart : public ::testing::TestWithParam<LabelCase> {};

TEST_P(StageStart, LabelAndSkinFollowTheStore) {
    const LabelCase& c = GetParam();
    StageFixture f;
    // The values are set before the stage starts again, as the map and the shop leave them.
    f.store().WriteInt(keys::NoLv, c.noLv);
    f.store().WriteInt(keys::USESkin, c.useSkin);
    f.engine().scenes().load("Lv1");
    f.frames(2);
    auto texts = f.seen().texts("text", "StageText");
    if (*c.label) {
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back(), c.label);
    } else {
        EXPECT_TRUE(texts.empty());
    }
    const Renderer* r = f.engine().find("PlayerMesh")->component<Renderer>();
    EXPECT_EQ(r->material().mainTexture, c.texture);
}

INSTANTIATE_TEST_SUITE_P(Stage, StageStart,
                         ::testing::Values(LabelCase{19, 16, "Stage 19", "skin16"}, LabelCase{1, 1, "Stage 1", "skin1"},
                                           LabelCase{0, 0, "", ""}, LabelCase{20, 17, "", ""},
                                           LabelCase{-1, -1, "", ""}));

} // namespace
} // namespace rd

namespace rd {
namespace {

TEST(PlayerMove, LifetimeTotalsStopAtTheThirtyTwoBitLimit) {
    test::StageFixture f;
    f.store().WriteInt(keys::JumpSUM, std::numeric_limits<int32_t>::max());
    f.engine().scenes().load("Lv1");
    f.frames(1);
    f.settle();
    f.charge(1);
    EXPECT_EQ(f.store().ReadInt(keys::JumpSUM), std::numeric_limits<int32_t>::max());
}

} // namespace
} // namespace rd
