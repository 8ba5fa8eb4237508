#pragma once
// ScriptedServices: the device as a script sets it. The date and the network are whatever the test or
// the simulation says; opened addresses and quit requests are recorded, never acted on. Addresses the
// desktop would refuse are refused here too, with the same log line (see HostServices). A vibrator, when the script gives
// the device one, records each buzz. Files handed to and taken from the player live in `files`, by
// name, in memory.

#include <map>
#include <string>
#include <vector>

#include "platform/core/observer.hpp"
#include "platform/hosts/core/host_services.hpp"

namespace rd {

class ScriptedServices : public HostServices {
public:
    ScriptedServices() { date = kDate; }
    /// The date of a script that sets none.
    static constexpr LocalDate kDate{2026, 1, 1};

    bool networkReachable() override { return online; }
    void openUrl(std::string_view url) override { takeUrl(url); }
    bool canQuit() const override { return quitWorks; }
    bool canVibrate() override { return vibrator; }
    void vibrate(int milliseconds) override {
        if (!vibrator) return;
        vibrations.push_back(milliseconds);
        if (observer) observer->vibrated(milliseconds);
    }

    FileOutcome exportFile(std::string_view name, std::string_view bytes) override {
        files[std::string(name)] = std::string(bytes);
        return {true, "Progress saved as " + std::string(name), {}};
    }
    void importFile(std::string_view name, std::function<void(FileOutcome)> done) override {
        const auto it = files.find(name);
        if (it == files.end()) done({false, "No save to import: there is no " + std::string(name), {}});
        else done({true, {}, it->second});
    }

    std::map<std::string, std::string, std::less<>> files; ///< the player's files, by name
    bool quitWorks = true;       ///< false: a device whose application cannot end itself (a browser page)
    bool vibrator = false;       ///< the device can vibrate
    std::vector<int> vibrations; ///< milliseconds of each buzz, in order

private:
    LocalDate deviceDate() override { return kDate; }
};

} // namespace rd
