#pragma once
// DesktopServices: the device for the desktop game. The date is the computer's (or one set for a
// replay); the network counts as reachable while a network interface other than the loopback is up,
// unless it is set offline (`online` false); addresses open in the desktop's browser (xdg-open, never through a shell).
// A scripted replay neither looks at the real network nor opens anything: it records and logs.
// Files handed to the player and taken from them live in one known folder (the one beside the store,
// where a desktop player finds the game's data), under the name the game gives them.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/services.hpp"

namespace rd {

class EngineObserver;

class DesktopServices : public Services {
public:
    /// `scripted`: a replay; the network is whatever `online` says and nothing is opened.
    explicit DesktopServices(bool scripted) : m_scripted(scripted) {}
    ~DesktopServices() override;

    LocalDate today() override;
    /// Offline when set so; else the interfaces, looked at once a second (replays: always reachable).
    bool networkReachable() override;
    /// Opens the address with xdg-open in the background (replays: only recorded and logged).
    void openUrl(std::string_view url) override;
    /// Ends the game after the current frame, as closing the window does.
    void quit() override;
    /// Writes the file into `fileFolder`, replacing one of that name whole; says where it went.
    FileOutcome exportFile(std::string_view name, std::string_view bytes) override;
    /// Reads the file of that name in `fileFolder` and gives it to `done` at once.
    void importFile(std::string_view name, std::function<void(FileOutcome)> done) override;

    std::optional<LocalDate> date; ///< set: the date to report instead of the computer's
    bool online = true;            ///< false: the network counts as unreachable
    bool quitRequested = false;
    std::vector<std::string> opened;
    EngineObserver* observer = nullptr;
    /// Where a line for the game's log goes (an address that could not be opened).
    std::function<void(const std::string&)> log;
    /// Real seconds, to look at the network interfaces at most once a second.
    std::function<double()> clock;
    /// Where files for the player go and come from; empty: none can.
    std::filesystem::path fileFolder;

private:
    bool m_scripted;
    double m_checkedAt = -1e9;
    bool m_reachable = true;
};

/// Whether a network interface other than the loopback is up and has an address.
bool anyNetworkInterfaceUp();

} // namespace rd
