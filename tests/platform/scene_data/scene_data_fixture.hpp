/*
 * Gives each test its own folder, registry and engine, and collects the engine's log lines for
 * comparison. The constructor writes the asset list and registers the classes. The test then
 * writes its scenes and calls files(), which creates the loader on first use and attaches it to
 * the engine; loading from these files needs that call first. After a load, named() and one() find
 * the built objects, and the probe's members show what was bound.
 */
#pragma once
// A scene folder written by the test into a fresh temporary directory, an engine to load it into, and
// a probe behaviour with a field of every kind and one button action.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/behaviour.hpp"
#include "platform/core/engine.hpp"
#include "platform/hosts/headless/scripted_services.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/scene_data/scene_files.hpp"
#include "platform/store/pref_store.hpp"
#include "platform/ui/widgets.hpp"

namespace rd::test {

// Several defaults are deliberately unusual, such as 7 and 1.5, so a field left out of a file can
// be told from one set to zero.
struct Probe : Behaviour {
    static constexpr std::string_view kClassName = "Probe";
    std::string_view className() const override { return kClassName; }

    bool flag = false;
    int32_t count = 7;
    float speed = 1.5f;
    std::string label = "none";
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 tint{1.0f};
    Ref<Object> target;
    Ref<Text> scoreText;
    Ref<Transform> anchor;
    // A plain pointer that the probe does not own. The tests compare it with what the loader
    // returns for the same template name.
    const Template* effect = nullptr;
    SoundClip sound;
    TextureAsset skin;
    SpriteAsset icon;
    std::vector<TextureAsset> skins;
    std::vector<SpriteAsset> icons;
    std::vector<std::string> words;
    std::vector<Ref<Object>> rings;

    int presses = 0;
    void Press() { ++presses; }

    static void describe(ClassBuilder<Probe>& c) {
        // The order here is visible in messages: the unknown-field error lists these names in
        // sequence, so adding, renaming or moving one changes an expected text.
        c.field("flag", &Probe::flag)
            .field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("label", &Probe::label)
            .field("size", &Probe::size)
            .field("offset", &Probe::offset)
            .field("tint", &Probe::tint)
            .field("target", &Probe::target)
            .field("scoreText", &Probe::scoreText)
            .field("anchor", &Probe::anchor)
            .field("effect", &Probe::effect)
            .field("sound", &Probe::sound)
            .field("skin", &Probe::skin)
            .field("icon", &Probe::icon)
            .field("skins", &Probe::skins)
            .field("icons", &Probe::icons)
            .field("words", &Probe::words)
            .field("rings", &Probe::rings)
            .action("Press", &Probe::Press);
    }
};

/// Keeps its object alive across loads, as the music switcher does.
struct Keeper : Behaviour {
    static constexpr std::string_view kClassName = "Keeper";
    std::string_view className() const override { return kClassName; }
    void onCreate() override { keepAlive(); }
    // States in the class description what onCreate does to the live object.
    static void describe(ClassBuilder<Keeper>& c) { c.keepsAlive(); }
};

class SceneDataFixture {
public:
    SceneDataFixture() {
        static std::atomic<int> counter{0};
        // The process id separates test programs running side by side, and the counter separates
        // fixtures within one of them.
        m_root = std::filesystem::temp_directory_path() /
                 ("rd_scene_data_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // A process id can come round again, so a folder left by an earlier run is emptied before
        // use.
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "scenes" / "templates");
        std::filesystem::create_directories(m_root / "assets");
        write("assets/assets.json", R"({
            "sounds": ["dive", "jump", "music_menu"],
            "textures": ["skin1", "skin2", "skin3", "ring_green"],
            "sprites": ["star_on", "star_off", "lock"],
            "meshes": ["torus", "box", "character"]
        })");
        registerEngineComponents(registry);
        registry.add<Probe>();
        registry.add<Keeper>();
        // The sink holds this object's address, which is one reason the fixture cannot be copied.
        // The view is turned into an owned string for later comparison.
        engine.log().addSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    ~SceneDataFixture() {
        std::error_code ec;
        // This overload reports failure through ec instead of throwing, since an exception leaving
        // a destructor would end the program.
        std::filesystem::remove_all(m_root, ec);
    }
    SceneDataFixture(const SceneDataFixture&) = delete;
    SceneDataFixture& operator=(const SceneDataFixture&) = delete;

    /// Writes a file below the temporary root ("scenes/Lv1.json").
    void write(const std::string& relative, const std::string& text) {
        // Binary mode keeps the bytes as given, which the size and column checks count on.
        // Truncating lets a test replace a file, and the stream closes on return, so the text is
        // complete before a load reads it.
        std::ofstream out(m_root / relative, std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::filesystem::path path(const std::string& relative) const { return m_root / relative; }

    /// A SceneFiles over the folder, attached to the engine, with the engine loading from it.
    SceneFiles& files() {
        // Later calls return the same loader, so templates it has already handed out stay known to
        // it.
        if (!m_files) {
            m_files = std::make_unique<SceneFiles>(m_root / "scenes", m_root / "assets" / "assets.json", registry);
            m_files->setEngine(&engine);
            engine.scenes().setSource(m_files.get());
        }
        return *m_files;
    }

    /// The live objects of a name, in creation order.
    std::vector<Object*> named(std::string_view name) const {
        std::vector<Object*> found;
        for (auto& o : engine.objects())
            if (!o->pendingDestroy() && o->name() == name) found.push_back(o.get());
        return found;
    }
    Object& one(std::string_view name) const {
        std::vector<Object*> found = named(name);
        EXPECT_EQ(found.size(), 1u) << "objects named " << name;
        // A reference cannot be empty, so finding nothing ends the program. With several matches
        // the test fails but goes on with the first.
        if (found.empty()) std::abort();
        return *found.front();
    }

    ClassRegistry registry;
    PrefStore store{PrefStoreOptions{}};
    ScriptedServices services;
    // Must stay below store and services: members are initialised in the order they are declared,
    // and the engine is built from both.
    Engine engine{EngineDeps{store, services}};
    std::vector<std::string> logLines;

private:
    std::filesystem::path m_root;
    std::unique_ptr<SceneFiles> m_files;
};

} // namespace rd::test
