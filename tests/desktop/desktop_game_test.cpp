// The real game in a window under a virtual screen: a new player's first road (launch, menu, first-run
// screen, map, loading screen, stage 1 played by the bot, results, map) in the desktop game from a
// script, with screenshots checked where the interface puts things, and the same road in the headless
// host giving the same saved progress.
//
// The headless pass comes first. It lays the interface out at the screenshot frames, so the checks know
// where the ring counter and the labels must be without hard-coding the layout.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "apps/run_lib/bot.hpp"
#include "apps/run_lib/game_data.hpp"
#include "platform/hosts/headless/headless_host.hpp"
#include "tests/support/first_road.hpp"
#include "tests/support/png_picture.hpp"
#include "platform/ads/ad_overlay_layout.hpp"
#include "platform/ui/ui_layout.hpp"
#include "platform/store/pref_store.hpp"
#include "platform/ui/widgets.hpp"
#include "tests/support/on_path.hpp"

namespace rd {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr LocalDate kDate{2026, 3, 15};

struct Box {
    glm::ivec2 min{0}, max{0};
    std::string text;
};

using test::Picture;

/// What the road looks like in the headless host: the script of its taps, where the screenshots go and
/// where the labels sit at those frames.
struct Road {
    std::string script;
    long frames = 0;
    long stageShot = -1, scoreShot = -1, mapShot = -1;
    std::map<std::string, Box> stage, score; ///< by object name
    std::vector<std::string> scenes;
    std::vector<std::pair<std::string, int32_t>> store;
};

std::map<std::string, Box> labels(Engine& engine, std::initializer_list<const char*> names) {
    const UiLayout layout = UiLayout::build(engine, glm::vec2(kWidth, kHeight));
    std::map<std::string, Box> out;
    for (const UiNode& n : layout.nodes())
        for (const char* name : names)
            if (n.object->name() == name && n.text)
                out[name] = Box{glm::ivec2(glm::round(n.min)), glm::ivec2(glm::round(n.max)), n.text->text()};
    return out;
}

Road playHeadless(const std::filesystem::path& storeFile) {
    Road road;
    GameData data;
    std::string error;
    EXPECT_TRUE(data.load(GameData::builtInFolder(), error)) << error;
    HeadlessOptions options;
    options.storePath = storeFile;
    options.date = kDate;
    HeadlessHost host(options, data.scenes(), data.sceneList());
    Engine& engine = host.core().engine();
    data.configure(engine);
    engine.random().setSeed(1);

    // The first road (tests/support/first_road.hpp), as taps and pointer changes by frame.
    const std::vector<test::RoadStep> steps = test::firstRoadSteps();
    std::multimap<long, std::string> taps;
    std::map<long, bool> pointer;
    for (const test::RoadStep& s : steps) {
        if (s.kind == test::RoadStep::Kind::Tap) taps.emplace(s.frame, std::string(s.button));
        else pointer[s.frame] = s.kind == test::RoadStep::Kind::Press;
    }
    EXPECT_TRUE(host.core().start());

    Bot bot;
    long stageStart = -1, scoreStart = -1, mapAgain = -1;
    std::string shown;
    for (long frame = 0; frame < 6000; ++frame) {
        auto [first, last] = taps.equal_range(frame);
        for (auto it = first; it != last; ++it) host.core().tapButton(it->second);
        if (auto p = pointer.find(frame); p != pointer.end()) p->second ? host.core().router().scriptPress() : host.core().router().scriptRelease();
        bot.beforeFrame(host);
        host.step();
        const std::string& now = engine.scenes().activeName();
        if (now != shown) {
            road.scenes.push_back(now);
            shown = now;
            if (now == "Lv1") stageStart = frame;
            if (now == "Score") scoreStart = frame;
            if (now == "Map" && scoreStart >= 0) mapAgain = frame;
        }
        // Stage 1 swims on between its first rows then: the rings taken have their counter up and their
        // sparkles (white, drifting up past the counter) are gone.
        if (stageStart >= 0 && road.stageShot < 0 && frame == stageStart + 300) {
            road.stageShot = frame;
            road.stage = labels(engine, {"RingCountText", "StageText"});
        }
        if (scoreStart >= 0 && road.scoreShot < 0 && frame == scoreStart + 90) {
            road.scoreShot = frame;
            road.score = labels(engine, {"StageText"});
        }
        if (mapAgain >= 0 && frame == mapAgain + 60) {
            road.mapShot = frame;
            road.frames = frame + 1;
            break;
        }
    }
    host.core().store().flush();
    host.core().store().waitIdle();
    road.store = host.core().store().snapshot();
    road.script = test::scriptText(steps);
    return road;
}

/// White text of a label lies inside its box (with a few pixels for antialiasing), and there is enough
/// of it to be a word.
void expectLabelAt(const Picture& pic, const Box& box, const std::string& what) {
    constexpr int kSlack = 6, kAround = 60;
    // The banner strip is drawn over the top of the screen; its own white text is none of the label's.
    ads::AdOverlay banner;
    banner.bannerVisible = true;
    const ads::AdLayout ads = ads::layoutAds(banner, {kWidth, kHeight});
    auto inBanner = [&](int x, int y) {
        return x >= ads.bannerBox.min.x && x < ads.bannerBox.max.x && y >= ads.bannerBox.min.y && y < ads.bannerBox.max.y;
    };
    const bool under = box.min.x < ads.bannerBox.max.x && box.max.x > ads.bannerBox.min.x &&
                       box.min.y < ads.bannerBox.max.y && box.max.y > ads.bannerBox.min.y;
    EXPECT_FALSE(under) << what << " sits under the banner strip";
    // The label's own white: what is joined to the white inside its box. White apart from it (a
    // pickup's sparkles drifting by, placed by object ids) is not the label spilling out.
    const int x0 = std::max(0, box.min.x - kAround), x1 = std::min(pic.width, box.max.x + kAround);
    const int y0 = std::max(0, box.min.y - kAround), y1 = std::min(pic.height, box.max.y + kAround);
    auto counts = [&](int x, int y) { return x >= x0 && x < x1 && y >= y0 && y < y1 && pic.white(x, y) && !inBanner(x, y); };
    std::vector<char> seen(static_cast<std::size_t>(pic.width) * pic.height, 0);
    std::vector<glm::ivec2> todo;
    int inside = 0;
    for (int y = std::max(y0, box.min.y); y < std::min(y1, box.max.y); ++y)
        for (int x = std::max(x0, box.min.x); x < std::min(x1, box.max.x); ++x)
            if (counts(x, y)) {
                ++inside;
                seen[static_cast<std::size_t>(y) * pic.width + x] = 1;
                todo.emplace_back(x, y);
            }
    glm::ivec2 lo(pic.width, pic.height), hi(-1, -1);
    while (!todo.empty()) {
        const glm::ivec2 p = todo.back();
        todo.pop_back();
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = p.x + dx, y = p.y + dy;
                if (!counts(x, y) || seen[static_cast<std::size_t>(y) * pic.width + x]) continue;
                seen[static_cast<std::size_t>(y) * pic.width + x] = 1;
                todo.emplace_back(x, y);
            }
    }
    EXPECT_GE(inside, 30) << what << " (\"" << box.text << "\") is not drawn in its box " << box.min.x << "," << box.min.y
                          << " - " << box.max.x << "," << box.max.y;
    EXPECT_GE(lo.x, box.min.x - kSlack) << what << " spills out of its box on the left";
    EXPECT_GE(lo.y, box.min.y - kSlack) << what << " spills out of its box at the top";
    EXPECT_LE(hi.x, box.max.x + kSlack) << what << " spills out of its box on the right";
    EXPECT_LE(hi.y, box.max.y + kSlack) << what << " spills out of its box at the bottom";
}

/// A picture with something in it: many colours and real contrast.
void expectNotBlank(const Picture& pic, const std::string& what) {
    std::map<int, int> colours;
    double sum = 0, sumSq = 0;
    const int n = pic.width * pic.height;
    for (int i = 0; i < n; ++i) {
        const unsigned char* p = &pic.rgba[static_cast<std::size_t>(i) * 4];
        ++colours[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
        const double l = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
        sum += l;
        sumSq += l * l;
    }
    const double mean = sum / n, spread = std::sqrt(std::max(0.0, sumSq / n - mean * mean));
    EXPECT_GE(colours.size(), 40u) << what << " has hardly any colours";
    EXPECT_GE(spread, 8.0) << what << " is nearly one flat colour";
}

TEST(DesktopGame, TheFirstRoadPlaysInAWindowAsItDoesHeadless) {
    const std::string xvfb = test::onPath("xvfb-run");
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(!xvfb.empty() || (display && *display)) << "needs xvfb-run (tools/install-deps.sh) or a display";

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("rd_desktop_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const Road road = playHeadless(dir / "headless.store");
    ASSERT_EQ(road.scenes, (std::vector<std::string>{"Launch", "Menu", "Training", "Map", "Load", "Lv1", "Score", "Map"}))
        << "the headless road went elsewhere; the bot must win stage 1";
    ASSERT_EQ(road.stage.size(), 2u);
    ASSERT_EQ(road.score.size(), 1u);
    {
        std::ofstream s(dir / "road.txt");
        s << road.script;
    }

    std::ostringstream cmd;
    if (!xvfb.empty()) cmd << xvfb << " -a -s '-screen 0 " << kWidth << "x" << kHeight << "x24' ";
    cmd << "env ALSOFT_DRIVERS=null " << RD_BINARY_DIR << "/ringdive --date 2026-03-15 --size " << kWidth << "x" << kHeight
        << " --store " << (dir / "window.store") << " --script " << (dir / "road.txt") << " --bot --frames " << road.frames
        << " --screenshot " << road.stageShot << ":" << (dir / "stage.png").string() << " --screenshot " << road.scoreShot
        << ":" << (dir / "score.png").string() << " --screenshot " << road.mapShot << ":" << (dir / "map.png").string()
        << " > " << (dir / "window.log") << " 2>&1";
    const int status = std::system(cmd.str().c_str());
    std::ifstream logFile(dir / "window.log");
    std::stringstream log;
    log << logFile.rdbuf();
    ASSERT_EQ(status, 0) << cmd.str() << "\n" << log.str();

    Picture stage, score, map;
    ASSERT_TRUE(stage.load(dir / "stage.png"));
    ASSERT_TRUE(score.load(dir / "score.png"));
    ASSERT_TRUE(map.load(dir / "map.png"));
    ASSERT_EQ(stage.width, kWidth);
    ASSERT_EQ(stage.height, kHeight);

    expectNotBlank(stage, "the stage");
    expectNotBlank(score, "the results screen");
    expectNotBlank(map, "the map");
    expectLabelAt(stage, road.stage.at("RingCountText"), "the ring counter");
    expectLabelAt(stage, road.stage.at("StageText"), "the stage label");
    expectLabelAt(score, road.score.at("StageText"), "the results title");
    EXPECT_EQ(road.stage.at("StageText").text, "Stage 1");

    // The window played the same game: the same progress was saved.
    PrefStoreOptions so;
    so.path = dir / "window.store";
    PrefStore window(so);
    EXPECT_EQ(window.snapshot(), road.store);

    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir);
}

} // namespace
} // namespace rd
