#pragma once
// The page around the browser build's game (web/index.html and web/kestrel-pre.js): whether
// there is a page at all (under node there is none, and the program runs the command line),
// the canvas kept at the size the page gives it in device pixels, links opened in a new tab,
// the store folder kept in the browser's IndexedDB, and the page's status line.
#include <string>

namespace client::web {

// Whether the program runs in a page (false under node).
bool hasPage();

// The canvas's size in device pixels (its size on the page times the device pixel ratio);
// the canvas's drawing buffer is set to it when it differs. True when the size changed.
bool fitCanvas(int& width, int& height);

// Opens the link in a new tab (never in the game's own tab).
void openInNewTab(const std::string& url);

// The page in the browser's full screen, or back in its window; entering waits for the
// player's next tap, click or key when the browser does not allow it at once.
void setFullScreen(bool on);

// Copies the store folder to IndexedDB now (once more after the copy under way, if any).
void syncStore();

// Whether the page's address asks for every log line on the browser's console (index.html?log).
bool logAsked();

// The page's status line under the loading indicator; an empty text hides both.
void showStatus(const std::string& text);

// The folder the store lives in, kept in IndexedDB (mounted and read before main starts).
constexpr const char* kStoreFolder = "/store";

}  // namespace client::web
