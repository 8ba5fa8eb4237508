// Files a clumsy editor or an attacker could hand the loader: numbers beyond a double, nesting deep
// enough to overflow the stack, keys given twice, and sizes far past any real scene. Each is refused
// with one short line naming the place, nothing is built, and the running scene goes on.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/scene_data/detail/scene_parse.hpp"
#include "tests/platform/scene_data/scene_data_fixture.hpp"

namespace rd {
namespace {

// The opening and closing brackets match in number, so the text is well formed and depth is the
// one thing wrong with it.
std::string nested(std::size_t depth, const std::string& inside = "1") {
    return std::string(depth, '[') + inside + std::string(depth, ']');
}

// The head must end inside an open array, because the closing "]}" is added here. The comma goes
// before each object but the first.
std::string objects(std::size_t count, const std::string& head) {
    std::string text = head;
    for (std::size_t i = 0; i < count; ++i) text += (i ? ",{\"name\":\"O" : "{\"name\":\"O") + std::to_string(i) + "\"}";
    return text + "]}";
}

struct TextCase {
    std::string what;
    std::string scene;                                     ///< scenes/Bad.json
    std::vector<std::pair<std::string, std::string>> more; ///< further files
    std::string error;                                     ///< the whole line, or its start when it ends in "*"
};

// The test framework prints a parameter through this operator, so a failure shows the short label
// instead of megabytes of scene text.
std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << c.what; }

std::string probeScene(const std::string& fields) {
    return "{\"scene\": \"Bad\", \"objects\": [\n{\"name\": \"P\", \"components\": [{\"class\": \"Probe\", " + fields +
           "}]}]}";
}

// The framework builds a new object for each case, so each one gets its own folder, engine and
// log.
class BadTextTest : public ::testing::TestWithParam<TextCase>, public test::SceneDataFixture {};

TEST_P(BadTextTest, IsRefusedInOneShortLineAndTheRunningSceneStays) {
    const TextCase& c = GetParam();
    write("scenes/Launch.json", R"({"scene": "Launch", "objects": [{"name": "Logo"}]})");
    engine.scenes().setSceneList({"Launch", "Bad"});
    // Attaches the scene source to the engine, so it has to come before the first load.
    files();
    ASSERT_TRUE(engine.scenes().loadNow("Launch"));
    write("scenes/Bad.json", c.scene);
    for (auto& [file, text] : c.more) write(file, text);
    // Drops whatever the setup logged, so that the count below covers the refusal alone.
    logLines.clear();

    EXPECT_FALSE(engine.scenes().loadNow("Bad"));
    ASSERT_EQ(logLines.size(), 1u);
    // A trailing star asks for a prefix match: the star is cut off and the log line is shortened
    // to the same length before comparing.
    if (!c.error.empty() && c.error.back() == '*')
        EXPECT_EQ(logLines[0].substr(0, c.error.size() - 1), c.error.substr(0, c.error.size() - 1)) << logLines[0];
    else
        EXPECT_EQ(logLines[0], c.error);
    EXPECT_LT(logLines[0].size(), 300u) << "values in messages are cut short";
    EXPECT_EQ(engine.scenes().activeName(), "Launch");
    EXPECT_EQ(named("Logo").size(), 1u);
    EXPECT_TRUE(named("P").empty()) << "nothing of the bad scene was built";
    // One frame is run after the refusal, so that a scene change left pending would show.
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(engine.scenes().activeName(), "Launch");
}

const std::string kBad = "scenes/Bad.json: ";
const std::string kDeep = nested(100000);

// The depth cases count the levels already open. The label value sits inside five, so 27 brackets
// from column 58 reach level 32 and the next, at column 85, is refused. An object name at column
// 39 has three levels around it, giving 39 + 29 = 68. Each nested object takes 5 characters, so
// the 33rd opens at 32 * 5 + 1 = 161. The large file is 31 bytes of scene plus 5 * 1048576 spaces,
// which makes 5242911.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTextTest,
    ::testing::Values(
        TextCase{"a whole file that is a number too large", "1e309", {},
                 kBad + "line 1, column 1: the number 1e309 is too large for a double"},
        TextCase{"a field number too large", probeScene(R"("speed": -1e309)"), {},
                 kBad + "line 2, column 58: the number -1e309 is too large for a double"},
        TextCase{"a number in a template too large",
                 R"({"scene": "Bad", "objects": [{"name": "R", "template": "Huge"}]})",
                 {{"scenes/templates/Huge.json", R"({"template": "Huge", "objects": [{"name": "Huge", "position": [0, 0, 2e400]}]})"}},
                 "scenes/templates/Huge.json: line 1, column 70: the number 2e400 is too large for a double"},
        TextCase{"a number written with a thousand digits", probeScene("\"count\": " + std::string(1000, '9')), {},
                 kBad + "line 2, column 58: a number of 1000 characters, longer than the 64 allowed"},
        TextCase{"nesting 100,000 deep as a field value", probeScene("\"label\": " + kDeep), {},
                 kBad + "line 2, column 85: nested deeper than 32 levels"},
        TextCase{"nesting 100,000 deep as an object name",
                 "{\"scene\": \"Bad\", \"objects\": [{\"name\": " + kDeep + "}]}", {},
                 kBad + "line 1, column 68: nested deeper than 32 levels"},
        TextCase{"nested objects 100,000 deep", [] {
                     std::string s;
                     // The repeated unit is five characters long, so it is appended in a loop; the
                     // fill constructor of std::string repeats a single character.
                     for (int i = 0; i < 100000; ++i) s += "{\"a\":";
                     return s + "1" + std::string(100000, '}');
                 }(), {}, kBad + "line 1, column 161: nested deeper than 32 levels"},
        TextCase{"two class keys", probeScene(R"("class": "Text")"), {},
                 kBad + "line 2, column 49: key \"class\" appears twice in one object"},
        TextCase{"a field given twice, once escaped", probeScene(R"("speed": 1, "sp\u0065ed": 2)"), {},
                 kBad + "line 2, column 61: key \"speed\" appears twice in one object"},
        TextCase{"two scene keys", R"({"scene": "Bad", "scene": "Other", "objects": []})", {},
                 kBad + "line 1, column 18: key \"scene\" appears twice in one object"},
        TextCase{"an object name of 5,000 bytes",
                 "{\"scene\": \"Bad\", \"objects\": [{\"name\": \"" + std::string(5000, 'n') + "\"}]}", {},
                 kBad + "line 1, column 39: a text of 5000 bytes, longer than the 4096 allowed"},
        TextCase{"a file over 4 MiB", "{\"scene\": \"Bad\", \"objects\": []}" + std::string(5u << 20, ' '), {},
                 kBad + "5242911 bytes, larger than the 4194304 a data file may hold"},
        TextCase{"more objects than a file may hold",
                 objects(scene_data::kMaxObjectsPerFile + 1, R"({"scene": "Bad", "objects": [)"), {},
                 kBad + "10001 objects, more than the 10000 a file may hold"},
        TextCase{"templates copied past the objects a scene may hold",
                 [] {
                     std::string s = R"({"scene": "Bad", "objects": [)";
                     // 201 copies of a 100-object template make 20100 objects, while 200 copies
                     // would land exactly on the limit of 20000. The scene file itself lists just
                     // 201 entries, well below the limit for one file.
                     for (int i = 0; i < 201; ++i) s += std::string(i ? "," : "") + R"({"template": "Crowd"})";
                     return s + "]}";
                 }(),
                 {{"scenes/templates/Crowd.json", [] {
                       std::string s = R"({"template": "Crowd", "objects": [{"name": "Crowd"})";
                       // Starts at 1 because the root is already written: 1 + 99 = 100 objects.
                       for (int i = 1; i < 100; ++i) s += R"(,{"name": "C", "parent": "Crowd"})";
                       return s + "]}";
                   }()}},
                 kBad + "object 'Crowd': copying template 'Crowd' would make more than 20000 objects"},
        TextCase{"an unknown class with a long name",
                 R"({"scene": "Bad", "objects": [{"name": "P", "components": [{"class": ")" + std::string(3000, 'C') +
                     R"("}]}]})",
                 {}, kBad + "object 'P', component 'CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC...': unknown class"}),
    [](const ::testing::TestParamInfo<TextCase>& info) {
        std::string name;
        // Test names may hold letters, digits and underscores, so other characters are replaced.
        // Two labels must not become equal this way, as names in a suite have to be unique. The
        // cast matters because isalnum is undefined for negative char values.
        for (char ch : info.param.what) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

} // namespace
} // namespace rd
