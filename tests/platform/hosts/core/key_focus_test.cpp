// The arrows' way between buttons, on the shape of the menu as a phone lays it out: a corner button
// over a row, a big button left of its middle and a row of small ones along the bottom.

#include "platform/hosts/core/key_focus.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/ui/widgets.hpp"
#include "tests/platform/core/engine_fixture.hpp"

namespace rd {
namespace {

struct KeyFocusTest : testing::Test, test::EngineFixture {
    std::vector<KeyFocus::Stop> stops;
    void stop(const std::string& name, glm::vec2 centre) {
        Object& o = engine.createObject(name);
        stops.push_back({&o.addComponent<Button>(), centre});
    }
    std::string moved(const std::string& from, FocusMove way) {
        KeyFocus focus;
        for (const KeyFocus::Stop& s : stops)
            if (s.button->object().name() == from) focus.focusOn(s.button);
        focus.show();
        focus.move(way, stops);
        return focus.button() ? focus.button()->object().name() : "";
    }
};

TEST_F(KeyFocusTest, AnArrowGoesToTheNearestRowThatWayAndInItToTheButtonMostInLine) {
    stop("Settings", {775, 34});
    stop("Play", {422, 173});
    stop("Map", {150, 263});
    stop("Shop", {422, 263});
    stop("Achievements", {545, 263});
    stop("Trophies", {667, 263});
    stop("Community", {500, 355});
    stop("NoAds", {782, 355});
    struct Case {
        const char* from;
        FocusMove way;
        const char* to;
    };
    const Case cases[] = {
        {"Settings", FocusMove::Down, "Trophies"}, // the row under it, not the bottom button in its column
        {"Trophies", FocusMove::Up, "Settings"},
        {"Trophies", FocusMove::Down, "NoAds"},
        {"Shop", FocusMove::Up, "Play"},
        {"Shop", FocusMove::Right, "Achievements"},
        {"Trophies", FocusMove::Right, "NoAds"}, // nothing within 45 degrees: the nearest that way
        {"Map", FocusMove::Left, "Map"},         // nothing that way: it stays
    };
    for (const Case& c : cases) EXPECT_EQ(moved(c.from, c.way), c.to) << c.from;
}

} // namespace
} // namespace rd
