#pragma once
// What the simulation runner and the windowed game share when they run the game from the command
// line: parsing option values, a throwaway store folder, and acting out script steps on a host.

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "apps/run_lib/game_data.hpp"
#include "apps/run_lib/run_options.hpp"
#include "apps/run_lib/sim_script.hpp"
#include "platform/ads/simulated_ad_sdk.hpp"
#include "platform/services/services.hpp"
#include "platform/store/run_file.hpp"

namespace rd {

class ClassRegistry;
class StoreLock;
class Engine;
class HostCore;

namespace sim {

/// A whole number filling the whole text, nothing before or after it.
template <class T>
bool parseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        // The web toolchain's library has no floating-point from_chars; strtod reads the same plain
        // decimal numbers once what it would take beyond them (spaces, a sign +, hex) is turned away.
        if (text.find_first_of(" \t\n\v\f\r+xX") != std::string_view::npos) return false;
        const std::string copy(text);
        char* end = nullptr;
        errno = 0;
        const double value = std::strtod(copy.c_str(), &end);
        if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
        out = static_cast<T>(value);
        return true;
    } else {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size();
    }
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

/// Acts out one script step on a host (any host: they share one core). `setOnline` changes the
/// device's network, `setDate` its local date (a host without it says the step cannot be done).
void applyScriptStep(HostCore& host, const ClassRegistry& registry, const ScriptStep& s, std::ostream& err,
                     const std::function<void(bool online)>& setOnline,
                     const std::function<void(LocalDate date)>& setDate = {});
/// Acts out every step the script has for the frame about to run.
void applyScriptFrame(HostCore& host, const ClassRegistry& registry, const Script& script, long frame, std::ostream& err,
                      const std::function<void(bool online)>& setOnline,
                      const std::function<void(LocalDate date)>& setDate = {});

/// What a second game on a store in use is told: Ringdive is already running with this progress.
std::string storeInUse(const std::filesystem::path& store);
/// Takes the lock of a store this run may write, before the store is read. False after saying on `err`
/// that the store is in use (the run must then leave it alone); a lock that cannot be made at all (a
/// read-only folder) is only told: the store then reports its own failures as the game goes on.
bool lockStore(StoreLock& lock, const std::filesystem::path& store, std::ostream& err, std::string_view program);

/// Why the output or input `path` given with `option` may not be used with the store (it is the store
/// or one of its files, naming both), or why `store` cannot be a store; empty when fine. Exit 2 then.
std::string clashWithStore(const std::filesystem::path& store, std::string_view option, const std::filesystem::path& path);
std::string refusedStore(const std::filesystem::path& store);

/// How a run from the command line begins in either app: the script read and the game's data loaded.
/// Returns 0, or the exit status (2 a bad script, 1 bad data); `said` is then the line to show the
/// player: which data was loaded, or why not. (The web game shows it without a stream: iostreams would
/// bring the whole of the library's locale code into its download.)
int loadRun(const RunOptions& options, Script& script, GameData& data, std::string& said);
inline int loadRun(const RunOptions& options, Script& script, GameData& data, std::ostream& err,
                   std::string_view program) {
    std::string said;
    const int status = loadRun(options, script, data, said);
    err << program << ": " << said << "\n";
    return status;
}
/// With --watch: reads the run file and checks it can be played with this game data, then puts its
/// stage, date, seed, stage number and skin into `options` and its input into `script`. Returns 0, or
/// the exit status (2 with --script as well, 1 a run that cannot be read or played here) after saying why.
int loadWatch(RunOptions& options, Script& script, const GameData& data, RunFile& run, std::ostream& err,
              std::string_view program);
/// Once the host is built: the ad identifiers and the seed.
void configureRun(HostCore& host, GameData& data, const RunOptions& options);
/// The values the command line sets, written to the store.
void writeSets(HostCore& host, const RunOptions& options);

} // namespace sim
} // namespace rd
