/*
 * Builds an engine that a test steps by hand, with scenes looked up by name in a map of functions.
 * The fixture connects the scene source and a log sink when it is constructed; a test then fills
 * the map, sets the scene list if it needs one, and runs frames.
 */
#pragma once
// A bare engine for tests: memory-only store, scripted services, scenes made by functions.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/core/engine.hpp"
#include "platform/hosts/headless/scripted_services.hpp"
#include "platform/store/pref_store.hpp"

namespace rd::test {

/// Scenes built by functions; a scene named in `broken` fails to prepare.
class FunctionScenes : public SceneSource {
public:
    // The transparent comparison lets find() take a string_view without making a string.
    std::map<std::string, std::function<void(Engine&)>, std::less<>> scenes;
    std::string broken;

    std::unique_ptr<PreparedScene> prepare(std::string_view name, std::string& error) override {
        // Checked before the map, so a scene that is registered can still be made to fail.
        if (name == broken) {
            error = "scenes/" + std::string(name) + ".json: broken on purpose";
            return nullptr;
        }
        auto it = scenes.find(name);
        if (it == scenes.end()) {
            error = "no scene " + std::string(name);
            return nullptr;
        }
        struct Prepared : PreparedScene {
            std::function<void(Engine&)> fn;
            void build(Engine& e) override { fn(e); }
        };
        auto p = std::make_unique<Prepared>();
        // A copy, so changing the map after this does not affect a scene already prepared.
        p->fn = it->second;
        return p;
    }
};

struct EngineFixture {
    PrefStore store{PrefStoreOptions{}};
    ScriptedServices services;
    // Built from the store and the services, so both must be declared above it.
    Engine engine{EngineDeps{store, services}};
    FunctionScenes source;
    std::vector<std::string> logLines;

    EngineFixture() {
        engine.scenes().setSource(&source);
        // The sink keeps a pointer to this fixture, so the fixture must not be copied or moved.
        engine.log().addSink([this](std::string_view l) { logLines.emplace_back(l); });
    }
    void list(std::vector<std::string> names) { engine.scenes().setSceneList(std::move(names)); }
    void frames(int n, double fps = 60.0) {
        // Each frame gets the same step: frames(30, 30.0) advances by one second.
        for (int i = 0; i < n; ++i) engine.frame(1.0 / fps);
    }
};

} // namespace rd::test
