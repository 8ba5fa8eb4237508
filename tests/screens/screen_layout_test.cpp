// Every screen of the game laid out on a phone on its side, a laptop window and a wide monitor (and on
// phones with a notch or twice the pixels): nothing to read or press leaves the screen or its safe area,
// meets another such thing, sits over an icon or hides under the banner strip or a toast; text is at
// least 11 CSS pixels tall and fits its box; every button can be pressed where it is drawn. Each screen
// is checked as it opens and once its intro has run, and some in the states a player opens on them (a
// locked stage's notice, a shop with skins bought, panels with a toast up, counters at five digits).

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "apps/run_lib/game_data.hpp"
#include "game/art/game_art.hpp"
#include "platform/ads/ad_overlay_layout.hpp"
#include "platform/hosts/headless/headless_host.hpp"
#include "platform/render/gl/font.hpp"
#include "platform/render/gl/toast_box.hpp"
#include "platform/render/procedural/art_book.hpp"
#include "platform/render/gl/ui_painter.hpp"
#include "platform/ui/ui_layout.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {
namespace {

constexpr float kMinTextSize = 11.0f; ///< CSS pixels: below it a phone's text is hard to read
constexpr float kSlack = 1.0f;        ///< window pixels two rectangles may share without meeting

struct Box {
    glm::vec2 min{0.0f}, max{0.0f}; ///< window pixels, y down
    bool meets(const Box& o) const {
        return min.x < o.max.x - kSlack && max.x > o.min.x + kSlack && min.y < o.max.y - kSlack && max.y > o.min.y + kSlack;
    }
    bool within(const Box& o) const {
        return min.x >= o.min.x - kSlack && min.y >= o.min.y - kSlack && max.x <= o.max.x + kSlack && max.y <= o.max.y + kSlack;
    }
};

Box boxOf(glm::vec2 a, glm::vec2 b) { return {glm::min(a, b), glm::max(a, b)}; }

bool isAncestor(const Object& a, const Object& b) {
    for (const Transform* t = b.transform().parent(); t; t = t->parent())
        if (&t->object() == &a) return true;
    return false;
}

/// Something to read or press, or an icon, where it shows.
struct Piece {
    const UiNode* node;
    Box box; ///< a button's picture, the text as set (its lines, placed in its box as aligned), an icon's paint
    std::string what;
    bool icon = false; ///< a picture that keeps its proportions (a ring, a star, a lock), not a panel or a button
};

/// The screens checked: a phone on its side, a laptop window, a wide monitor, a phone with a notch and
/// rounded corners (its browser's safe-area insets), and a phone with twice the pixels per CSS pixel.
std::vector<UiScreen> screens() {
    return {
        UiScreen({844, 390}),
        UiScreen({1280, 720}),
        UiScreen({2560, 1080}),
        UiScreen({844, 390}, {47, 0, 47, 21}),
        UiScreen({1688, 780}, {}, 2.0f),
    };
}

std::string describe(const UiScreen& s) {
    std::ostringstream o;
    o << s.window.x << "x" << s.window.y;
    const UiInsets& i = s.safeArea;
    if (i.left || i.top || i.right || i.bottom) o << " inset " << i.left << "," << i.top << "," << i.right << "," << i.bottom;
    if (s.pixelRatio != 1.0f) o << " at " << s.pixelRatio << "x";
    return o.str();
}

class LayoutCheck {
public:
    LayoutCheck() {
        std::string error;
        // The desktop host's faces (the web build carries the same files).
        m_fontLoaded = m_font.load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", error);
        m_fontError = error;
        registerGameArt(m_art);
    }
    bool fontLoaded() const { return m_fontLoaded; }
    const std::string& fontError() const { return m_fontError; }

    /// What is wrong with the running scene laid out on `screen`; `banner`: the banner strip shows over it.
    std::vector<std::string> faults(Engine& engine, const UiScreen& screen, bool banner) {
        const UiLayout layout = UiLayout::build(engine, screen);
        const std::vector<Piece> pieces = piecesOf(layout);
        const UiInsets& in = screen.safeArea;
        const Box safe{{in.left, in.top}, {screen.window.x - in.right, screen.window.y - in.bottom}};
        ads::AdOverlay overlay;
        overlay.bannerVisible = banner;
        const ads::AdLayout ads = ads::layoutAds(overlay, screen.window);
        const Box strip{ads.bannerBox.min, ads.bannerBox.max};
        std::vector<std::string> out;
        // The toast showing now, placed as the frame painter places it (over the banner's strip).
        std::optional<Box> toast;
        if (const auto shown = engine.toasts().current(engine.time().realTime())) {
            const gl::ToastBox t = gl::toastBox(m_font, layout, shown->text);
            toast = Box{t.min, t.max};
            if (!toast->within(safe)) out.push_back("the toast leaves the screen");
        }
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Piece& p = pieces[i];
            if (toast && p.box.meets(*toast)) out.push_back(p.what + " is under the toast");
            if (p.icon) {
                // An icon only keeps clear of the labels: a button may hold one, and icons may touch.
                for (const Piece& q : pieces)
                    if (q.node->text && !q.icon && &q != &p && !isAncestor(*p.node->object, *q.node->object) &&
                        !isAncestor(*q.node->object, *p.node->object) && q.box.meets(p.box))
                        out.push_back(q.what + " sits over " + p.what);
                continue;
            }
            if (!p.box.within(safe)) out.push_back(p.what + " leaves the screen");
            if (banner && p.box.meets(strip)) out.push_back(p.what + " is under the banner");
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                const Piece& q = pieces[j];
                if (q.icon) continue;
                if (isAncestor(*p.node->object, *q.node->object) || isAncestor(*q.node->object, *p.node->object)) continue;
                if (p.box.meets(q.box)) out.push_back(p.what + " meets " + q.what);
            }
            if (p.node->text) textFaults(*p.node, layout, out);
            if (p.node->button) {
                const Box touch = boxOf(p.node->touchMin, p.node->touchMax);
                const float least = kMinTouchSize * screen.pixelRatio - kSlack;
                if (touch.max.x - touch.min.x < least || touch.max.y - touch.min.y < least)
                    out.push_back(p.what + " has a touch area under a fingertip");
                const UiHit hit = layout.hit((p.box.min + p.box.max) * 0.5f);
                if (hit.button.get() != p.node->button) out.push_back(p.what + " cannot be pressed at its centre");
            }
        }
        return out;
    }

    /// The outlines of the text's glyphs as set in its box.
    Box inkOf(const UiNode& n, float scale) {
        const gl::LabelStyle style = gl::labelStyle(m_font, n, scale);
        const Box box = boxOf(n.min, n.max);
        const auto [lo, hi] = m_font.ink(n.text->text(), style.sizePx, style.bold, box.min, box.max, style.align);
        return {lo, hi};
    }

private:
    /// The visible texts and the buttons, leaving out what a veil over the whole window hides (the
    /// screen behind an open notice).
    std::vector<Piece> piecesOf(const UiLayout& layout) {
        const std::vector<UiNode>& nodes = layout.nodes();
        const Box window{{0, 0}, layout.window()};
        std::size_t veil = 0; // pieces drawn before the topmost veil are behind it
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const UiNode& n = nodes[i];
            const float alpha = n.image ? n.image->color.a : (n.fill ? n.fill->color.a : 0.0f);
            if (alpha >= 0.5f && window.within(boxOf(n.min, n.max))) veil = i;
        }
        // An opaque panel drawn later hides what lies wholly under it (a locked stage's tile its stars).
        auto opaque = [&](const UiNode& n) {
            const std::string& sprite = n.image ? n.image->sprite() : n.fill ? n.fill->sprite : std::string();
            float alpha = n.image ? n.image->color.a : n.fill ? n.fill->color.a : 0.0f;
            if (n.owner && !n.owner->interactable()) alpha *= 0.6f; // the painter's look of a disabled button
            return !sprite.empty() && alpha >= 0.95f && !paintOf(sprite, boxOf(n.min, n.max));
        };
        auto hidden = [&](std::size_t i, const Box& box) {
            for (std::size_t j = i + 1; j < nodes.size(); ++j)
                if (!isAncestor(*nodes[j].object, *nodes[i].object) && opaque(nodes[j]) && box.within(boxOf(nodes[j].min, nodes[j].max)))
                    return true;
            return false;
        };
        std::vector<Piece> pieces;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const UiNode& n = nodes[i];
            if (i < veil && !isAncestor(*nodes[veil].object, *n.object)) continue;
            const bool readable = n.text && !n.text->text().empty() && n.text->color.a > 0.0f;
            if (n.button) pieces.push_back({&n, boxOf(n.min, n.max), n.object->name() + " (button)"});
            if (readable) pieces.push_back({&n, inkOf(n, layout.scale()), n.object->name() + " \"" + n.text->text() + "\""});
            const std::string& sprite = n.image ? n.image->sprite() : n.fill ? n.fill->sprite : std::string();
            const float alpha = n.image ? n.image->color.a : n.fill ? n.fill->color.a : 0.0f;
            if (!sprite.empty() && alpha > 0.0f)
                if (const std::optional<Box> paint = paintOf(sprite, boxOf(n.min, n.max)); paint && !hidden(i, *paint))
                    pieces.push_back({&n, *paint, n.object->name() + " (" + sprite + ")", true});
        }
        return pieces;
    }

    /// Where an icon's picture paints inside the box it is drawn in (fitted to its proportions, as the
    /// painter fits it), down to its visible pixels; nothing for a stretched picture (a panel, a button).
    std::optional<Box> paintOf(const std::string& sprite, Box box) {
        auto found = m_paint.find(sprite);
        if (found == m_paint.end()) {
            const art::SpriteImage picture = m_art.makeSprite(sprite);
            std::optional<Box> unit;
            const art::Image& img = picture.image;
            if (picture.preserveAspect && img.width() > 0 && img.height() > 0) {
                glm::vec2 lo(1e9f), hi(-1e9f);
                for (int y = 0; y < img.height(); ++y)
                    for (int x = 0; x < img.width(); ++x)
                        if (img.get(x, y).a > 0.25f) {
                            lo = glm::min(lo, glm::vec2(x, y));
                            hi = glm::max(hi, glm::vec2(x + 1, y + 1));
                        }
                // Fractions of the picture, y down as the window's; the picture's own shape kept in `size`.
                if (lo.x <= hi.x) unit = Box{lo / glm::vec2(img.width(), img.height()), hi / glm::vec2(img.width(), img.height())};
            }
            found = m_paint.emplace(sprite, std::make_pair(unit, glm::vec2(img.width(), img.height()))).first;
        }
        const auto& [unit, size] = found->second;
        if (!unit) return std::nullopt;
        // Images are stored top row first, as the window's y runs.
        const glm::vec2 extent = box.max - box.min;
        const float k = std::min(extent.x / size.x, extent.y / size.y);
        const glm::vec2 fit = size * k, lo = (box.min + box.max) * 0.5f - fit * 0.5f;
        return Box{lo + unit->min * fit, lo + unit->max * fit};
    }

    void textFaults(const UiNode& n, const UiLayout& layout, std::vector<std::string>& out) {
        if (n.text->text().empty() || n.text->color.a <= 0.0f) return;
        const gl::LabelStyle style = gl::labelStyle(m_font, n, layout.scale());
        const std::string what = n.object->name() + " \"" + n.text->text() + "\"";
        const float css = style.sizePx / layout.screen().pixelRatio;
        if (css < kMinTextSize - 0.05f) out.push_back(what + " is set under " + std::to_string(int(kMinTextSize)) + " CSS px");
        if (!inkOf(n, layout.scale()).within(boxOf(n.min, n.max))) out.push_back(what + " spills out of its box");
    }

    gl::Font m_font;
    art::ArtBook m_art;
    std::map<std::string, std::pair<std::optional<Box>, glm::vec2>> m_paint; ///< by sprite: its paint, its size
    bool m_fontLoaded = false;
    std::string m_fontError;
};

/// The scene indices that show the banner.
bool bannerShows(int index) { return index == 1 || index == 2 || (index >= 4 && index <= 29); }

/// What a player does at one frame.
using Step = std::function<void(HeadlessHost&)>;

Step tap(std::string button) {
    return [button](HeadlessHost& host) { EXPECT_TRUE(host.core().tapButton(button)) << button; };
}

/// A toast as the game shows one: shown from the next frame on.
Step toast(std::string text) {
    return [text](HeadlessHost& host) { host.core().engine().toasts().show(text); };
}

/// A screen in a state a player reaches: saved progress, then what the player does at given frames.
struct Visit {
    std::string scene;
    std::vector<std::pair<std::string, int32_t>> progress;
    std::vector<std::pair<int, Step>> steps; ///< frame, step
    std::vector<int> checkAt;                ///< frames
};

class ScreenLayout : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_data.load(GameData::builtInFolder(), error)) << error;
        ASSERT_TRUE(m_check.fontLoaded()) << m_check.fontError();
    }

    /// The faults of one visit on every screen, one line each, named by scene and frame.
    std::string faultsOf(const Visit& v) {
        HeadlessOptions o;
        o.date = LocalDate{2026, 3, 15};
        HeadlessHost host(o, m_data.scenes(), m_data.sceneList());
        m_data.configure(host.core().engine());
        for (const auto& [key, value] : v.progress) host.core().store().WriteInt(key, value);
        if (!host.core().start(v.scene)) return "  " + v.scene + " does not start\n";
        const std::vector<std::string>& names = m_data.sceneList();
        const int index = static_cast<int>(std::find(names.begin(), names.end(), v.scene) - names.begin());
        std::string found;
        const int last = *std::max_element(v.checkAt.begin(), v.checkAt.end());
        for (int frame = 0; frame <= last; ++frame) {
            if (host.core().engine().scenes().activeName() != v.scene) break; // a screen that moves on by itself
            for (const auto& [when, step] : v.steps)
                if (when == frame) step(host);
            if (std::find(v.checkAt.begin(), v.checkAt.end(), frame) != v.checkAt.end()) {
                // Each fault once, with the screens it shows on.
                std::vector<std::pair<std::string, std::string>> seen;
                for (const UiScreen& s : screens())
                    for (const std::string& f : m_check.faults(host.core().engine(), s, bannerShows(index))) {
                        auto it = std::find_if(seen.begin(), seen.end(), [&](const auto& e) { return e.first == f; });
                        if (it == seen.end()) seen.push_back({f, describe(s)});
                        else it->second += ", " + describe(s);
                    }
                for (const auto& [fault, where] : seen) found += "  " + v.scene + " frame " + std::to_string(frame) + ": " + fault + " (" + where + ")\n";
            }
            host.step();
        }
        return found;
    }

    GameData m_data;
    LayoutCheck m_check;
};

TEST_F(ScreenLayout, EveryScreenAsItOpensAndOnceItsIntroHasRunWithAToastUp) {
    std::string found;
    // Once its intro has run, with a toast up: the longest line the game shows in one.
    const std::string line = "Saved progress was damaged and could not be recovered: starting over";
    for (const std::string& scene : m_data.sceneList()) found += faultsOf({scene, {}, {{230, toast(line)}}, {1, 239}});
    EXPECT_EQ(found, "");
}

TEST_F(ScreenLayout, ScreensInTheStatesAPlayerOpens) {
    const std::vector<std::pair<std::string, int32_t>> progress = {
        {"RingSaveOld", 1250}, {"AllSaveGreenRings", 5400}, {"AllSaveGoldRings", 120}, {"StarAll", 14},
        {"Star1", 3}, {"Star2", 2}, {"Star3", 3}, {"Star4", 1}, {"Star5", 2}, {"Star6", 3}, {"1000GRings", 1},
        {"USESkin", 5}, {"Skin5", 1}};
    const Visit visits[] = {
        {"Map", progress, {}, {60}},                    // some stages open, a pending achievement notice
        {"Map", {}, {{5, tap("Stage4")}}, {10}},       // a locked stage's notice
        {"Shop", progress, {{5, tap("Icon3")}}, {10}}, // a skin not owned yet
        {"Shop", progress, {{5, tap("Icon5")}}, {10}}, // the skin worn
        {"Achievements", progress, {{5, tap("Aciv1")}}, {10}},
        {"Trophies", {{"StarAll", 57}, {"Tsilver", 2}, {"TBronze", 2}, {"TGold", 2}}, {{5, tap("TGold")}}, {100}},
        {"Score", {{"NoLv", 3}, {"StarGet", 3}, {"RingGet", 40}}, {}, {400}},
        {"RingBank", progress, {}, {60}},
        {"Lv1", {{"NoLv", 1}}, {{30, tap("PauseButton")}}, {31}}, // a stage paused
        {"Menu", {}, {{5, tap("SettingsButton")}}, {10}},          // the settings
        {"Menu", progress, {{5, tap("SettingsButton")}, {6, tap("SaveFileButton")}}, {10}}, // the SAVE FILE page
        // an export, then its file imported: the confirm panel
        {"Menu", progress,
         {{5, tap("SettingsButton")}, {6, tap("SaveFileButton")}, {7, tap("ExportSaveButton")}, {8, tap("ImportSaveButton")}},
         {10}},
        // The wheel flicked once it is on (its intro brings it at frame 180) and its prize shown.
        {"Bonus", {{"RingSaveOld", 120}},
         {{200, [](HeadlessHost& h) { h.core().router().scriptTouchBegin(); }}, {201, [](HeadlessHost& h) { h.core().router().scriptTouchMove({37, 0}); }},
          {202, [](HeadlessHost& h) { h.core().router().scriptTouchEnd(); }}},
         {300}},
    };
    std::string found;
    for (const Visit& v : visits) found += faultsOf(v);
    EXPECT_EQ(found, "");
}

TEST_F(ScreenLayout, PanelsWithAToastUp) {
    const std::vector<std::pair<std::string, int32_t>> progress = {{"RingSaveOld", 1250}, {"USESkin", 5}, {"Skin5", 1}};
    const std::string damaged = "Saved progress was damaged and could not be recovered: starting over";
    const std::string saving = "Progress is not being saved (no space left on the device); your last progress is kept";
    // Each toast goes up the frame after it is shown and is checked while it is on.
    const Visit visits[] = {
        {"Menu", {}, {{5, tap("SettingsButton")}, {6, toast(damaged)}}, {10, 60}},
        {"Menu", {}, {{5, tap("SettingsButton")}, {6, toast(saving)}}, {10}},
        // the SAVE FILE page with its export's own toast, then an import's confirm under it
        {"Menu", progress, {{5, tap("SettingsButton")}, {6, tap("SaveFileButton")}, {7, tap("ExportSaveButton")}}, {10}},
        {"Menu", progress,
         {{5, tap("SettingsButton")}, {6, tap("SaveFileButton")}, {7, tap("ExportSaveButton")}, {8, tap("ImportSaveButton")}},
         {10}},
        {"Menu", progress, {{5, tap("SettingsButton")}, {6, tap("SaveFileButton")}, {7, toast(damaged)}}, {10}},
        // the shop's notice (the bank cannot pay for skin 3), then an owned skin's use panel while it shows
        {"Shop", progress, {{5, tap("Icon3")}, {6, tap("BuyButton")}, {7, toast(damaged)}}, {10}},
        {"Shop", progress, {{5, tap("Icon3")}, {6, tap("BuyButton")}, {7, toast(saving)}, {8, tap("Icon5")}}, {12}},
    };
    std::string found;
    for (const Visit& v : visits) found += faultsOf(v);
    EXPECT_EQ(found, "");
}

TEST_F(ScreenLayout, CountersHoldFiveDigits) {
    // Every total a player can grow without end, at five digits; each counter named must show five or more.
    const std::vector<std::pair<std::string, int32_t>> big = {
        {"RingSaveOld", 99999}, {"AllSaveGreenRings", 99999}, {"AllSaveGoldRings", 99999}, {"AllRed", 99999},
        {"AllFail", 99999}, {"DaySUM", 99999}, {"JumpSUM", 99999}};
    struct Screen {
        std::string scene;
        int frame;
        std::vector<std::string> counters;
        std::vector<std::pair<std::string, int32_t>> more;
        bool set = false; ///< a count no store value reaches (a stage's rings): set to five digits as is
    };
    const Screen table[] = {
        {"Shop", 10, {"RingText"}, {}},
        {"Map", 60, {"MapRings"}, {}},
        {"RingBank", 60, {"AllRingUI", "AllAkumRingUI", "AllGLDRingUI", "REDsumUI", "FailsumUI", "AllJumpSumUI"}, {}},
        {"Bonus", 200, {"RingGreenUI", "RingGoldUI"}, {}},
        {"Score", 400, {"RintotalText"}, {{"NoLv", 3}, {"StarGet", 3}, {"RingGet", 40}}},
        {"Lv1", 60, {"RingCountText"}, {{"NoLv", 1}}, true},
    };
    std::string found;
    for (const Screen& t : table) {
        Visit v{t.scene, big, {}, {t.frame}};
        v.progress.insert(v.progress.end(), t.more.begin(), t.more.end());
        // Read the counters in the frame the layout is checked in.
        for (const std::string& name : t.counters)
            v.steps.push_back({t.frame, [name, scene = t.scene, set = t.set](HeadlessHost& host) {
                                   Object* o = host.core().engine().find(name);
                                   Text* text = o ? o->component<Text>() : nullptr;
                                   if (text && set) text->setText("99999");
                                   ASSERT_TRUE(text) << scene << " " << name;
                                   const auto digits = std::count_if(text->text().begin(), text->text().end(), ::isdigit);
                                   EXPECT_GE(digits, 5) << scene << " " << name << ": " << text->text();
                               }});
        found += faultsOf(v);
    }
    EXPECT_EQ(found, "");
}

TEST_F(ScreenLayout, ALockedStageShowsItsNumberBesideTheLockAndOverItsShade) {
    HeadlessOptions o;
    HeadlessHost host(o, m_data.scenes(), m_data.sceneList());
    m_data.configure(host.core().engine());
    ASSERT_TRUE(host.core().start("Map")); // no stars yet: stages 2 to 19 are locked
    host.step();
    const UiLayout layout = UiLayout::build(host.core().engine(), UiScreen({844, 390}));
    const std::vector<UiNode>& nodes = layout.nodes();
    int locked = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const UiNode& number = nodes[i];
        if (number.object->name() != "Number" || !number.text) continue;
        const Object& stage = number.object->transform().parent()->object();
        for (std::size_t j = 0; j < nodes.size(); ++j) {
            if (nodes[j].object->name() != "LockIcon" || !isAncestor(stage, *nodes[j].object)) continue;
            ++locked;
            const Box lock = boxOf(nodes[j].min, nodes[j].max);
            EXPECT_FALSE(m_check.inkOf(number, layout.scale()).meets(lock)) << stage.name() << ": the lock covers the number";
            EXPECT_GT(i, j) << stage.name() << ": the number is drawn under the lock's shade";
        }
    }
    EXPECT_EQ(locked, 18);
}

} // namespace
} // namespace rd
