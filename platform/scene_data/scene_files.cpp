#include "platform/scene_data/scene_files.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <system_error>

#include "platform/core/engine.hpp"
#include "platform/scene_data/asset_list.hpp"
#include "platform/scene_data/detail/checked_template.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/scene_data/detail/json_file.hpp"
#include "platform/scene_data/detail/scene_expand.hpp"
#include "platform/scene_data/detail/scene_parse.hpp"

namespace rd {

using namespace scene_data;

namespace {

class FileScene : public PreparedScene {
public:
    explicit FileScene(Plan plan) : m_plan(std::move(plan)) {}
    void build(Engine& engine) override { buildPlan(engine, m_plan); }

private:
    Plan m_plan;
};

KeptAliveNames keptAliveIn(const Engine* engine) {
    KeptAliveNames names;
    if (!engine) return names;
    for (auto& o : engine->objects()) {
        if (!o->keepAlive() || o->pendingDestroy()) continue;
        std::vector<std::string> classes;
        for (auto& c : o->components()) classes.emplace_back(c->className());
        names.add(o->name(), std::move(classes));
    }
    return names;
}

} // namespace

struct SceneFiles::Impl : TemplateSource {
    Impl(std::filesystem::path dir, std::filesystem::path assets, const ClassRegistry& classes)
        : scenesDir(std::move(dir)), assetsFile(std::move(assets)), registry(classes) {
        std::filesystem::path d = scenesDir.lexically_normal();
        if (d.filename().empty()) d = d.parent_path();
        dirDisplay = d.filename().generic_string();
    }

    std::filesystem::path scenesDir;
    std::filesystem::path assetsFile;
    const ClassRegistry& registry;
    const Engine* engine = nullptr;
    std::string dirDisplay;
    AssetList assetList;
    bool assetsRead = false;
    // Templates that passed, for the life of this object; `staged` holds those read during the current
    // check and joins `templates` only when the whole check passes, so a failed check leaves nothing
    // half-checked behind (a template may point at another that later failed).
    std::map<std::string, std::unique_ptr<CheckedTemplate>, std::less<>> templates;
    std::map<std::string, std::unique_ptr<CheckedTemplate>, std::less<>> staged;
    std::vector<std::string> expanding;
    /// Each scene's text as last read and what it parsed to: a scene file is read afresh at every load
    /// but parsed again only when its text has changed (parsing is most of a load, the web engine's
    /// number parsing slowest of all).
    std::map<std::string, std::pair<std::string, ParsedFile>, std::less<>> parsedScenes;

    std::string templateDisplay(const std::string& name) const { return dirDisplay + "/templates/" + name + ".json"; }
    std::filesystem::path templatePath(const std::string& name) const {
        return scenesDir / "templates" / (name + ".json");
    }

    bool readAssets(std::string& error) {
        if (assetsRead) return true;
        assetsRead = assetList.read(assetsFile, displayPath(assetsFile), error);
        return assetsRead;
    }

    void commit() {
        for (auto& [name, t] : staged) templates.emplace(name, std::move(t));
        staged.clear();
    }
    void rollback() {
        staged.clear();
        expanding.clear();
    }

    Result find(const std::string& name, bool instance) override {
        if (auto it = templates.find(name); it != templates.end()) return {Status::Ok, it->second.get(), {}};
        if (auto it = staged.find(name); it != staged.end()) {
            auto on = std::find(expanding.begin(), expanding.end(), name);
            if (instance && on != expanding.end()) {
                std::string chain;
                for (; on != expanding.end(); ++on) chain += *on + " -> ";
                return {Status::Cycle, nullptr, chain + name};
            }
            return {Status::Ok, it->second.get(), {}};
        }
        const std::filesystem::path path = templatePath(name);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) return {Status::Missing, nullptr, templateDisplay(name)};
        auto made = std::make_unique<CheckedTemplate>(name, templateDisplay(name));
        CheckedTemplate* t = made.get();
        staged.emplace(name, std::move(made));
        expanding.push_back(name);
        std::string error;
        ParsedFile file;
        const bool ok = parseFile(path, FileKind::Template, name, t->display(), registry, assetList, file, error) &&
                        expandTemplate(file, *this, t->expanded(), error);
        expanding.pop_back();
        if (!ok) return {Status::Bad, nullptr, error};
        return {Status::Ok, t, {}};
    }

    bool prepareScene(std::string_view name, const KeptAliveNames& keptAlive, Plan& plan, std::string& error) {
        error.clear();
        if (!readAssets(error)) return false;
        const std::string sceneName(name);
        const std::string display = dirDisplay + "/" + sceneName + ".json";
        std::string text;
        if (!readJsonText(scenesDir / (sceneName + ".json"), display, text, error)) {
            rollback();
            return false;
        }
        auto parsed = parsedScenes.find(sceneName);
        if (parsed == parsedScenes.end() || parsed->second.first != text) {
            ParsedFile file;
            if (!parseText(text, FileKind::Scene, sceneName, display, registry, assetList, file, error)) {
                rollback();
                return false;
            }
            parsed = parsedScenes.insert_or_assign(sceneName, std::pair(std::move(text), std::move(file))).first;
        }
        const bool ok = expandScene(parsed->second.second, *this, keptAlive, plan, error);
        if (ok) commit();
        else rollback();
        return ok;
    }

    const Template* templateNamed(std::string_view name, std::string& error) {
        error.clear();
        if (!readAssets(error)) return nullptr;
        const std::string templateName(name);
        Result r = find(templateName, true);
        if (r.status != Status::Ok) {
            rollback();
            error = r.status == Status::Missing ? r.text + ": no template named '" + templateName + "'" : r.text;
            return nullptr;
        }
        commit();
        return r.templ;
    }
};

SceneFiles::SceneFiles(std::filesystem::path scenesDir, std::filesystem::path assetsFile, const ClassRegistry& registry)
    : m_impl(std::make_unique<Impl>(std::move(scenesDir), std::move(assetsFile), registry)) {}

SceneFiles::~SceneFiles() = default;

void SceneFiles::setEngine(const Engine* engine) { m_impl->engine = engine; }

std::unique_ptr<PreparedScene> SceneFiles::prepare(std::string_view name, std::string& error) {
    Plan plan;
    if (!m_impl->prepareScene(name, keptAliveIn(m_impl->engine), plan, error)) return nullptr;
    return std::make_unique<FileScene>(std::move(plan));
}

const Template* SceneFiles::templateNamed(std::string_view name, std::string& error) {
    return m_impl->templateNamed(name, error);
}

const Template* SceneFiles::templateNamed(std::string_view name) {
    std::string error;
    return m_impl->templateNamed(name, error);
}

std::vector<std::string> SceneFiles::sceneList(std::string& error) const {
    error.clear();
    return readSceneList(m_impl->scenesDir / "scene_list.json", error);
}

std::string SceneFiles::checkAll() {
    std::vector<std::string> problems;
    auto report = [&](const std::string& line) {
        // A bad template is met by every scene that uses it; say it once.
        if (std::find(problems.begin(), problems.end(), line) == problems.end()) problems.push_back(line);
    };
    std::string error;
    const std::vector<std::string> scenes = sceneList(error);
    if (!error.empty()) report(error);
    if (!m_impl->readAssets(error)) {
        report(error);
    } else {
        // First the trees the listed scenes keep alive, as any of them may be showing before another.
        KeptAliveNames keptAlive;
        KeptAliveNames anyName;
        anyName.acceptAny = true;
        std::vector<std::string> roots;
        for (const std::string& scene : scenes) {
            Plan plan;
            if (m_impl->prepareScene(scene, anyName, plan, error)) collectKeptAlive(plan, keptAlive, roots);
        }
        for (const std::string& scene : scenes) {
            Plan plan;
            if (!m_impl->prepareScene(scene, keptAlive, plan, error)) report(error);
        }
        std::vector<std::string> templateNames;
        std::error_code ec;
        for (auto it = std::filesystem::directory_iterator(m_impl->scenesDir / "templates", ec);
             !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
            if (it->path().extension() == ".json") templateNames.push_back(it->path().stem().string());
        std::sort(templateNames.begin(), templateNames.end());
        for (const std::string& name : templateNames)
            if (!templateNamed(name, error)) report(error);
    }
    std::string text;
    for (const std::string& line : problems) text += line + "\n";
    return text;
}

} // namespace rd
