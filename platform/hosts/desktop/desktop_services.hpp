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

#include "platform/hosts/core/host_services.hpp"

namespace rd {

class DesktopServices : public HostServices {
public:
    /// `scripted`: a replay; the network is whatever `online` says and nothing is opened.
    explicit DesktopServices(bool scripted) : m_scripted(scripted) {}
    ~DesktopServices() override;

    /// Offline when set so; else the interfaces, looked at once a second (replays: always reachable).
    bool networkReachable() override;
    /// Opens the address with xdg-open in the background (replays: only recorded and logged).
    void openUrl(std::string_view url) override;
    /// Writes the file into `fileFolder`, replacing one of that name whole; says where it went.
    FileOutcome exportFile(std::string_view name, std::string_view bytes) override;
    /// Reads the file of that name in `fileFolder` and gives it to `done` at once.
    void importFile(std::string_view name, std::function<void(FileOutcome)> done) override;

    /// Real seconds, to look at the network interfaces at most once a second.
    std::function<double()> clock;
    /// Where files for the player go and come from; empty: none can.
    std::filesystem::path fileFolder;

private:
    /// The computer's local date.
    LocalDate deviceDate() override;

    bool m_scripted;
    double m_checkedAt = -1e9;
    bool m_reachable = true;
};

/// Whether a network interface other than the loopback is up and has an address.
bool anyNetworkInterfaceUp();

} // namespace rd
