#pragma once
// NoticeWindow: a small window of its own that tells the player one thing and waits for them to close
// it, for what stops the game before it starts (its progress in use by another game). No engine, no
// store, no sound: the notice's words and one button, drawn by the interface painter in the game's
// font. The button (a click released over it), Enter, Escape and the window's own close all close it.

#include <csignal>
#include <filesystem>
#include <string>

#include <glm/glm.hpp>

namespace rd {

struct NoticeOptions {
    std::string title;
    std::string heading;
    std::string detail; ///< set smaller under the heading (a path); may be empty
    std::string button = "Close";
    glm::ivec2 size{720, 320}; ///< screen coordinates
    std::filesystem::path fontFolder = "/usr/share/fonts/truetype/dejavu";
    /// Set by a signal handler: the notice closes as if its button were pressed.
    const volatile std::sig_atomic_t* stop = nullptr;
};

/// Shows the notice until the player closes it. False with the reason when no window could be opened
/// (no display, no OpenGL ES 3.0) or the painter could not draw; the caller has then said it otherwise.
bool showNotice(const NoticeOptions& options, std::string& error);

} // namespace rd
