#pragma once
// Services: what the game asks of the device beyond the engine. Each host supplies its own.

#include <functional>
#include <string>
#include <string_view>

namespace rd {

struct LocalDate {
    int year = 2000;
    int month = 1; ///< 1..12
    int day = 1;   ///< 1..31
};

/// How handing a file to the player or taking one from them went.
struct FileOutcome {
    bool ok = false;
    /// Ok: what the player is told (where the file went). Not ok: why there is no file, for the player.
    std::string message;
    std::string bytes; ///< the file taken (imports only)
};

class Services {
public:
    virtual ~Services() = default;
    /// The device's local date, read when called.
    virtual LocalDate today() = 0;
    /// Whether the network can be reached now.
    virtual bool networkReachable() = 0;
    /// Opens the address in the device's browser; never through a shell.
    virtual void openUrl(std::string_view url) = 0;
    /// Asks the application to end after the current frame.
    virtual void quit() = 0;
    /// Whether quit() really ends the application; a browser page cannot close itself, so there a quit
    /// button would only freeze the picture.
    virtual bool canQuit() const { return true; }
    /// Whether the device can vibrate (a phone's browser with the vibration API; never the desktop).
    virtual bool canVibrate() { return false; }
    /// A buzz of `milliseconds`; does nothing where the device cannot.
    virtual void vibrate(int /*milliseconds*/) {}

    /// Gives the player a file named `name` holding `bytes` (their saved progress), where this device
    /// keeps such files: a known folder, a browser's downloads.
    virtual FileOutcome exportFile(std::string_view /*name*/, std::string_view /*bytes*/) {
        return {false, "this device cannot keep files", {}};
    }
    /// Asks the player for a file (one named `name` in the known folder, a browser's file picker);
    /// `done` gets it on the game thread, at once or at the start of a later frame, or never when
    /// the player gives none. A new call replaces a `done` still waiting.
    virtual void importFile(std::string_view /*name*/, std::function<void(FileOutcome)> done) {
        done({false, "this device cannot open files", {}});
    }
};

} // namespace rd
