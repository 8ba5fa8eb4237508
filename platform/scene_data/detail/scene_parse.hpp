#pragma once
// One scene or template file as read: every value checked against its field's kind, the asset list and
// the registry, while names of objects and templates are still only names (they are resolved when the
// file is expanded, once every object it makes is known).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene_data/asset_list.hpp"
#include "platform/core/class_registry.hpp"

namespace rd::scene_data {

/// Objects one scene or template file may list; the largest real file lists under 200.
inline constexpr std::size_t kMaxObjectsPerFile = 10000;
/// Objects one scene may hold once its templates are copied in; checked before anything is built.
inline constexpr std::size_t kMaxObjectsPerScene = 20000;

/// A name of an object that a field refers to, with the place an error about it names.
struct NameRef {
    std::string name;
    std::string where;
};

/// One entry of a button's action list.
struct ParsedCall {
    NameRef object;
    const ClassInfo* cls = nullptr;
    const std::function<void(Component&)>* action = nullptr;
};

struct ParsedField {
    const FieldInfo* info = nullptr;
    FieldValue value;              ///< complete for kinds without references
    std::vector<NameRef> objects;  ///< Object, Component: one; ObjectList: one per item
    std::vector<ParsedCall> calls; ///< Actions
    std::string templateName;      ///< Template
    std::string where;             ///< "file: object 'o', component 'c', field 'f'"
};

struct ParsedComponent {
    const ClassInfo* cls = nullptr;
    std::vector<ParsedField> fields;
};

struct ParsedObject {
    std::string name;         ///< for a template instance: empty keeps the template root's name
    std::string where;        ///< "file: object 'o'"
    std::string templateName; ///< set for a template instance
    std::optional<std::string> tag;
    std::optional<bool> active;
    std::optional<glm::vec3> position;
    std::optional<glm::vec3> rotation; ///< Euler degrees
    std::optional<glm::vec3> scale;
    std::optional<std::string> parent;
    std::vector<ParsedComponent> components;
};

enum class FileKind { Scene, Template };

struct ParsedFile {
    FileKind kind = FileKind::Scene;
    std::string name;
    std::string display; ///< the file as errors name it
    std::vector<ParsedObject> objects;
};

/// Reads and checks one file. `name` is what its "scene" / "template" key must say. On bad data returns
/// false with one error line.
bool parseFile(const std::filesystem::path& path, FileKind kind, const std::string& name, const std::string& display,
               const ClassRegistry& registry, const AssetList& assets, ParsedFile& out, std::string& error);
/// parseFile on the file's text, read with readJsonText.
bool parseText(const std::string& text, FileKind kind, const std::string& name, const std::string& display,
               const ClassRegistry& registry, const AssetList& assets, ParsedFile& out, std::string& error);

} // namespace rd::scene_data
