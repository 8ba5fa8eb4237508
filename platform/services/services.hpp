#pragma once
// Services: what the game asks of the device beyond the engine. Each host supplies its own.

#include <string_view>

namespace rd {

struct LocalDate {
    int year = 2000;
    int month = 1; ///< 1..12
    int day = 1;   ///< 1..31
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
    /// Whether the device can vibrate (a phone's browser with the vibration API; never the desktop).
    virtual bool canVibrate() { return false; }
    /// A buzz of `milliseconds`; does nothing where the device cannot.
    virtual void vibrate(int /*milliseconds*/) {}
};

} // namespace rd
