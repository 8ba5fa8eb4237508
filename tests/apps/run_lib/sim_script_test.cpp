// A script's lines, however a file's editor ended and spaced them: every line counts for the error's
// number, blank and comment lines are skipped, and the words are what lies between white space.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/run_lib/sim_script.hpp"

namespace rd::sim {
namespace {

struct Step {
    long frame;
    ScriptStep::Kind kind;
    int line;
    std::vector<std::string> words;
    int32_t number;
};

std::vector<Step> stepsOf(const Script& s) {
    std::vector<Step> out;
    for (const auto& [frame, step] : s.steps) out.push_back({frame, step.kind, step.line, step.words, step.number});
    return out;
}

TEST(SimScript, LinesEndAndSpaceAsAnyEditorWritesThem) {
    const std::string texts[] = {
        "# settle\nat 60 press\n\nat 100 set AllRed=4\n",
        "# settle\r\nat 60 press\r\n\r\nat 100 set AllRed=4\r\n",
        "# settle\n  at\t60   press \n \t\nat 100\tset\t AllRed=4", // no line end after the last
    };
    for (const std::string& text : texts) {
        Script script;
        std::string error;
        ASSERT_TRUE(parseScript(text, "s.txt", script, error)) << error;
        const std::vector<Step> steps = stepsOf(script);
        ASSERT_EQ(steps.size(), 2u) << text;
        EXPECT_EQ(steps[0].frame, 60);
        EXPECT_EQ(steps[0].kind, ScriptStep::Kind::Press);
        EXPECT_EQ(steps[0].line, 2);
        EXPECT_EQ(steps[1].frame, 100);
        EXPECT_EQ(steps[1].kind, ScriptStep::Kind::Set);
        EXPECT_EQ(steps[1].line, 4);
        EXPECT_EQ(steps[1].words, std::vector<std::string>{"AllRed"}) << text;
        EXPECT_EQ(steps[1].number, 4);
    }
}

TEST(SimScript, ABadLineIsNamedByItsNumberBlankLinesCounted) {
    for (const std::string text : {"at 1 press\n\n\nat x release\n", "at 1 press\r\n\r\n\r\nat 2 hop\r\n"}) {
        Script script;
        std::string error;
        EXPECT_FALSE(parseScript(text, "s.txt", script, error));
        EXPECT_EQ(error.rfind("s.txt:4: ", 0), 0u) << error;
    }
}

} // namespace
} // namespace rd::sim
