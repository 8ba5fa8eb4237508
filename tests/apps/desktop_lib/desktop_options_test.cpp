/*
 * Checks how an argument list becomes a DesktopParse, which carries both the parsed args and an
 * error text. A good list must leave the error empty and fill the args; a bad one must put a
 * message in the error. fixedStep() is then asked of the parsed args, since it follows from which
 * options were given and is no option itself. The parser is called directly with vectors of
 * strings, so nothing here needs a window, a store or a file.
 */
#include "apps/desktop_lib/desktop_options.hpp"

#include <gtest/gtest.h>

namespace rd::desktop {
namespace {

TEST(DesktopOptions, ReadsEveryOption) {
    const DesktopParse p = parseDesktopArgs({"--scene", "Lv3", "--store", "/tmp/s", "--set", "NoLv=3", "--date", "2026-02-28",
                                             "--offline", "--ads", "nofill", "--script", "road.txt", "--bot", "--frames", "900",
                                             "--screenshot", "10:a.png", "--screenshot", "20:shots/b.png", "--size", "390x844",
                                             "--fullscreen", "--mute", "--seed", "7", "--data", "/data", "--open-run",
                                             "friend.run"});
    ASSERT_EQ(p.error, "");
    const DesktopArgs& a = p.args;
    EXPECT_EQ(a.scene, "Lv3");
    EXPECT_EQ(a.store, "/tmp/s");
    // The size is asserted before the element is read, so a parser that dropped the option stops
    // the test here and does not index an empty vector.
    ASSERT_EQ(a.sets.size(), 1u);
    EXPECT_EQ(a.sets[0], (std::pair<std::string, int32_t>{"NoLv", 3}));
    ASSERT_TRUE(a.date);
    EXPECT_EQ(a.date->day, 28);
    // --offline is kept the other way round, as online being false.
    EXPECT_FALSE(a.online);
    EXPECT_EQ(a.ads, ads::Outcome::NoFill);
    EXPECT_EQ(a.script, "road.txt");
    EXPECT_TRUE(a.bot);
    EXPECT_EQ(a.frames, 900);
    ASSERT_EQ(a.screenshots.size(), 2u);
    // --screenshot may be repeated and keeps its order: 20:shots/b.png came second, so it is entry
    // 1, split at the colon into frame 20 and its path.
    EXPECT_EQ(a.screenshots[1].frame, 20);
    EXPECT_EQ(a.screenshots[1].file, "shots/b.png");
    EXPECT_EQ(a.size, glm::ivec2(390, 844));
    EXPECT_TRUE(a.fullscreen);
    EXPECT_TRUE(a.mute);
    EXPECT_EQ(a.seed, 7u);
    EXPECT_EQ(a.data, "/data");
    EXPECT_EQ(a.openRun, "friend.run");
    EXPECT_TRUE(a.fixedStep());
}

// --frames, --script and --bot are each enough alone; --scene, --size and --open-run leave the
// step to the clock.
TEST(DesktopOptions, OnlyReplaysRunOnAFixedStep) {
    EXPECT_FALSE(parseDesktopArgs({}).args.fixedStep()) << "the game itself follows the clock";
    EXPECT_FALSE(parseDesktopArgs({"--scene", "Map", "--size", "800x600"}).args.fixedStep());
    EXPECT_TRUE(parseDesktopArgs({"--frames", "10"}).args.fixedStep());
    EXPECT_TRUE(parseDesktopArgs({"--script", "s.txt"}).args.fixedStep());
    EXPECT_TRUE(parseDesktopArgs({"--bot"}).args.fixedStep());
    EXPECT_FALSE(parseDesktopArgs({"--open-run", "friend.run"}).args.fixedStep()) << "a run shown in the player's own game";
}

TEST(DesktopOptions, BadArgumentsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // Some values have the right shape and are still refused: 100x100 reads as a size but gets the
    // same answer as big, and 2026-02-30 names a day February lacks.
    const Case cases[] = {
        {{"--windowed"}, "unknown argument '--windowed'"},
        {{"--scene"}, "--scene needs a value"},
        {{"--size", "big"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "100x100"}, "--size wants WIDTHxHEIGHT"},
        {{"--screenshot", "shot.png"}, "--screenshot wants FRAME:PATH"},
        {{"--screenshot", "-1:a.png"}, "--screenshot wants FRAME:PATH"},
        {{"--screenshot", "5:"}, "--screenshot wants FRAME:PATH"},
        {{"--frames", "ten"}, "--frames wants a whole number"},
        {{"--date", "2026-02-30"}, "--date wants a real date"},
        {{"--ads", "maybe"}, "--ads wants fill, nofill or fail"},
        {{"--set", "NoLv"}, "--set wants KEY=VALUE"},
        {{"--seed", "-3"}, "--seed wants a whole number"},
        {{"--export-save"}, "--export-save needs a FILE"},
        {{"--import-save", ""}, "--import-save needs a FILE"},
        {{"--export-save", "a", "--import-save", "b"}, "give one --export-save or --import-save, once"},
        {{"--import-save", "a", "--import-save", "b"}, "give one --export-save or --import-save, once"},
        {{"--import-save", "a", "--bot"}, "--import-save works on the saved progress alone: it takes only --store"},
        {{"--scene", "Map", "--export-save", "a"}, "--export-save works on the saved progress alone"},
        {{"--open-run", ""}, "--open-run needs a FILE"},
        {{"--open-run", "a.run", "--watch", "a.run"}, "give --watch (the run alone) or --open-run (in your game), not both"},
    };
    for (const Case& c : cases) {
        const DesktopParse p = parseDesktopArgs(c.args);
        // Only a fragment has to appear, so the message may say more around it. The first argument
        // labels a failure, so a case needs at least one.
        EXPECT_NE(p.error.find(c.says), std::string::npos) << c.args[0] << ": " << p.error;
    }
}

} // namespace
} // namespace rd::desktop
