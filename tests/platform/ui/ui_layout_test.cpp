#include "platform/ui/ui_layout.hpp"

#include <gtest/gtest.h>

#include "platform/ui/widgets.hpp"
#include "tests/platform/core/engine_fixture.hpp"

namespace rd {
namespace {

struct UiFixture : testing::Test, test::EngineFixture {
    Object& element(const std::string& name, Object* parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 offsetMin,
                    glm::vec2 offsetMax) {
        Object& o = engine.createObject(name);
        if (parent) o.transform().setParent(&parent->transform());
        auto& r = o.addComponent<UiRect>();
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.offsetMin = offsetMin;
        r.offsetMax = offsetMax;
        return o;
    }
    const UiNode* node(const UiLayout& l, const std::string& name) {
        for (const UiNode& n : l.nodes())
            if (n.object->name() == name) return &n;
        return nullptr;
    }
};

TEST(UiLayoutScale, KeepsTheWholeReferenceCanvasInsideAnyWindow) {
    struct Case {
        glm::vec2 window;
        float scale;
    };
    const Case cases[] = {
        {{1920, 1080}, 1.0f},        // the reference itself
        {{1280, 720}, 2.0f / 3.0f},  // same shape, smaller
        {{2560, 1080}, 1.0f},        // wider: height decides
        {{390, 844}, 390.0f / 1920}, // a phone held upright: width decides
        {{844, 390}, 390.0f / 1080}, // the phone on its side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        EXPECT_FLOAT_EQ(UiLayout::scaleFor(c.window), c.scale);
        EXPECT_LE(kReferenceCanvas.x * c.scale, c.window.x + 1e-3f);
        EXPECT_LE(kReferenceCanvas.y * c.scale, c.window.y + 1e-3f);
    }
}

TEST_F(UiFixture, AnchorsAndOffsetsPlaceNestedElementsInWindowPixels) {
    // Top-left corner, 100 reference pixels in from the edges, 300 x 100; a child filling its right half.
    Object& box = element("Box", nullptr, {0, 1}, {0, 1}, {100, -200}, {400, -100});
    element("Half", &box, {0.5f, 0}, {1, 1}, {0, 0}, {0, 0});
    Object& label = engine.createObject("Label");
    label.transform().setParent(&box.transform());
    label.addComponent<Text>();
    const UiLayout l = UiLayout::build(engine, {1280, 720});
    const float s = 2.0f / 3.0f;
    const UiNode* b = node(l, "Box");
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->min.x, 100 * s, 1e-3);
    EXPECT_NEAR(b->min.y, 100 * s, 1e-3); // y runs down from the top edge
    EXPECT_NEAR(b->max.x, 400 * s, 1e-3);
    EXPECT_NEAR(b->max.y, 200 * s, 1e-3);
    const UiNode* h = node(l, "Half");
    ASSERT_TRUE(h);
    EXPECT_NEAR(h->min.x, 250 * s, 1e-3);
    EXPECT_NEAR(h->max.x, 400 * s, 1e-3);
    EXPECT_NEAR(h->min.y, b->min.y, 1e-3);
    const UiNode* t = node(l, "Label");
    ASSERT_TRUE(t) << "an element without a UiRect fills its parent";
    EXPECT_EQ(t->min, b->min);
    EXPECT_EQ(t->max, b->max);
}

TEST_F(UiFixture, AStretchedElementFollowsTheWindowShape) {
    element("Bar", nullptr, {0, 0}, {1, 0}, {20, 20}, {-20, 120});
    // A portrait window: the canvas is 1920 reference pixels wide and taller than 1080.
    const UiLayout l = UiLayout::build(engine, {390, 844});
    const UiNode* bar = node(l, "Bar");
    ASSERT_TRUE(bar);
    const float s = 390.0f / 1920;
    EXPECT_NEAR(bar->min.x, 20 * s, 1e-3);
    EXPECT_NEAR(bar->max.x, 390 - 20 * s, 1e-3);
    EXPECT_NEAR(bar->max.y, 844 - 20 * s, 1e-3);
    EXPECT_NEAR(bar->min.y, 844 - 120 * s, 1e-3);
}

TEST_F(UiFixture, InactiveTreesAreLeftOutAndDrawingFollowsTheHierarchy) {
    Object& panel = element("Panel", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    element("First", &panel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Object& hidden = element("Hidden", &panel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    element("HiddenChild", &hidden, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    element("Later", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    element("Second", &panel, {0, 0}, {1, 1}, {0, 0}, {0, 0}); // made last, still drawn with its parent
    hidden.setActive(false);
    const UiLayout l = UiLayout::build(engine, {1920, 1080});
    std::vector<std::string> order;
    for (const UiNode& n : l.nodes()) order.push_back(n.object->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Panel", "First", "Second", "Later"}));
}

TEST_F(UiFixture, ARootWithAHigherSortOrderIsDrawnAndPressedOverTreesMadeAfterIt) {
    Object& kept = element("KeptPanel", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0}); // made first, as survivors are
    kept.component<UiRect>()->sortOrder = 10;
    Button& close = kept.addComponent<Button>();
    kept.addComponent<Image>();
    element("KeptLabel", &kept, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    element("Screen", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0}).addComponent<Image>();
    element("Later", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    const UiLayout l = UiLayout::build(engine, {1920, 1080});
    std::vector<std::string> order;
    for (const UiNode& n : l.nodes()) order.push_back(n.object->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Screen", "Later", "KeptPanel", "KeptLabel"}));
    EXPECT_EQ(l.hit({960, 540}).button.get(), &close);
}

TEST_F(UiFixture, APressGoesToTheTopmostPictureAndItsButton) {
    Object& back = element("Back", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    back.addComponent<Image>();
    Object& button = element("Play", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, -100}, {200, 100});
    Button& play = button.addComponent<Button>();
    button.addComponent<Image>();
    Object& label = element("PlayLabel", &button, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    label.addComponent<Image>(); // a picture on the button: the press still belongs to the button
    Object& caption = element("Caption", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {-300, -50}, {300, 50});
    caption.addComponent<Text>(); // text over the button never takes the press
    Object& veil = element("Veil", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    veil.addComponent<Image>().color = glm::vec4(0, 0, 0, 0); // fully clear: no catch

    const UiLayout l = UiLayout::build(engine, {1920, 1080});
    const UiHit onButton = l.hit({960, 540});
    EXPECT_TRUE(onButton.caught);
    EXPECT_EQ(onButton.button.get(), &play);
    const UiHit beside = l.hit({100, 100});
    EXPECT_TRUE(beside.caught) << "the background picture catches it";
    EXPECT_FALSE(beside.button);

    veil.component<Image>()->color.a = 0.5f;
    const UiLayout covered = UiLayout::build(engine, {1920, 1080});
    EXPECT_FALSE(covered.hit({960, 540}).button) << "a veil over the button takes its presses";
}

TEST_F(UiFixture, TextWithoutAPlaceOnTheScreenStandsInTheWorld) {
    Object& box = engine.createObject("TrainingBox");
    box.transform().setPosition({-12, 1, 0});
    Object& hint = engine.createObject("Hint");
    hint.transform().setParent(&box.transform());
    hint.transform().setLocalPosition({0, 4, 0});
    hint.addComponent<Text>().initText("Hold to dive");
    Object& hud = element("Hud", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Object& label = engine.createObject("Label");
    label.transform().setParent(&hud.transform());
    label.addComponent<Text>();
    const UiLayout l = UiLayout::build(engine, {1920, 1080});
    ASSERT_EQ(l.worldTexts().size(), 1u);
    EXPECT_EQ(l.worldTexts()[0].position, glm::vec3(-12, 5, 0));
    EXPECT_FALSE(node(l, "Hint"));
    EXPECT_TRUE(node(l, "Label")) << "text under a UiRect is the interface's";
}

TEST_F(UiFixture, NothingIsCaughtOutsideEveryPicture) {
    Object& o = element("Small", nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    o.addComponent<Button>();
    const UiLayout l = UiLayout::build(engine, {1920, 1080});
    EXPECT_TRUE(l.hit({50, 1030}).button);
    EXPECT_FALSE(l.hit({500, 500}).caught);
}

TEST_F(UiFixture, AButtonSmallerThanAFingertipIsPressedInATouchAreaGrownToOne) {
    // At 1920x1080 reference pixels are window pixels; y runs up here and down in the window (1080 - y).
    // A thin slider-like button 200 x 2 at window y 579..581; two 24 x 24 buttons 6 pixels apart, whose
    // grown areas overlap; a 24 x 24 button with a panel drawn over its right side and beyond.
    Object& thin = element("Thin", nullptr, {0, 0}, {0, 0}, {400, 499}, {600, 501});
    Button& slider = thin.addComponent<Button>();
    Button& left = element("Left", nullptr, {0, 0}, {0, 0}, {700, 488}, {724, 512}).addComponent<Button>();
    Button& right = element("Right", nullptr, {0, 0}, {0, 0}, {730, 488}, {754, 512}).addComponent<Button>();
    Button& covered = element("Covered", nullptr, {0, 0}, {0, 0}, {1480, 488}, {1504, 512}).addComponent<Button>();
    element("Panel", nullptr, {0, 0}, {0, 0}, {1500, 0}, {1920, 1080}).addComponent<Image>();
    struct Case {
        glm::vec2 at; ///< window pixels, y down
        const Button* presses;
    };
    const Case cases[] = {
        {{500, 580}, &slider},   // on its picture
        {{500, 559}, &slider},   // 20 px beyond its edge, inside its 44 px area
        {{500, 556}, nullptr},   // 23 px beyond: outside
        {{500, 601}, &slider},   // below it likewise
        {{726, 580}, &left},     // between the two small ones, nearer the left one's picture
        {{728, 580}, &right},    // nearer the right one's
        {{712, 600}, &left},     // 8 px below the left one
        {{1475, 580}, &covered}, // beside the covered one, on nothing else
        {{1510, 580}, nullptr},  // its area reaches under the panel, which takes the press
    };
    const UiLayout l = UiLayout::build(engine, {1920, 1080});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        EXPECT_EQ(l.hit(c.at).button.get(), c.presses);
    }
    // With twice the pixels per CSS pixel a fingertip covers twice the pixels.
    const UiLayout dense = UiLayout::build(engine, UiScreen({1920, 1080}, {}, 2.0f));
    EXPECT_EQ(dense.hit({500, 580 - 40}).button.get(), &slider);
    EXPECT_EQ(dense.hit({500, 580 - 46}).button.get(), nullptr);
}

TEST_F(UiFixture, TheInterfaceKeepsOutOfTheSafeAreaInsetsAndOnlyABackdropCoversThem) {
    // A phone on its side with a notch on the left, rounded corners on the right and a home bar below.
    Object& canvas = element("Canvas", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    element("Backdrop", &canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0}).addComponent<Image>();
    element("Veil", &canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0}).addComponent<Button>(); // a press-catcher stays inside
    Object& back = element("Back", &canvas, {0, 1}, {0, 1}, {40, -150}, {300, -40});
    Button& press = back.addComponent<Button>();
    element("Counter", &canvas, {1, 0}, {1, 0}, {-200, 20}, {-20, 100}).addComponent<Text>().initText("12");
    const UiInsets in{47, 0, 47, 21};
    const UiLayout l = UiLayout::build(engine, UiScreen({844, 390}, in));
    const float s = std::min((844.0f - 94) / 1920, (390.0f - 21) / 1080);
    EXPECT_FLOAT_EQ(l.scale(), s);
    const UiNode* b = node(l, "Back");
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->min.x, 47 + 40 * s, 1e-3);
    EXPECT_NEAR(b->min.y, 40 * s, 1e-3);
    const UiNode* c = node(l, "Counter");
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->max.x, 844 - 47 - 20 * s, 1e-3);
    EXPECT_NEAR(c->max.y, 390 - 21 - 20 * s, 1e-3);
    const UiNode* backdrop = node(l, "Backdrop");
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(backdrop->min, glm::vec2(0, 0));
    EXPECT_EQ(backdrop->max, glm::vec2(844, 390));
    const UiNode* veil = node(l, "Veil");
    ASSERT_TRUE(veil);
    EXPECT_NEAR(veil->min.x, 47, 1e-3);
    EXPECT_NEAR(veil->min.y, 0, 1e-3);
    EXPECT_NEAR(veil->max.x, 844 - 47, 1e-3);
    EXPECT_NEAR(veil->max.y, 390 - 21, 1e-3);
    EXPECT_EQ(l.hit((b->min + b->max) * 0.5f).button.get(), &press);
    const UiLayout plain = UiLayout::build(engine, UiScreen({844, 390}));
    EXPECT_NEAR(node(plain, "Back")->min.x, 40 * UiLayout::scaleFor({844, 390}), 1e-3) << "a desktop window keeps no edge clear";
}

} // namespace
} // namespace rd
