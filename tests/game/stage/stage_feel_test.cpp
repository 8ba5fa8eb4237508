// What a player sees of the core skill in the real first stage: the jump gauge fills with the charge
// as the controller holds it (slower in a slow motion, since the charge grows in scaled time) and
// marks the full charge; and the stage camera keeps a full leap, at the top of its arc, inside the
// picture and clear of the ring counter, in windows from 16:9 to 21:9, also a leap that takes five
// rings in a row and so plays the combo's camera zoom; the banner texts and the stage's title print
// where the character never goes, in every look's camera; and the how-to line of the HUD is up
// exactly while the character swims in the training zone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "apps/run_lib/bot.hpp"
#include "tests/support/real_game.hpp"
#include "game/stage/player_move.hpp"
#include "platform/hosts/headless/headless_host.hpp"
#include "platform/render/camera_view.hpp"
#include "platform/ui/ui_layout.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {
namespace {

/// Stage 1 as the game ships it, in the headless host at 60 frames a second.
struct Stage1 : test::RealGame {
    explicit Stage1(int onTheWater = 30, int stage = 1) {
        host->core().store().WriteInt("NoLv", stage);
        EXPECT_TRUE(host->core().start("Lv" + std::to_string(stage)));
        host->steps(onTheWater);
    }
    Object& find(std::string_view name) {
        Object* o = engine().find(name);
        if (!o) throw std::runtime_error("stage 1 has no " + std::string(name));
        return *o;
    }
    PlayerMove& player() { return *find("Player").component<PlayerMove>(); }
};

TEST(StageFeel, TheJumpGaugeFillsWithTheChargeAndMarksItFull) {
    struct Case {
        int heldFrames;    ///< frames the pointer is down, the press's own frame included
        float timeScale;   ///< 1, or a slow motion's scale
        float fill;        ///< the gauge's fill in the last held frame
        bool full;
    };
    const Case cases[] = {
        {1, 1.0f, 0.0333f, false},  {6, 1.0f, 0.2f, false},    {15, 1.0f, 0.5f, false},
        {29, 1.0f, 0.9667f, false}, {31, 1.0f, 1.0f, true},    {50, 1.0f, 1.0f, true},    {15, 0.3f, 0.15f, false},
        {30, 0.3f, 0.3f, false},    {30, 0.5f, 0.5f, false},   {120, 0.3f, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heldFrames << " frames held at time scale " << c.timeScale);
        Stage1 s;
        Object& gauge = s.find("ChargeGauge");
        const FilledImage& fill = *s.find("ChargeFill").component<FilledImage>();
        Object& fullMark = s.find("ChargeFull");
        EXPECT_FALSE(gauge.activeInHierarchy()) << "hidden until the pointer goes down";
        s.engine().setTimeScale(c.timeScale);
        s.host->core().router().scriptPress();
        for (int i = 0; i < c.heldFrames; ++i) s.host->step();
        EXPECT_TRUE(gauge.activeInHierarchy());
        EXPECT_NEAR(fill.fillAmount(), c.fill, 0.002f);
        EXPECT_NEAR(fill.fillAmount(), s.player().jumpPower / 4000.0f, 1e-4f) << "the gauge shows the controller's charge";
        EXPECT_EQ(fullMark.activeInHierarchy(), c.full);
        s.host->core().router().scriptRelease();
        s.host->step();
        EXPECT_FALSE(gauge.activeInHierarchy()) << "gone once the pointer is up";
    }
}

/// Where a world point lands in the picture, normalised device units (x right, y up).
glm::vec2 onScreen(const CameraView& v, glm::vec3 p) {
    const glm::vec4 c = v.projection * v.view * glm::vec4(p, 1.0f);
    return glm::vec2(c) / c.w;
}

/// What a window of this aspect shows of the character: the body's far ends (head and tail along the
/// swim, a little above and below its middle) and the water under it, in normalised device units; and
/// the line under the counters at the top of the picture.
struct Seen {
    float hudLine = 1.0f;
    std::vector<glm::vec2> body;
    glm::vec2 water{0.0f};
};

Seen seen(Engine& engine, glm::vec3 at, float aspect) {
    Seen out;
    const glm::vec2 window(1080.0f * aspect, 1080.0f);
    const UiLayout hud = UiLayout::build(engine, window);
    float hudBottom = 0;
    for (const char* name : {"RingCountText", "StageText", "RingIcon"})
        for (const UiNode& n : hud.nodes())
            if (n.object->name() == name) hudBottom = std::max(hudBottom, n.max.y);
    out.hudLine = 1.0f - 2.0f * hudBottom / window.y;
    const CameraView v = cameraView(engine, aspect);
    EXPECT_TRUE(v.found);
    for (const glm::vec3 end : {glm::vec3(-1.2f, 0.8f, 0.0f), glm::vec3(1.2f, 0.8f, 0.0f), glm::vec3(0, -0.6f, 0)})
        out.body.push_back(onScreen(v, at + end));
    out.water = onScreen(v, glm::vec3(at.x, -3.0f, 0.0f));
    return out;
}

TEST(StageFeel, AFullLeapStaysInThePictureAndClearOfTheRingCounter) {
    constexpr float kAspects[] = {16.0f / 9.0f, 21.0f / 9.0f};
    Stage1 s;
    Transform& body = s.find("Player").transform();
    const float start = body.position().y;
    s.host->core().router().scriptPress();
    s.host->steps(40);
    s.host->core().router().scriptRelease();
    // The camera follows in the late step, so each frame's view is the one the player sees.
    float top = start;
    Seen atTop[2];
    for (int i = 0; i < 240; ++i) {
        s.host->step();
        const glm::vec3 p = body.position();
        if (p.y <= top) continue;
        top = p.y;
        for (int a = 0; a < 2; ++a) atTop[a] = seen(s.engine(), p, kAspects[a]);
    }
    EXPECT_GT(top, start + 4.0f) << "the leap was not a full one";
    for (int a = 0; a < 2; ++a) {
        SCOPED_TRACE(testing::Message() << "aspect " << kAspects[a]);
        for (const glm::vec2 p : atTop[a].body) {
            EXPECT_LT(p.y, atTop[a].hudLine - 0.03f) << "the top of the leap runs into the counters";
            EXPECT_GT(p.x, -0.95f);
            EXPECT_LT(p.x, 0.95f);
        }
        EXPECT_GT(atTop[a].water.y, -0.95f) << "the water left the picture";
    }
}

TEST(StageFeel, ALeapThatTakesAComboStaysInThePictureThroughTheCameraZoom) {
    constexpr float kAspects[] = {16.0f / 9.0f, 21.0f / 9.0f};
    Stage1 s;
    Bot bot;
    Transform& body = s.find("Player").transform();
    const Animator& camera = *s.find("Camera").component<Animator>();
    // The bot plays on until a combo is paid in the air: the fifth ring of a leap's row.
    size_t zooms = 0;
    bool airborne = false;
    for (int i = 0; i < 60 * 30 && !airborne; ++i) {
        bot.beforeFrame(*s.host);
        s.host->step();
        if (camera.triggers().size() > zooms) {
            zooms = camera.triggers().size();
            airborne = !s.player().inground;
        }
    }
    ASSERT_TRUE(airborne) << "no combo was paid in the air";
    int frames = 0;
    for (; camera.sinceTrigger() < kZoomSeconds; ++frames) {
        for (const float aspect : kAspects) {
            const Seen in = seen(s.engine(), body.position(), aspect);
            for (const glm::vec2 p : in.body) {
                EXPECT_LT(p.y, in.hudLine - 0.03f) << "frame " << frames << " of the zoom, aspect " << aspect;
                EXPECT_GT(p.x, -0.95f) << "frame " << frames << " of the zoom, aspect " << aspect;
                EXPECT_LT(p.x, 0.95f) << "frame " << frames << " of the zoom, aspect " << aspect;
                EXPECT_GT(p.y, -0.95f) << "frame " << frames << " of the zoom, aspect " << aspect;
            }
        }
        bot.beforeFrame(*s.host);
        s.host->step();
    }
    EXPECT_GT(frames, 60) << "the zoom was not watched through";
}

/// A rectangle in reference pixels of the HUD, y down from the top.
struct RefBox {
    glm::vec2 min{0.0f}, max{0.0f};
    bool meets(const RefBox& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

/// Where a text of the HUD sits, shown or not: the HUD fills the window, so a text placed on it by
/// anchors and offsets lies at anchor * canvas + offset.
RefBox hudBox(Object& object, glm::vec2 canvas) {
    const UiRect& r = *object.component<UiRect>();
    EXPECT_EQ(object.transform().parent()->object().name(), "Hud") << object.name();
    const glm::vec2 lo = r.anchorMin * canvas + r.offsetMin, hi = r.anchorMax * canvas + r.offsetMax;
    return {{lo.x, canvas.y - hi.y}, {hi.x, canvas.y - lo.y}};
}

/// The character's box in the picture, in the HUD's reference pixels: the corners of a box around its
/// body (head to tail, fins to belly, side to side) projected and their bounds taken.
RefBox characterBox(Engine& engine, glm::vec3 at, glm::vec2 window) {
    const CameraView v = cameraView(engine, window.x / window.y);
    const float scale = UiLayout::scaleFor(window);
    RefBox box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const float x : {-1.2f, 1.2f})
        for (const float y : {-0.6f, 0.8f})
            for (const float z : {-0.5f, 0.5f}) {
                const glm::vec2 ndc = onScreen(v, at + glm::vec3(x, y, z));
                const glm::vec2 ref((ndc.x + 1.0f) * 0.5f * window.x / scale, (1.0f - ndc.y) * 0.5f * window.y / scale);
                box.min = glm::min(box.min, ref);
                box.max = glm::max(box.max, ref);
            }
    return box;
}

class BannerBand : public ::testing::TestWithParam<int> {};

TEST_P(BannerBand, TheBannerTextsAndTheStageTitleNeverMeetTheCharacterThroughLeapsWithACombo) {
    // 16:9, 21:9 and a phone on its side.
    const glm::vec2 windows[] = {{1920, 1080}, {2520, 1080}, {844, 390}};
    const char* texts[] = {"Getcombo", "cOMBOfILED", "GetHiiUi", "GetGold", "StageText"};
    Stage1 s(30, GetParam());
    Bot bot;
    Transform& body = s.find("Player").transform();
    const Animator& camera = *s.find("Camera").component<Animator>();
    // The bot plays the stage on through its leaps until two combos have been paid in the air and the
    // leap of the second has landed, the camera's zoom included.
    int airCombos = 0;
    size_t zooms = 0;
    int frames = 0;
    for (; frames < 60 * 60 && !(airCombos >= 2 && s.player().inground); ++frames) {
        bot.beforeFrame(*s.host);
        s.host->step();
        if (camera.triggers().size() > zooms) {
            zooms = camera.triggers().size();
            if (!s.player().inground) ++airCombos;
        }
        for (const glm::vec2 window : windows) {
            const glm::vec2 canvas = window / UiLayout::scaleFor(window);
            const RefBox fish = characterBox(s.engine(), body.position(), window);
            for (const char* text : texts)
                ASSERT_FALSE(hudBox(s.find(text), canvas).meets(fish))
                    << text << " meets the character in frame " << frames << " in a " << window.x << "x" << window.y
                    << " window (character " << fish.min.x << "," << fish.min.y << " - " << fish.max.x << "," << fish.max.y << ")";
        }
    }
    EXPECT_GE(airCombos, 2) << "no two combos were paid in the air";
}

// One stage of each look: each has a camera of its own.
INSTANTIATE_TEST_SUITE_P(Looks, BannerBand, ::testing::Values(1, 11, 17),
                         [](const auto& info) { return "Lv" + std::to_string(info.param); });

TEST(StageFeel, TheHowToLineIsUpWhileTheCharacterIsInTheTrainingZone) {
    Stage1 s(0);
    const Object& hint = s.find("HowToHint");
    const float middle = s.find("TrainingBox1").transform().position().x;
    // The zone reaches 38 units either side of its middle, the character's capsule 1 unit along the swim;
    // the frame the two meet or part may go either way.
    int shown = 0;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        s.host->step();
        const float gap = std::abs(s.find("Player").transform().position().x - middle) - 38.0f - 1.0f;
        if (std::abs(gap) > 0.5f) {
            EXPECT_EQ(hint.activeInHierarchy(), gap < 0) << "frame " << frame << (gap < 0 ? ", inside" : ", outside") << " the zone";
        }
        shown += hint.activeInHierarchy();
    }
    EXPECT_GT(shown, 3 * 60) << "up for less than three seconds";
    Stage1 second(120, 2);
    EXPECT_FALSE(second.find("HowToHint").activeInHierarchy()) << "a stage without a training zone shows no how-to line";
}

} // namespace
} // namespace rd
