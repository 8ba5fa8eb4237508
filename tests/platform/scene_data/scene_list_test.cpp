// The scene list: names in order, and bad lists refused with a line naming the file.

#include <gtest/gtest.h>

#include "platform/scene_data/scene_list.hpp"
#include "tests/platform/scene_data/scene_data_fixture.hpp"

namespace rd {
namespace {

// Each test writes JSON through a fresh fixture, hands the file's path to readSceneList, and
// checks the returned names together with the error string. A good list gives the names in file
// order and leaves the error empty. A refused one gives no names and a message that starts with
// the path relative to the fixture's folder.
TEST(SceneList, ReadsTheNamesInOrder) {
    test::SceneDataFixture f;
    // "Lv1" has no "why", so this also pins that key as optional.
    f.write("scenes/scene_list.json", R"({"scenes": [
        {"name": "Launch", "why": "opens at launch"}, {"name": "Map", "why": "after the launch screen"}, {"name": "Lv1"}]})");
    std::string error;
    EXPECT_EQ(readSceneList(f.path("scenes/scene_list.json"), error), (std::vector<std::string>{"Launch", "Map", "Lv1"}));
    EXPECT_EQ(error, "");
}

TEST(SceneList, RefusesBadLists) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {R"({"scenes": [{"name": "Launch"}, {"name": "Launch"}]})",
         "scenes/scene_list.json: scene 1: 'Launch' is listed twice"},
        {R"({"scenes": [{"why": "no name"}]})", "scenes/scene_list.json: scene 0: missing \"name\""},
        {R"({"scenes": [{"name": "Launch", "because": "typo"}]})", "scenes/scene_list.json: scene 0: unknown key 'because'"},
        {R"({"scenes": []})", "scenes/scene_list.json: lists no scenes"},
        {R"({"scenes": [{"name": 3}]})", "scenes/scene_list.json: scene 0: 'name': expected a text, got 3"},
        {R"(["Launch"])", "scenes/scene_list.json: expected {\"scenes\": [{\"name\": ..., \"why\": ...}, ...]}"},
        {"{\"scenes\": [\n", "scenes/scene_list.json: line 2, column 1: syntax error while parsing value - unexpected "
                             "end of input; expected '[', '{', or a literal"},
    };
    test::SceneDataFixture f;
    for (const Case& c : cases) {
        f.write("scenes/scene_list.json", c.text);
        // Declared inside the loop, so a message left by an earlier case can't satisfy this one.
        std::string error;
        EXPECT_TRUE(readSceneList(f.path("scenes/scene_list.json"), error).empty()) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    std::string error;
    EXPECT_TRUE(readSceneList(f.path("scenes/missing.json"), error).empty());
    EXPECT_EQ(error, "scenes/missing.json: cannot read the file");
}

} // namespace
} // namespace rd
