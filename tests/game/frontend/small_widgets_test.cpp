// The small interface behaviours: the three-page info panel, scrolling textures, turning widgets and
// the web links.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/frontend/rotate_ui.hpp"
#include "game/frontend/scroll_text.hpp"
#include "game/frontend/sosmed_link.hpp"
#include "game/frontend/touch_close.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/renderer.hpp"
#include "platform/services/web_address.hpp"
#include "tests/game/screen_fixture.hpp"

namespace rd {
namespace {

using test::label;
using test::make;
using test::refOf;

/// The first-run screen's info panel: three pages, then the confirmation button.
class InfoPanel {
public:
    // The klick given is the press count the panel starts from, so a test can begin in the middle
    // of the pages. With pageTwoUnset the second page's text is never assigned and keeps its
    // default.
    explicit InfoPanel(int32_t klick = 0, bool pageTwoUnset = false) : f({"Training"}) {
        f.scenes.scenes["Training"] = [klick, pageTwoUnset](Engine& e) {
            Object& info = make(e, "Info");
            label(e, "Page", "", &info);
            make(e, "GotIt", nullptr, false);
            make(e, "Sound").addComponent<AudioSource>();
            TouchClose& t = make(e, "Tutorial").addComponent<TouchClose>();
            t.Info = info.ref();
            t.GotItBtn = e.find("GotIt")->ref();
            t.Klick = klick;
            t.info = refOf<Text>(*e.find("Page"));
            t.Tutor1 = "Hold to dive";
            if (!pageTwoUnset) t.Tutor2 = "Let go to leap";
            t.Tutor3 = "Fly through the rings";
            t.Klicking = SoundClip{"click"};
            t.SoundOBj = e.find("Sound")->ref();
        };
        f.start("Training");
        f.frames(1);
    }
    // Press and release each get a frame of their own, so consecutive calls reach the game as
    // separate presses and not as one long hold. A call therefore costs two frames.
    void press() {
        f.host().core().router().scriptPress();
        f.frames(1);
        f.host().core().router().scriptRelease();
        f.frames(1);
    }
    std::string page() { return f.get<Text>("Page").text(); }
    std::size_t clicks() { return f.seen().of("sound", "Sound").size(); }

    test::ScreenFixture f;
};

TEST(TouchClose, EachPressClicksAndTurnsAPageAndTheFourthClosesThePanel) {
    InfoPanel p;
    EXPECT_EQ(p.page(), "");
    const char* pages[] = {"Hold to dive", "Let go to leap", "Fly through the rings"};
    for (int i = 0; i < 3; ++i) {
        p.press();
        EXPECT_EQ(p.page(), pages[i]);
        EXPECT_EQ(p.clicks(), static_cast<std::size_t>(i + 1));
        EXPECT_TRUE(p.f.visible("Info"));
    }
    // The count goes from 3 to 4: no page is left, so the panel gives way to the button, which was
    // created switched off.
    p.press();
    EXPECT_FALSE(p.f.visible("Info"));
    EXPECT_TRUE(p.f.visible("GotIt"));
    EXPECT_EQ(p.clicks(), 4u);
    p.press(); // presses go on counting and clicking
    EXPECT_EQ(p.f.get<TouchClose>("Tutorial").Klick, 5);
    EXPECT_EQ(p.clicks(), 5u);
}

TEST(TouchClose, ConfiguredCountShowsItsPageAtOnceAnUnsetPageIsEmptyAndTheCountStopsAtTheLimit) {
    InfoPanel one(1, true);
    EXPECT_EQ(one.page(), "Hold to dive") << "before any press";
    // The count goes from 1 to 2. The unset page must clear the text; leaving "Hold to dive" on
    // show would look as if the press had done nothing.
    one.press();
    EXPECT_EQ(one.page(), "");

    // One more step from the largest int32_t would overflow, which is undefined for signed
    // integers, so the count must stay where it is. It is also past the last page, so the panel
    // closes.
    InfoPanel full(std::numeric_limits<int32_t>::max());
    full.press();
    EXPECT_EQ(full.f.get<TouchClose>("Tutorial").Klick, std::numeric_limits<int32_t>::max());
    EXPECT_FALSE(full.f.visible("Info"));
}

/// One surface that scrolls, and another sharing its look that does not.
class Water {
public:
    explicit Water(bool oneway, float speed = -5.0f) : f({"Lv1"}) {
        f.scenes.scenes["Lv1"] = [oneway, speed](Engine& e) {
            Object& water = make(e, "Water");
            water.addComponent<Renderer>().material().mainTexture = "water";
            ScrollText& s = water.addComponent<ScrollText>();
            s.Oneway = oneway;
            s.scrollSpeed = speed;
            // Same texture name, but its own renderer and no ScrollText: it would move too if the
            // offset were shared by texture.
            make(e, "Pool").addComponent<Renderer>().material().mainTexture = "water";
        };
        f.start("Lv1");
    }
    glm::vec2 offset() { return f.get<Renderer>("Water").material().textureOffset; }
    test::ScreenFixture f;
};

// Offsets a whole texture apart look the same on a repeating texture.
void expectSameLook(glm::vec2 shown, glm::vec2 expected) {
    for (int k = 0; k < 2; ++k) {
        // Taking away the nearest whole number leaves the part of the difference that can be seen:
        // 0.75 against -11.25 is 12 apart and leaves 0, while 0.25 against -11.25 is 11.5 apart
        // and leaves half a texture.
        const double apart = static_cast<double>(shown[k]) - expected[k];
        EXPECT_NEAR(apart - std::round(apart), 0.0, 1e-4) << "axis " << k << ": " << shown[k] << " vs " << expected[k];
        EXPECT_GE(shown[k], 0.0f) << "kept within one repeat";
        EXPECT_LT(shown[k], 1.0f) << "kept within one repeat";
    }
}

TEST(ScrollText, TheOffsetFollowsTheGameClockAlongOneAxisOrBoth) {
    Water one(true), both(false);
    one.f.frames(120);
    both.f.frames(120);
    // 120 frames are 2 s at 60 frames a second, and 2 times -5 is -10, a whole number of repeats.
    // Rounding may leave the wrapped value just above 0 or just below 1, so it is compared by
    // look.
    expectSameLook(one.offset(), {-10.0f, 0.0f});
    expectSameLook(both.offset(), {-10.0f, -10.0f});
    one.f.frames(15); // 2.25 s: a quarter texture on
    expectSameLook(one.offset(), {-11.25f, 0.0f});
    // -11.25 + 12 = 0.75 lies far from both ends of the range, so here the value itself can be
    // checked.
    EXPECT_NEAR(one.offset().x, 0.75f, 1e-4);
    EXPECT_EQ(one.f.get<Renderer>("Pool").material().textureOffset, glm::vec2(0.0f)) << "its own material only";

    // Hours into a session a step is still the step of the first minute.
    const glm::vec2 late = ScrollText::OffsetAt(36000.0 + 1.0 / 60.0, -5.0f, false);
    // At 36000 s the product is -180000 plus a last step of -5/60, which wraps to about 0.9167. A
    // float near 180000 moves in steps of 1/64, so narrowing to float before wrapping would miss
    // this tolerance.
    EXPECT_NEAR(late.x, 1.0f - 5.0f / 60.0f, 1e-6);
}

TEST(ScrollText, StandsStillAtTimeScaleZero) {
    Water w(false);
    w.f.frames(45);
    // 45 frames are 0.75 s, so the offset is -3.75, wrapped to 0.25. Being off zero, it tells
    // standing still from jumping back to the start.
    const glm::vec2 before = w.offset();
    w.f.engine().setTimeScale(0);
    w.f.frames(60);
    EXPECT_EQ(w.offset(), before);
}

TEST(RotateUi, TurnsClockwiseAtItsSpeedFromTheUnrotatedPoseOrHoldsItAtZero) {
    for (int32_t speed : {90, 0}) {
        SCOPED_TRACE(speed);
        test::ScreenFixture f({"Menu"});
        f.scenes.scenes["Menu"] = [speed](Engine& e) {
            Object& w = make(e, "Spinner");
            // A tilted pose that must be gone afterwards, at speed 0 too: the component sets the
            // rotation from its own angle instead of adding to what it finds.
            w.transform().setEulerAngles({30.0f, 45.0f, 10.0f});
            w.addComponent<RotateUi>().Speed = speed;
        };
        f.start("Menu");
        f.frames(60);
        const glm::quat expected = Transform::euler({0.0f, 0.0f, -static_cast<float>(speed)});
        const glm::quat shown = f.object("Spinner").transform().rotation();
        // A quaternion and its negative are the same rotation, so dot products of 1 and -1 both
        // mean equal.
        EXPECT_NEAR(std::abs(glm::dot(shown, expected)), 1.0f, 1e-5);
        EXPECT_NEAR(f.object("Spinner").transform().forward().z, 1.0f, 1e-5) << "about the forward axis alone";
    }
    // A long session keeps the angle within one turn.
    test::ScreenFixture f({"Menu"});
    f.scenes.scenes["Menu"] = [](Engine& e) { make(e, "Spinner").addComponent<RotateUi>().Speed = 7777; };
    f.start("Menu");
    f.frames(600);
    // 600 frames are 10 s, and 7777 degrees a second make 77770 degrees: 216 full turns and 10
    // degrees over.
    EXPECT_LT(std::abs(f.get<RotateUi>("Spinner").angles().z), 360.0f);
}

TEST(SosmedLink, EachLinkReachesThePlatformAsConfiguredAndABadOneIsRefused) {
    test::ScreenFixture f({"Menu"});
    f.scenes.scenes["Menu"] = [](Engine& e) {
        SosmedLink& s = make(e, "Links").addComponent<SosmedLink>();
        s.LinkFb = "https://social.example/ringdive?ref=menu&x=1";
        s.LinkINS = "http://photos.example/ringdive";
        s.LinkWeb = "HTTPS://ringdive.example/";
        s.LinkPremium = "file:///etc/passwd";
    };
    f.start("Menu");
    f.frames(1);
    SosmedLink& s = f.get<SosmedLink>("Links");
    s.FBOpen();
    s.InsOpen();
    s.WebOpenon();
    s.LinkPreOpen();
    EXPECT_EQ(f.device().opened, (std::vector<std::string>{"https://social.example/ringdive?ref=menu&x=1",
                                                          "http://photos.example/ringdive", "HTTPS://ringdive.example/"}));
    EXPECT_EQ(f.device().refused, std::vector<std::string>{"file:///etc/passwd"});
    EXPECT_EQ(f.seen().texts("log"),
              std::vector<std::string>{"Not opening \"file:///etc/passwd\": only http and https addresses are opened"});
}

TEST(WebAddress, OnlyPlainHttpAndHttpsPagesAreOpened) {
    struct Case {
        const char* address;
        const char* why; ///< empty: opened
    };
    const Case table[] = {
        {"https://ringdive.example/a?b=c#d", ""},
        {"http://ringdive.example", ""},
        {"", "the address is empty"},
        {"-https://ringdive.example", "the address starts with '-'"},
        {"--help", "the address starts with '-'"},
        {"javascript:alert(1)", "only http and https addresses are opened"},
        {"ftp://ringdive.example", "only http and https addresses are opened"},
        {"https:/ringdive.example", "only http and https addresses are opened"},
        {"https://", "the address names no host"},
        {"https:///etc/passwd", "the address names no host"},
        {"https://a.example/\n--new", "the address holds a blank or a control character"},
        {"https://a.example/ b", "the address holds a blank or a control character"},
        {"https://a.example/\x7f", "the address holds a blank or a control character"},
    };
    for (const Case& c : table) EXPECT_EQ(whyNotOpenable(c.address), c.why) << c.address;
    // Control byte 1 is written as \x01 and the inner quote as \x22, so the address can neither
    // end its own quotes nor put raw control characters in the log.
    EXPECT_EQ(refusalLine("https://a.example/\x01\"x"),
              "Not opening \"https://a.example/\\x01\\x22x\": the address holds a blank or a control character");
    // A long address is cut to 200 characters plus three that mark the cut; the other three are
    // the closing quote, the colon and the blank.
    EXPECT_EQ(refusalLine(std::string(300, 'x')).size(), std::string("Not opening \"").size() + 200 + 3 + 3 +
                                                          std::string("only http and https addresses are opened").size());
    EXPECT_EQ(refusalLine("https://ok.example"), "");
}

} // namespace
} // namespace rd
