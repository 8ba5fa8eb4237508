/*
 * Turns a scene name into the showing scene. A request is checked against the list and held until
 * performPending(), which lets the detour swap the name and then loads through loadNow(), as a
 * direct call does. The new scene is prepared before the old one is unloaded, so a refusal leaves
 * the current scene in place.
 */
#include "platform/core/scene_manager.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"

namespace rd {

int SceneManager::indexOf(std::string_view name) const {
    auto it = std::find(m_list.begin(), m_list.end(), name);
    return it == m_list.end() ? -1 : static_cast<int>(it - m_list.begin());
}

void SceneManager::load(std::string_view name) {
    if (indexOf(name) < 0) {
        m_engine.log().write("Scene '" + std::string(name) + "' is not in the scene list; staying in '" +
                             m_activeName + "'");
        return;
    }
    if (m_pending.empty()) m_pending = std::string(name);
}

void SceneManager::performPending() {
    // Emptied before the detour and the load run, so a load() made during either is kept as a new
    // request.
    std::string name = std::move(m_pending);
    m_pending.clear();
    // A detour name that fails to load is not retried with the name first asked for.
    if (m_detour)
        if (std::string other = m_detour(name); !other.empty()) name = std::move(other);
    loadNow(name);
}

bool SceneManager::loadNow(std::string_view name) {
    const int index = indexOf(name);
    if (index < 0) {
        m_engine.log().write("Scene '" + std::string(name) + "' is not in the scene list; staying in '" +
                             m_activeName + "'");
        return false;
    }
    if (!m_source) {
        m_engine.log().write("No scene source: cannot load '" + std::string(name) + "'");
        return false;
    }
    std::string error;
    std::unique_ptr<PreparedScene> prepared = m_source->prepare(name, error);
    if (!prepared) {
        m_engine.log().write(error);
        if (m_firstFailure.empty()) m_firstFailure = error;
        return false;
    }
    m_engine.unloadScene();
    // Objects that outlive the unload are skipped below: with 2 left, the new scene's start at
    // index 2.
    const std::size_t before = m_engine.objects().size();
    prepared->build(m_engine);
    m_activeName = std::string(name);
    m_activeIndex = index;
    ++m_loads;
    std::vector<Object*> made;
    for (std::size_t i = before; i < m_engine.objects().size(); ++i) made.push_back(m_engine.objects()[i].get());
    m_engine.observer().sceneLoaded(m_activeName, m_activeIndex);
    m_engine.createdMoments(made);
    return true;
}

} // namespace rd
