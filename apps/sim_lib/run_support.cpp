/*
 * Turns option text into values, makes a run's throwaway folder and runs scripted button actions.
 * The parsers answer bad text with nullopt, TempFolder keeps its failure as text, and
 * runScriptAction() writes to a stream and returns false, so the caller decides whether to go on.
 */
#include "apps/sim_lib/run_support.hpp"

#include <stdlib.h>

#include <cerrno>
#include <cstring>

#include "platform/core/engine.hpp"
#include "platform/scene_data/class_registry.hpp"

namespace rd::sim {

std::optional<std::pair<std::string, int32_t>> parseSetting(std::string_view text) {
    const auto eq = text.find('=');
    int32_t value = 0;
    // The split is at the first '=': "rings=3" gives "rings" and 3, while "a=b=3" is refused
    // because "b=3" is no number.
    if (eq == std::string_view::npos || eq == 0 || !parseNumber(text.substr(eq + 1), value)) return std::nullopt;
    return std::make_pair(std::string(text.substr(0, eq)), value);
}

std::optional<ads::Outcome> parseAdOutcome(std::string_view text) {
    if (text == "fill") return ads::Outcome::Fill;
    if (text == "nofill") return ads::Outcome::NoFill;
    if (text == "fail") return ads::Outcome::Fail;
    return std::nullopt;
}

TempFolder::TempFolder() {
    // mkdtemp makes the folder in one step under a name nobody else holds, so another user cannot
    // have it ready (or linked elsewhere) before the store writes into it.
    std::string pattern = (std::filesystem::temp_directory_path() / "ringdive-XXXXXX").string();
    // mkdtemp writes the real name over the X's in the pattern itself, so m_path is set only once
    // the folder exists; an empty m_path tells the destructor there is nothing to remove.
    if (::mkdtemp(pattern.data())) m_path = pattern;
    else m_error = "cannot make a temporary folder " + pattern + ": " + std::strerror(errno);
}

TempFolder::~TempFolder() {
    if (m_path.empty()) return;
    // With an error code a failed removal is ignored instead of thrown out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

// The words are indexed unchecked, so the caller must pass at least three.
bool runScriptAction(Engine& engine, const ClassRegistry& registry, const std::vector<std::string>& w,
                     std::ostream& err) {
    Object* o = engine.find(w[0]);
    const ClassInfo* info = registry.find(w[1]);
    if (!o || !info) {
        err << "script: no object '" << w[0] << "' with a component '" << w[1] << "'\n";
        return false;
    }
    auto action = info->actions.find(w[2]);
    if (action == info->actions.end()) {
        err << "script: component '" << w[1] << "' has no action '" << w[2] << "'\n";
        return false;
    }
    // The registry knows the class but not whether this object carries it, hence the search; only
    // the first matching component acts.
    for (auto& c : o->components()) {
        if (c->className() == w[1]) {
            action->second(*c);
            return true;
        }
    }
    err << "script: object '" << w[0] << "' carries no '" << w[1] << "'\n";
    return false;
}

} // namespace rd::sim
