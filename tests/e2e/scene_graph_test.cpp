// The game's scene graph, walked the way a player can: from the scene at index 0 (and the watching
// screen, which a run's link opens), through every button of every screen (also those behind a panel
// another button opens), the timed loads, and the two ends of a stage. Every listed scene must be reachable, and every scene must load, so no button of it is
// bound to an action that does not exist.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "apps/run_lib/game_data.hpp"
#include "game/progress/keys.hpp"
#include "game/stage/player_move.hpp"
#include "platform/hosts/headless/headless_host.hpp"
#include "platform/ui/widgets.hpp"
#include "tests/support/real_game.hpp"

namespace rd {
namespace {

using Store = std::vector<std::pair<std::string, int32_t>>;

constexpr int kFps = 60;
constexpr int kTimedLoadFrames = 20 * kFps; ///< the longest timed load of a screen is well below this
constexpr int kAfterTapFrames = 8 * kFps;   ///< a button's load may follow after a short sequence

struct Walk {
    GameData data;
    LocalDate date{2026, 3, 15};
    std::set<std::string> reached;
    std::vector<std::string> problems;
};

/// One way into a scene: the scene and the store as the player arrives.
struct Node {
    std::string scene;
    Store store;
    std::string via; ///< how the walk got here, for messages
};

/// What a move from one scene led to: the scene showing afterwards and the store then.
struct Outcome {
    std::string scene;
    Store store;
};

/// The game at the node, its behaviours started; empty when its scene does not load.
std::unique_ptr<test::RealGame> open(Walk& w, const Node& n) {
    HeadlessOptions o;
    o.date = w.date;
    o.fps = kFps;
    auto game = std::make_unique<test::RealGame>(w.data, o);
    for (auto& [key, value] : n.store) game->store().WriteInt(key, value);
    if (!game->host->core().start(n.scene)) {
        w.problems.push_back("scene '" + n.scene + "' does not load (reached " + n.via + ")");
        return nullptr;
    }
    game->host->step(); // behaviours start
    return game;
}

/// Runs frames until another scene shows; empty when none did.
std::optional<Outcome> runUntilLoad(HeadlessHost& host, const std::string& from, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (host.core().engine().scenes().activeName() != from) return Outcome{host.core().engine().scenes().activeName(), host.core().store().snapshot()};
        if (host.services().quitRequested) return std::nullopt;
        host.step();
    }
    if (host.core().engine().scenes().activeName() != from) return Outcome{host.core().engine().scenes().activeName(), host.core().store().snapshot()};
    return std::nullopt;
}

/// The buttons of the showing scene, by their place in the object list (the same on every load).
std::vector<size_t> buttons(Engine& engine) {
    std::vector<size_t> found;
    const auto& objects = engine.objects();
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i]->component<Button>() && !objects[i]->keepAlive()) found.push_back(i);
    return found;
}

/// Presses the button at that place as soon as it can be used; false when it never could be.
bool pressWhenUsable(HeadlessHost& host, size_t index, int frames) {
    for (int i = 0; i < frames; ++i) {
        const auto& objects = host.core().engine().objects();
        if (index < objects.size())
            if (Button* b = objects[index]->component<Button>(); b && b->press()) return true;
        host.step();
    }
    return false;
}

/// Every scene a node leads to, each with the store it is reached with.
std::vector<Outcome> movesFrom(Walk& w, const Node& n) {
    std::vector<Outcome> out;
    auto host = open(w, n);
    if (!host) return out;
    const bool stage = host->host->core().engine().find("Player") && host->host->core().engine().find("Player")->component<PlayerMove>();

    if (stage) {
        // The two ends of a stage: the character reaches the finish, or loses its last life.
        if (auto h = open(w, n)) {
            Object* player = h->host->core().engine().find("Player");
            Object* finish = h->host->core().engine().find("Finish");
            if (!finish) {
                w.problems.push_back(n.scene + " has no finish");
            } else {
                glm::vec3 at = player->transform().position();
                at.x = finish->transform().position().x;
                player->transform().setPosition(at);
                if (auto o = runUntilLoad(*h->host, n.scene, 10 * kFps)) out.push_back(*o);
                else w.problems.push_back(n.scene + ": the finish loads no scene");
            }
        }
        if (auto h = open(w, n)) {
            h->host->core().engine().find("Player")->component<PlayerMove>()->Playerlife = 0;
            if (auto o = runUntilLoad(*h->host, n.scene, 6 * kFps)) out.push_back(*o);
            else w.problems.push_back(n.scene + ": losing the last life loads no scene");
        }
        return out;
    }

    // Timed loads: nothing pressed.
    if (auto o = runUntilLoad(*host->host, n.scene, kTimedLoadFrames)) out.push_back(*o);

    // Each button alone; then each button that could not be used at first after each button that loaded
    // nothing (a button may open a panel that holds more).
    const std::vector<size_t> all = buttons(host->host->core().engine());
    std::vector<size_t> hidden;
    for (size_t i : all) {
        const Object& o = *host->host->core().engine().objects()[i];
        if (!host->host->core().engine().receives(o) || !o.component<Button>()->interactable()) hidden.push_back(i);
    }
    host.reset();
    auto tap = [&](std::vector<size_t> sequence) {
        auto h = open(w, n);
        if (!h) return false;
        for (size_t i = 0; i < sequence.size(); ++i) {
            if (!pressWhenUsable(*h->host, sequence[i], i == 0 ? kTimedLoadFrames / 4 : 2)) return false;
            if (h->host->core().engine().scenes().activeName() != n.scene || h->host->services().quitRequested) break;
            if (i + 1 < sequence.size()) h->host->step();
        }
        if (auto o = runUntilLoad(*h->host, n.scene, kAfterTapFrames)) {
            out.push_back(*o);
            return true;
        }
        return false;
    };
    std::vector<size_t> stays;
    for (size_t a : all)
        if (!tap({a})) stays.push_back(a);
    for (size_t a : stays)
        for (size_t b : hidden)
            if (a != b) tap({a, b});
    return out;
}

int32_t valueOf(const Store& s, std::string_view key) {
    for (auto& [k, v] : s)
        if (k == key) return v;
    return 0;
}

/// A node is visited once for each value of the keys that choose where its screen goes: the first-run
/// mark, the last visit's day and the star total everywhere; the chosen stage only on the loading screen,
/// the one screen that reads it to choose.
std::string nodeKey(const Node& n) {
    std::ostringstream k;
    k << n.scene;
    for (std::string_view key : {keys::FristPlay, keys::StarAll, keys::SaveLastTime}) k << ' ' << valueOf(n.store, key);
    if (n.scene == "Load") k << ' ' << valueOf(n.store, keys::NoLv);
    return k.str();
}

void walkFrom(Walk& w, Node start) {
    std::set<std::string> seen;
    std::deque<Node> todo{std::move(start)};
    while (!todo.empty()) {
        Node n = std::move(todo.front());
        todo.pop_front();
        if (!seen.insert(nodeKey(n)).second) continue;
        w.reached.insert(n.scene);
        for (Outcome& o : movesFrom(w, n)) todo.push_back(Node{o.scene, std::move(o.store), n.scene});
    }
}

TEST(SceneGraph, EveryListedSceneCanBeReachedFromTheLaunchScene) {
    Walk w;
    std::string error;
    ASSERT_TRUE(w.data.load(GameData::builtInFolder(), error)) << error;
    const std::string first = w.data.sceneList().front();

    // A new player, and a player coming back on a later day with every star already earned.
    walkFrom(w, Node{first, {}, "the launch"});
    Store veteran = {{std::string(keys::FristPlay), 1}, {std::string(keys::SaveLastTime), 14}, {std::string(keys::StarAll), 57}};
    for (std::string_view star : keys::Star) veteran.emplace_back(std::string(star), 3);
    walkFrom(w, Node{first, veteran, "the launch on a later day"});
    // The watching screen opens from a run's link, not from a button; without a run it leaves for the menu.
    walkFrom(w, Node{"Watch", {}, "a run's link"});

    for (const std::string& problem : w.problems) ADD_FAILURE() << problem;
    for (const std::string& scene : w.data.sceneList())
        EXPECT_TRUE(w.reached.count(scene)) << "scene '" << scene << "' cannot be reached from '" << first << "'";
}

} // namespace
} // namespace rd
