#pragma once
// A small stage built in code, played through the headless host: water, the character with its
// interface, the camera, the interstitial and whatever rings or obstacles a test lays out.

#include <functional>
#include <string>
#include <vector>

#include "game/ads/iklan_full_screen.hpp"
#include "game/stage/cam_folow.hpp"
#include "game/stage/player_move.hpp"
#include "game/stage/player.hpp"
#include "platform/hosts/headless/headless_host.hpp"
#include "platform/physics/physics_components.hpp"
#include "tests/platform/core/engine_fixture.hpp"

namespace rd::test {

/// What the engine reported, kept for assertions.
struct Recorded {
    long frame;
    std::string kind;   ///< "sound", "clip", "clip-queued", "shown", "hidden", "fill", "text", "log", "scene", "write", "time-scale", "trigger", "impulse"
    std::string object;
    std::string text;
    double value = 0;
};

class RecordingObserver : public EngineObserver {
public:
    explicit RecordingObserver(std::function<long()> frame) : m_frame(std::move(frame)) {}
    std::vector<Recorded> events;

    std::vector<Recorded> of(std::string_view kind, std::string_view object = {}) const {
        std::vector<Recorded> out;
        for (auto& e : events)
            if (e.kind == kind && (object.empty() || e.object == object)) out.push_back(e);
        return out;
    }
    std::vector<std::string> texts(std::string_view kind, std::string_view object = {}) const {
        std::vector<std::string> out;
        for (auto& e : of(kind, object)) out.push_back(e.text);
        return out;
    }

    void sceneLoaded(std::string_view name, int index) override { add("scene", "", name, index); }
    void storeWritten(std::string_view key, int32_t value) override { add("write", "", key, value); }
    void logLine(std::string_view text) override { add("log", "", text); }
    void soundPlayed(const Object& o, std::string_view clip) override { add("sound", o.name(), clip); }
    void clipPlayed(const Object& o, std::string_view clip, float speed, bool queued) override {
        add(queued ? "clip-queued" : "clip", o.name(), clip, speed);
    }
    void animatorTrigger(const Object& o, std::string_view t) override { add("trigger", o.name(), t); }
    void timeScaleChanged(float s) override { add("time-scale", "", "", s); }
    void activeChanged(const Object& o, bool active) override { add(active ? "shown" : "hidden", o.name(), ""); }
    void textSet(const Object& o, std::string_view t) override { add("text", o.name(), t); }
    void fillSet(const Object& o, float v) override { add("fill", o.name(), "", v); }
    void impulseApplied(const Object& o, glm::vec3 i) override { add("impulse", o.name(), "", i.y); }
    void particlesPlayed(const Object& o) override { add("particles", o.name(), ""); }

private:
    void add(std::string kind, std::string_view object, std::string_view text, double value = 0) {
        events.push_back(Recorded{m_frame(), std::move(kind), std::string(object), std::string(text), value});
    }
    std::function<long()> m_frame;
};

/// Stage layout: things met along the swim (the character starts at x = 0 and swims toward -x).
struct StageLayout {
    struct Item {
        std::string name, tag;
        float x, y;
        glm::vec3 size{1.0f};
        bool trigger = true;
        std::function<void(Object&)> extra;
    };
    std::vector<Item> items;
    int32_t thresholds[3] = {10, 20, 30};
};

class StageFixture {
public:
    explicit StageFixture(StageLayout layout = {}, HeadlessOptions options = {});

    HeadlessHost& host() { return *m_host; }
    Engine& engine() { return m_host->core().engine(); }
    PrefStore& store() { return m_host->core().store(); }
    PlayerMove& player() { return *engine().find("Player")->component<PlayerMove>(); }
    RecordingObserver& seen() { return m_seen; }
    void frames(int n) { m_host->steps(n); }
    /// Runs frames until the character rests on the water.
    void settle();
    /// Holds the pointer for `frames` frames, then releases.
    void charge(int frames);

    FunctionScenes scenes;

private:
    RecordingObserver m_seen;
    std::unique_ptr<HeadlessHost> m_host;
};

} // namespace rd::test
