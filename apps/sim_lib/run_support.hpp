#pragma once
// What the simulation runner and the windowed game share when they run the game from the command
// line: parsing option values, a throwaway store folder, and acting out script steps on a host.

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "apps/sim_lib/sim_script.hpp"
#include "platform/ads/simulated_ad_sdk.hpp"

namespace rd {

class ClassRegistry;
class Engine;

namespace sim {

/// A whole number filling the whole text, nothing before or after it.
template <class T>
bool parseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

/// KEY=VALUE with a non-empty key and a 32-bit value.
std::optional<std::pair<std::string, int32_t>> parseSetting(std::string_view text);
/// fill, nofill or fail.
std::optional<ads::Outcome> parseAdOutcome(std::string_view text);

/// A fresh folder for a store nobody asked to keep; removed with everything in it when this goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    /// Empty when the folder could not be made; error() says why.
    const std::filesystem::path& path() const { return m_path; }
    const std::string& error() const { return m_error; }

private:
    std::filesystem::path m_path;
    std::string m_error;
};

/// Runs a registered button action of the named component on the named object, as a bound button
/// would; `words` are object, component, action. Says on `err` what was missing.
bool runScriptAction(Engine& engine, const ClassRegistry& registry, const std::vector<std::string>& words,
                     std::ostream& err);

/// Acts out one script step on a host (headless or windowed: both take the same input calls).
/// `setOnline` changes the device's network.
template <class Host, class SetOnline>
void applyScriptStep(Host& host, const ClassRegistry& registry, const ScriptStep& s, std::ostream& err,
                     SetOnline&& setOnline) {
    using Kind = ScriptStep::Kind;
    switch (s.kind) {
    case Kind::Press: host.press(); break;
    case Kind::Release: host.release(); break;
    case Kind::TouchBegin: host.touchBegin(); break;
    case Kind::TouchMove: host.touchMove({static_cast<float>(s.number), 0.0f}); break;
    case Kind::TouchEnd: host.touchEnd(); break;
    case Kind::Touches: host.setTouchCount(s.number); break;
    case Kind::Offline: setOnline(false); break;
    case Kind::Online: setOnline(true); break;
    case Kind::Set: host.store().WriteInt(s.words[0], s.number); break;
    case Kind::Tap:
        if (!host.tapButton(s.words[0])) err << "script line " << s.line << ": no usable button '" << s.words[0] << "'\n";
        break;
    case Kind::Action: runScriptAction(host.engine(), registry, s.words, err); break;
    }
}

} // namespace sim
} // namespace rd
