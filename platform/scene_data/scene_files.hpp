#pragma once
// SceneFiles: scenes and templates as JSON files (the formats are in scenes/README.md), bound by name to
// the classes of a ClassRegistry. A scene is read with every template it uses and checked whole before
// anything is built: bad data gives one error line naming file, object, component and field, and the
// running scene is left as it was.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/scene_manager.hpp"
#include "platform/scene_data/scene_list.hpp"

namespace rd {

class ClassRegistry;
class Engine;
class Template;

class SceneFiles : public SceneSource {
public:
    /// `scenesDir` holds <Scene>.json, scene_list.json and templates/<Template>.json. The registry must
    /// outlive this.
    SceneFiles(std::filesystem::path scenesDir, std::filesystem::path assetsFile, const ClassRegistry& registry);
    ~SceneFiles() override;
    SceneFiles(const SceneFiles&) = delete;
    SceneFiles& operator=(const SceneFiles&) = delete;

    /// The engine whose objects kept alive across loads scene data may name; nullptr (the default): none.
    /// The engine must outlive this or be unset first.
    void setEngine(const Engine* engine);

    /// Reads <name>.json and the templates it uses, checks them whole, and returns a scene whose build
    /// cannot fail; nullptr and one error line on bad data. The scene file is read afresh each time (and
    /// parsed again when its text has changed since the last load).
    std::unique_ptr<PreparedScene> prepare(std::string_view name, std::string& error) override;

    /// The checked template of this name, or nullptr and one error line. Templates are read once: the
    /// pointer stays valid, and the template unchanged, as long as this SceneFiles.
    const Template* templateNamed(std::string_view name, std::string& error);
    const Template* templateNamed(std::string_view name);

    /// Checks every scene of scene_list.json and every file in templates/, as an authoring check: objects
    /// kept alive are those of classes marked keepsAlive in any listed scene. Returns one line per
    /// problem, empty when all is well.
    std::string checkAll();

    /// The scene list beside the scenes (scene_list.json); empty with `error` set on bad data.
    std::vector<std::string> sceneList(std::string& error) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace rd
