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
// Screen pixels per CSS pixel (the browser's device pixel ratio; 1 on the desktop and headless).
// A finger's reach on the interface is measured in CSS pixels (engine/ui/UiPointer.h), so
// that a control takes a fingertip of the same size on any display. It must be a finite
// number from 0.25 to 16; anything else writes an error line and keeps the current ratio.
float pixelRatio();
void setPixelRatio(float ratio);

// Whether the screen is touched with fingers (a phone's or a tablet's browser says so). Pages
// built while it is on make the controls a finger must hit while driving fingertip-sized
// (content/ui/RideHud.h); the desktop window and headless runs leave it off.
bool touchScreen();
void setTouchScreen(bool on);

bool fullScreen();
void setFullScreen(bool on);

}  // namespace engine::screen
