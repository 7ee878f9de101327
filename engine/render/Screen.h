#pragma once
// The size of the screen (the window's drawable area) in pixels. The desktop client sets it
// when the window opens or changes size; headless it stays at the default 1280 x 720.
namespace engine::screen {

int width();
int height();
// Both must be positive; anything else writes an error line and keeps the current size.
void setSize(int width, int height);

// Whether the game asks to fill the whole display; the desktop window follows it (and reports
// the new size through setSize). Headless it is only remembered.
bool fullScreen();
void setFullScreen(bool on);

}  // namespace engine::screen
