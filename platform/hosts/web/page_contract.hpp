#pragma once
// The contract between the game's WebAssembly and the page around it (page/index.html, page/storage.js,
// the browser tests in tests/web), both ways, in one place. A name here is the page's too: change it
// on both sides at once.
//
// The page gives the game hooks on emscripten's Module object, each of which it may leave out (the
// game then goes on without it); the game calls them only through the functions of rd::page below:
//
//   Module.ringdiveStarted()           the game has started: the page takes its loading screen away
//   Module.ringdiveFailed(text)        the game could not start, or stopped: the page says `text`
//   Module.ringdiveDrawn(scene)        the first picture of a scene is on screen
//   Module.ringdiveSync()              the store or a best run was written: the page syncs storage
//   Module.ringdiveSafeArea(side)      CSS pixels the screen keeps clear at a side (0 left, 1 top,
//                                      2 right, 3 bottom: a notch, rounded corners)
//
// The game gives the page the C functions below, called as Module._ringdive_name(...) or through
// Module.ccall('ringdive_name', ...). The program that runs the game (apps/ringdive_web_main.cpp)
// defines them; strings they return stay valid until the next call. Before the game has started each
// answers as a game that shows nothing (-1, 0, "" or "null").

#include <string_view>

extern "C" {

// What the page and its tests read of the game.
long ringdive_frame();                      ///< the engine frame now, -1 before the game starts
long ringdive_passes();                     ///< the host's passes (a paused one too), -1 before the start
const char* ringdive_scene();               ///< the scene on screen
const char* ringdive_store_json();          ///< the saved progress as a JSON object of key: value
const char* ringdive_button(const char* name); ///< where the named button is on the page, as CSS pixels
                                               ///< {"x","y","w","h"}, or "null" when it is not shown
int ringdive_shown(const char* name);       ///< 1 when the named object shows (active with its parents)
const char* ringdive_focused();             ///< the button the keys' and pad's focus shows on, "" hidden
double ringdive_engine_ms();                ///< the engine frame's mean milliseconds since the last call
double ringdive_scene_scale();              ///< the share of the canvas's width the world is drawn at
                                            ///< (dynamic resolution; 1 at the full size)
int ringdive_reachable();                   ///< 1 when the game takes the network to be reachable
const char* ringdive_input_log();           ///< the input kept so far as a ringdive-sim script (?record)
int ringdive_paused();                      ///< 1 while the host has the game paused
const char* ringdive_veil();                ///< the veil over the game ("upright", "paused" or "")
int ringdive_ended();                       ///< 1 once the game has ended
int ringdive_ghost();                       ///< 1 when a ghost races the stage, 2 when it is a linked run
double ringdive_ghost_ms();                 ///< the ghost's step's mean milliseconds since the last call,
                                            ///< 0 when no ghost stepped

// What the page tells the game.
int ringdive_back();                        ///< the browser's back: 1 when the game went back, 0 when
                                            ///< nothing in it goes back (the page may be left)
void ringdive_page_hidden();                ///< the page went out of sight (the game pauses, saves)
void ringdive_page_shown();                 ///< the page is in sight again
void ringdive_toast(const char* text);      ///< a line for the player in the game's toast
void ringdive_file_picked(int ok);          ///< the file the player picked is where the web services read
                                            ///< it (1), or could not be read (0)
void ringdive_storage_refused(const char* why); ///< the browser keeps no storage for the page
void ringdive_watch_link(const char* text); ///< the text after "#run=" in the page's address: watch it
void ringdive_draw_ghost(int on);           ///< 0: the racing ghost and its "best:" line are left out of
                                            ///< the picture, its engine still stepping (what drawing them
                                            ///< costs, measured); 1: drawn again

} // extern "C"

namespace rd::page {

void started();
void failed(std::string_view text);
void drawn(std::string_view scene);
void sync();
/// 0 where the page gives no safe area.
double safeArea(int side);

} // namespace rd::page
