// The results screen: the ring count into the bank, the star reveal, the best star count, banking, the
// way out and the 100-ring bonus.

#include <gtest/gtest.h>

#include <limits>

#include "game/progress/keys.hpp"
#include "game/results/score.hpp"
#include "platform/store/pref_store.hpp"
#include "tests/game/screen_fixture.hpp"
#include "tests/support/real_game.hpp"

namespace rd {
namespace {

// The highest value a stored ring total can hold, used to check that the counts stop there.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

/// What the stage leaves behind and what the store held before it.
struct Handover {
    int32_t noLv = 4;
    int32_t starGet = 0;
    // The expected numbers in the tests come from these defaults: 250 + 12 gives a bank of 262,
    // and 1000 + 12 a lifetime total of 1012.
    int32_t ringGet = 12;
    int32_t bank = 250;
    int32_t lifetime = 1000;
    int32_t best = 0; ///< the stage's stored best
};

// Seeds the store with a handover and starts the results scene over it. The constructor runs no
// frame, so a test can count frames from the very opening; the values must therefore be complete
// in the Handover before construction.
class ResultsScreen {
public:
    explicit ResultsScreen(const Handover& h, std::string starSave = "", std::string nameLv = "Stage") : f({"Score", "Map"}) {
        f.scenes.scenes["Score"] = [starSave, nameLv](Engine& e) {
            Score& s = test::makeResultsScreen(e, /*videoButtonShown=*/true);
            s.StarSave = starSave;
            s.NameLv = nameLv;
        };
        f.store().WriteInt(keys::NoLv, h.noLv);
        f.store().WriteInt(keys::StarGet, h.starGet);
        f.store().WriteInt(keys::RingGet, h.ringGet);
        f.store().WriteInt(keys::RingSaveOld, h.bank);
        f.store().WriteInt(keys::AllSaveGreenRings, h.lifetime);
        // A stage number outside the range has no star key, so there is nowhere to store a best
        // and the write is left out.
        if (!keys::starKey(h.noLv).empty()) f.store().WriteInt(keys::starKey(h.noLv), h.best);
        f.start("Score");
    }

    Score& score() { return f.get<Score>("Results"); }
    std::string bankShown() { return f.get<Text>("RintotalText").text(); }

    /// Runs frames and keeps what the bank display showed in each.
    std::vector<std::string> bankDisplay(int frames) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            f.frames(1);
            shown.push_back(bankShown());
        }
        return shown;
    }
    /// Runs until the ring count has ended; returns the frame in which it ended.
    long runCount() {
        // The cap keeps a count that never ends from hanging the test; it then fails and returns
        // -1. The end is recognised by the first time FxCOUNT was hidden, so this waits for the
        // stage's count and cannot be used for a later bonus.
        for (int i = 0; i < 2000; ++i) {
            f.frames(1);
            auto hidden = f.framesOf("hidden", "FxCOUNT");
            if (!hidden.empty()) return hidden.front();
        }
        ADD_FAILURE() << "the count never ended";
        return -1;
    }

    test::ScreenFixture f;
};

// The 64-bit counter matters for a range ending at kMax: a 32-bit one would overflow on the step
// after the last value.
std::vector<std::string> numbers(int64_t from, int64_t to) {
    std::vector<std::string> out;
    for (int64_t v = from; v <= to; ++v) out.push_back(std::to_string(v));
    return out;
}

TEST(Score, TheCountRunsOneRingAFrameTwoSecondsAfterTheScreenOpens) {
    ResultsScreen r(Handover{});
    const long opened = r.f.nextFrame();
    // At 60 frames a second the two-second delay takes 120 frames, and the first frame comes on
    // top. The count begins in the frame after these 121.
    std::vector<std::string> bank = r.bankDisplay(121);
    EXPECT_EQ(bank.back(), "250") << "the bank shows from the first frame and stands still during the opening delay";
    EXPECT_EQ(r.f.get<Text>("RingetText").text(), "12");

    bank = r.bankDisplay(14);
    // The first frame of the count still shows 250 and each later one adds a ring, so 12 rings
    // take 13 frames: 250 at offset 121 and 262 at offset 133. The fourteenth shows that the
    // number then stands still.
    EXPECT_EQ(std::vector<std::string>(bank.begin(), bank.begin() + 13), numbers(250, 262));
    EXPECT_EQ(bank.back(), "262");
    const auto shownFx = r.f.framesOf("shown", "FxCOUNT");
    ASSERT_FALSE(shownFx.empty());
    EXPECT_EQ(shownFx.front() - opened, 121) << "the frame after the 2 s wait";
    EXPECT_EQ(r.f.framesOf("hidden", "FxCOUNT").front() - shownFx.front(), 12) << "13 frames of count";

    // The stage display counts down as the bank counts up.
    const auto stage = r.f.seen().texts("text", "RingetText");
    EXPECT_EQ(stage, (std::vector<std::string>{"12", "11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));

    EXPECT_EQ(r.f.store().ReadInt(keys::RingSaveOld), 262);
    EXPECT_EQ(r.f.store().ReadInt(keys::AllSaveGreenRings), 1012);
    EXPECT_EQ(r.f.get<Text>("StageText").text(), "Stage 4");
}

TEST(Score, NoRingsEndTheCountInItsFirstFrame) {
    Handover h;
    h.ringGet = 0;
    ResultsScreen r(h);
    const long end = r.runCount();
    // With nothing to count, the effect is shown and hidden within the same frame, and the bank
    // display is only ever given 250.
    EXPECT_EQ(r.f.framesOf("shown", "FxCOUNT"), std::vector<long>{end});
    EXPECT_EQ(r.f.seen().texts("text", "RintotalText"), std::vector<std::string>{"250"});
    // The second argument is the frame to search from. It passes over the constructor's own write
    // of the bank, which would otherwise be found first.
    EXPECT_EQ(r.f.writeFrame(keys::RingSaveOld, end), end) << "no star: banked at once";
    r.f.frames(60);
    EXPECT_TRUE(r.f.visible("BtnMenu"));
    EXPECT_EQ(r.f.store().ReadInt(keys::RingSaveOld), 250);
    EXPECT_EQ(r.f.store().ReadInt(keys::AllSaveGreenRings), 1000);
}

struct StarCase {
    const char* name;
    int32_t stars;
    int32_t best;
    int32_t bestAfter;
    // At 60 frames a second, half a second is 30 frames, so three stars show at 30, 60 and 90.
    std::vector<long> reveals; ///< frames after the count's end at which the stars show
    long banking;              ///< frames after the count's end
};

class StarReveal : public ::testing::TestWithParam<StarCase> {};

TEST_P(StarReveal, StarsShowHalfASecondApartAndBankingFollows) {
    const StarCase& c = GetParam();
    Handover h;
    h.starGet = c.stars;
    h.best = c.best;
    ResultsScreen r(h);
    const long end = r.runCount();
    // The best is recorded when the count ends, before any star shows.
    EXPECT_EQ(r.f.store().ReadInt(keys::Star[3]), c.bestAfter);
    // The best is written only when it improves. One star under a best of three must cause no
    // write at all, which writeFrame reports as -1.
    EXPECT_EQ(r.f.writeFrame(keys::Star[3], end), c.bestAfter != c.best ? end : -1);
    // Long enough for the slowest case, where three stars bank at 90 and the exit shows at 150,
    // and it leaves time for a star that should not appear to give itself away.
    r.f.frames(200);

    const char* stars[] = {"GetStar1", "GetStar2", "GetStar3"};
    for (size_t i = 0; i < 3; ++i) {
        const auto shown = r.f.framesOf("shown", stars[i]);
        if (i < c.reveals.size()) {
            ASSERT_EQ(shown.size(), 1u) << stars[i];
            EXPECT_EQ(shown[0] - end, c.reveals[i]) << stars[i];
        } else {
            EXPECT_TRUE(shown.empty()) << stars[i];
        }
    }
    EXPECT_EQ(r.f.writeFrame(keys::RingSaveOld, end) - end, c.banking);
    const auto exit = r.f.framesOf("shown", "BtnMenu");
    ASSERT_EQ(exit.size(), 1u);
    EXPECT_EQ(exit[0] - end, c.banking + 60) << "the exit comes 1 s after banking";
    EXPECT_EQ(r.f.store().ReadInt(keys::RingSaveOld), 262);
}

// Banking falls together with the last star for two or three stars, at 60 and 90. A single star
// shows at 30 but banks at 60, half a second later. Without a star, or with a count of -1, banking
// happens in the frame that ends the count.
INSTANTIATE_TEST_SUITE_P(
    Score, StarReveal,
    ::testing::Values(StarCase{"ThreeOverABestOfOne", 3, 1, 3, {30, 60, 90}, 90},
                      StarCase{"TwoOverNone", 2, 0, 2, {30, 60}, 60},
                      StarCase{"OneUnderABestOfThree", 1, 3, 3, {30}, 60},
                      StarCase{"NoStar", 0, 2, 2, {}, 0},
                      StarCase{"NotAStarCountBanksAtOnce", -1, 3, 3, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Score, TheBonusAfterBankingCountsAHundredMoreIntoTheBank) {
    ResultsScreen r(Handover{});
    r.runCount();
    // No star was earned, so banking came with the end of the count and the exit 60 frames later;
    // 70 frames are past both.
    r.f.frames(70);
    ASSERT_TRUE(r.f.visible("BtnMenu"));
    ASSERT_EQ(r.f.store().ReadInt(keys::RingSaveOld), 262);

    r.score().Doublit = true;
    const long raised = r.f.nextFrame();
    // The first frame of the bonus shows the banked 262 and the hundred after it add one each, so
    // 362 is reached at offset 100. The last of the 102 frames lies beyond the end.
    const std::vector<std::string> bank = r.bankDisplay(102);
    EXPECT_EQ(std::vector<std::string>(bank.begin(), bank.begin() + 101), numbers(262, 362));
    EXPECT_EQ(r.f.framesOf("hidden", "btnGet100"), std::vector<long>{raised}) << "the offer goes when the bonus begins";
    EXPECT_EQ(r.f.framesOf("shown", "ADD100"), std::vector<long>{raised});
    EXPECT_EQ(r.f.framesOf("hidden", "ADD100"), std::vector<long>{raised + 100});
    EXPECT_EQ(r.f.store().ReadInt(keys::RingSaveOld), 362);
    EXPECT_EQ(r.f.store().ReadInt(keys::AllSaveGreenRings), 1112);
    EXPECT_FALSE(r.score().Doublit);

    // A second raise adds nothing: the count ends at once and writes the same values again.
    r.score().Doublit = true;
    const long again = r.f.nextFrame();
    r.f.frames(3);
    // The write has to be looked for by frame, because the value stays at 362 and reading it would
    // not show that banking ran again.
    EXPECT_EQ(r.f.writeFrame(keys::RingSaveOld, again), again);
    EXPECT_EQ(r.f.store().ReadInt(keys::RingSaveOld), 362);
    EXPECT_EQ(r.f.store().ReadInt(keys::AllSaveGreenRings), 1112);
    EXPECT_EQ(r.bankShown(), "362");
    EXPECT_FALSE(r.score().Doublit);
}

TEST(Score, ABonusEarnedBeforeBankingWaitsForIt) {
    ResultsScreen r(Handover{});
    r.f.frames(10);
    r.score().Doublit = true; // the video closed while the screen was still in its opening delay
    // Together with the ten frames above this makes 121, the whole opening delay, so the next
    // frame is the first of the count.
    r.f.frames(111);
    // Stops one frame short of 262, just before the stage's rings are banked, so the checks below
    // still find the flag raised and the offer in place.
    EXPECT_EQ(r.bankDisplay(12), numbers(250, 261)) << "the stage's rings count as usual";
    EXPECT_TRUE(r.f.framesOf("hidden", "btnGet100").empty());
    EXPECT_TRUE(r.score().Doublit) << "held until the rings are banked";

    r.f.frames(110);
    // Searching from frame 1 skips the seeding write. The first write found is the banking of the
    // stage's rings, and the offer must go in that same frame, since the waiting bonus starts
    // right there.
    const long banked = r.f.writeFrame(keys::RingSaveOld, 1);
    ASSERT_GE(banked, 0);
    EXPECT_EQ(r.f.framesOf("hidden", "btnGet100"), std::vector<long>{banked});
    EXPECT_EQ(r.f.store().ReadInt(keys::RingSaveOld), 362);
    EXPECT_EQ(r.f.store().ReadInt(keys::AllSaveGreenRings), 1112);
    EXPECT_FALSE(r.score().Doublit);
}

struct LabelCase {
    int32_t noLv;
    const char* label;
    const char* starKey; ///< where the best of a one-star finish lands; "" for nowhere
};

class StageLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(StageLabel, TheChosenStageNamesTheScreenAndItsStarKey) {
    const LabelCase& c = GetParam();
    Handover h;
    h.noLv = c.noLv;
    h.starGet = 1;
    ResultsScreen r(h, "", "Well done");
    r.runCount();
    EXPECT_EQ(r.f.get<Text>("StageText").text(), c.label);
    // Looks at each stage's key, so a best stored under the wrong stage fails. An empty `starKey`
    // equals none of them, which makes 0 the expected value throughout.
    for (std::string_view key : keys::Star) EXPECT_EQ(r.f.store().ReadInt(key), key == c.starKey ? 1 : 0) << key;
    EXPECT_EQ(r.f.store().ReadInt(""), 0) << "no key without a name";
}

// Stages 1 and 19 are the ends of the valid range. With 0, 20 and -1 the screen keeps its
// configured name, "Well done", and records no best.
INSTANTIATE_TEST_SUITE_P(Score, StageLabel,
                         ::testing::Values(LabelCase{7, "Stage 7", "Star7"}, LabelCase{1, "Stage 1", "Star1"},
                                           LabelCase{19, "Stage 19", "Star19"}, LabelCase{0, "Well done", ""},
                                           LabelCase{20, "Well done", ""}, LabelCase{-1, "Well done", ""}));

TEST(Score, AConfiguredStarKeyStaysWhenNoStageWasChosen) {
    Handover h;
    h.noLv = 0;
    h.starGet = 2;
    // Stage 0 has no key of its own, so the key configured on the component stays in force and
    // receives the two stars.
    ResultsScreen r(h, "Star1");
    r.runCount();
    EXPECT_EQ(r.f.store().ReadInt(keys::Star[0]), 2);
}

TEST(Score, AFullBankEndsItsCountsAtTheLimit) {
    Handover h;
    // Only 5 of the 12 rings fit into the bank and 3 into the lifetime total. Both must stop at
    // the limit instead of wrapping to a negative number.
    h.bank = kMax - 5;
    h.lifetime = kMax - 3;
    ResultsScreen r(h);
    r.runCount();
    EXPECT_EQ(r.f.seen().texts("text", "RintotalText"), numbers(kMax - 5, kMax));
    r.f.frames(61);
    EXPECT_TRUE(r.f.visible("BtnMenu"));
    EXPECT_EQ(r.f.store().ReadInt(keys::RingSaveOld), kMax);
    EXPECT_EQ(r.f.store().ReadInt(keys::AllSaveGreenRings), kMax);

    r.score().Doublit = true;
    // Nothing more fits, so the bonus ends at once rather than running for its hundred rings, and
    // the flag does not stay raised.
    r.f.frames(2);
    EXPECT_FALSE(r.score().Doublit) << "the bonus ends at the limit";
    EXPECT_EQ(r.f.store().ReadInt(keys::RingSaveOld), kMax);
}

TEST(Score, TheExitGoesToTheMap) {
    test::RealGame game;
    game.store().WriteInt(keys::NoLv, 4);
    game.store().WriteInt(keys::StarGet, 2);
    game.store().WriteInt(keys::RingGet, 12);
    game.start("Score");
    // Waits for the exit to show before tapping it, for at most 20 seconds of frames. The delay,
    // the count, two stars and the second after banking take only a few of them.
    ASSERT_TRUE(game.runUntilShowing("BtnMenu", 20 * 60)) << "the exit shows once the count is over";
    game.tap("BtnMenu");
    EXPECT_EQ(game.scene(), "Map");
}

} // namespace
} // namespace rd
