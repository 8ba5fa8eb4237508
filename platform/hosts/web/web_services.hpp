#pragma once
// WebServices: the device for the game in a browser. The date is the browser's local date (or one set
// for a replay); the network is the browser's online state, read between frames so a whole frame sees
// one answer; an address opens in a new tab that cannot reach back into the game (noopener); ending
// the application stops the frames and leaves the last picture, since a page cannot close itself.
// A scripted replay opens nothing: it records and logs, as the desktop's does. The vibrator is the
// browser's vibration API, where it has one (phones' browsers; not desktop ones, nor some phones').
// A file for the player is downloaded; a file from the player comes from the browser's file picker,
// frames later.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/hosts/core/host_services.hpp"

namespace rd {

class WebServices : public HostServices {
public:
    explicit WebServices(bool scripted);

    bool networkReachable() override { return online && browserOnline; }
    void openUrl(std::string_view url) override;
    bool canQuit() const override { return false; }
    bool canVibrate() override { return m_vibrator; }
    void vibrate(int milliseconds) override;
    /// Downloads the file under that name.
    FileOutcome exportFile(std::string_view name, std::string_view bytes) override;
    /// Opens the browser's file picker; `done` gets the file at the start of a frame after it is picked.
    void importFile(std::string_view name, std::function<void(FileOutcome)> done) override;
    /// The page has read the picked file into kPickedFile (`ok`), or could not read it.
    void filePicked(bool ok);
    /// Hands a picked file to whoever asked for it; between frames.
    void deliverPicked();
    /// Where the page puts a picked file, in the game's memory-only file system.
    static constexpr const char* kPickedFile = "/tmp/ringdive-picked";

    /// The browser's online state now (navigator.onLine).
    static bool browserSaysOnline();

    bool browserOnline = true; ///< the browser's state as of the last frame (`online` false overrules it)

private:
    /// The browser's local date.
    LocalDate deviceDate() override;

    bool m_scripted;
    bool m_vibrator = false;
    std::function<void(FileOutcome)> m_importDone;
    std::optional<FileOutcome> m_picked;
};

} // namespace rd
