#pragma once
// HostTexts: the words a drawing host writes of its own over the game's screens (its veils, the
// simulated ad's banner) and the name its window bears. The game gives them (as it gives its art), so
// the engine names no product and says nothing in the game's voice; one left empty is not written.

#include <string>

namespace rd {

struct HostTexts {
    std::string title;     ///< the window's title
    std::string paused;    ///< the veil over a game its host paused
    std::string goOnClick; ///< under it: how to go on with a mouse
    std::string goOnTap;   ///< under it: how to go on on a touch screen
    std::string turnPhone; ///< the veil over a phone held upright
    std::string turnPhoneWhy;
    std::string testBanner; ///< the simulated banner ad's line
};

} // namespace rd
