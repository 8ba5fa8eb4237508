#pragma once
// SceneManager: the ordered scene list and which scene is showing. Loads go by name and take effect at
// the end of the frame that asked for them; the scene index is only for screens that key tables on it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rd {

class Engine;

/// A scene whose data has been read and checked whole; building it can no longer fail.
class PreparedScene {
public:
    virtual ~PreparedScene() = default;
    virtual void build(Engine& engine) = 0;
};

/// Where scenes come from (the scene files). Returns nullptr and sets `error` when the data is bad.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual std::unique_ptr<PreparedScene> prepare(std::string_view name, std::string& error) = 0;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : m_engine(engine) {}

    void setSceneList(std::vector<std::string> names) { m_list = std::move(names); }
    const std::vector<std::string>& sceneList() const { return m_list; }
    void setSource(SceneSource* source) { m_source = source; }

    /// Asks for the named scene to replace the current one at the end of this frame. A name missing from
    /// the list keeps the current scene and logs why. The first request of a frame wins.
    void load(std::string_view name);
    /// Replaces the current scene now (launch, tests). Returns false, keeping the current scene, on error.
    bool loadNow(std::string_view name);

    /// Asked as each load asked for by load() takes effect, with the scene's name: the name of a scene
    /// to load in its place, or empty for the one asked for (a program's own screen that must come
    /// before the one the game goes to, so that the other is never shown). Empty: none.
    void setDetour(std::function<std::string(const std::string&)> detour) { m_detour = std::move(detour); }

    /// 0-based index of the showing scene in the list, -1 before the first load.
    int activeIndex() const { return m_activeIndex; }
    const std::string& activeName() const { return m_activeName; }
    /// Scenes loaded so far: changes with every load, of the same scene again too.
    long loads() const { return m_loads; }
    /// Why the first scene that could not be loaded was refused (the loader's message); empty while every load worked.
    const std::string& firstLoadFailure() const { return m_firstFailure; }
    /// Index of a name in the list, or -1.
    int indexOf(std::string_view name) const;

    // Engine side.
    bool hasPending() const { return !m_pending.empty(); }
    void performPending();

private:
    Engine& m_engine;
    SceneSource* m_source = nullptr;
    std::vector<std::string> m_list;
    std::string m_pending;
    std::function<std::string(const std::string&)> m_detour;
    std::string m_activeName;
    std::string m_firstFailure;
    int m_activeIndex = -1;
    long m_loads = 0;
};

} // namespace rd
