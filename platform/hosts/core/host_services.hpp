#pragma once
// HostServices: what the services of every host keep alike. The date set for a run (else the device's
// own), the network set off, the addresses handed on to be opened and those refused, the quit asked
// for, the observer told of both, and where a line for the game's log goes. A host's own services
// (desktop, web, a script's device) add how the device does each thing. Header only: the engine's
// tests give their engines a script's device without linking a host.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/observer.hpp"
#include "platform/services/services.hpp"
#include "platform/services/web_address.hpp"

namespace rd {

class HostServices : public Services {
public:
    LocalDate today() override { return date ? *date : deviceDate(); }
    /// Ends the game after the current frame (where the host can: see canQuit).
    void quit() override {
        quitRequested = true;
        if (observer) observer->quitRequested();
    }

    std::optional<LocalDate> date;   ///< set: the date to report instead of the device's
    bool online = true;              ///< false: the network counts as unreachable
    bool quitRequested = false;
    std::vector<std::string> opened;  ///< addresses handed on to be opened, in order
    std::vector<std::string> refused; ///< addresses refused (not a plain web page), in order
    EngineObserver* observer = nullptr;
    /// Where a line for the game's log goes (an address refused or not opened); may be empty.
    std::function<void(const std::string&)> log;

protected:
    /// The device's local date, read when called.
    virtual LocalDate deviceDate() = 0;
    /// An address from scene data: one that is not a plain web page is refused with a line in the log
    /// (false); any other is recorded and the observer told (true: the host goes on to open it).
    bool takeUrl(std::string_view url) {
        // Scene data names the address; only a plain web page goes on to the opener.
        if (const std::string line = refusalLine(url); !line.empty()) {
            refused.emplace_back(url);
            say(line);
            return false;
        }
        opened.emplace_back(url);
        if (observer) observer->urlOpened(url);
        return true;
    }
    void say(const std::string& line) {
        if (log) log(line);
    }
};

} // namespace rd
