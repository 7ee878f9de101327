#pragma once
// The desktop window: a GLFW window with an OpenGL context that shows a world, plays its
// sound (client/AudioOutput.h) and feeds the keyboard, the pointer and a gamepad into it
// (client/WindowInput.cpp). The pointer goes through the engine's interface pointer
// (engine/ui/UiPointer.h), which presses the control under it exactly as a scenario's pointer
// does; typing goes to the entry field that a click gave the keyboard; a gamepad (any pad
// GLFW's gamepad mappings know) feeds the engine's gamepad model. Its frame is the frame
// loop's (client/FrameLoop.h): pollInput, the world's frame, draw, playSound, swap.
//
// The window resizes freely (the interface is laid out again for the new size) and follows
// the game's full-screen setting (engine/render/Screen.h). Its own close does not end the
// game: it asks the game (engine/services/AppRequests.h), which answers with its exit prompt
// or quits; losing the focus is told to the game too (the ride pauses).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/AudioOutput.h"
#include "client/Canvas2D.h"
#include "client/Font.h"
#include "client/FramePicture.h"
#include "client/Renderer3D.h"

struct GLFWwindow;

namespace engine {
class World;
class UiPointer;
}  // namespace engine

namespace client {

class Window {
 public:
  // Opens a window of width x height pixels; none (and why) when there is no display.
  static std::unique_ptr<Window> open(int width, int height, const std::string& title, std::string& why);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // From now on every frame of the world, whoever steps it (the game's loop, a scenario, a
  // replay), is the frame loop's frame in this window (engine::World::setFrameRunner), and the
  // screen capture service (the scenario command `screenshot FILE`, the developers' key) saves
  // the frame last drawn here. With screenshotFolders, a FILE naming a folder (the user's own
  // scenario on the command line) saves into that folder; otherwise into the capture folder
  // setting.
  void attach(engine::World& world, bool screenshotFolders);
  void detach();

  // Where the anti-aliasing setting is read, each frame before it is drawn: 0 the edges as
  // they fall, 1 the edge-smoothing pass, 2 multisampling (client/FramePicture.h). A change
  // shows in the next frame. Without a reader, or on another number, the window multisamples.
  using SettingReader = std::function<int(const engine::World&)>;
  void readAntiAliasing(SettingReader read) { readAntiAliasing_ = std::move(read); }

  // A replay in the window: the window takes the recording's size and shows the world as it
  // plays, and nothing the watcher does reaches the world (keys, pointer, gamepad, focus, a
  // new window size, which only stretches the picture). Closing the window stops the replay.
  void spectate(int width, int height);

  bool closed() const { return closed_; }
  int refreshRate() const { return refreshRate_; }  // the display's, frames per second

  // The steps of a frame around the world's own (client/FrameLoop.h), for the attached world.
  // Once the window is closed they do nothing, but the sound (a scenario plays on).
  void pollInput();  // the window's events (keys, pointer, typing, focus, close) and the gamepad
  void draw();       // the full-screen setting and the size followed, the frame drawn and kept
  void playSound();  // every sound source of the world brought in line
  void swap();       // the frame shown; the window closes once the game has quit

  // The window's own handlers of its close and its focus (the scenario commands
  // `window-close` and `window-focus` run them as the window system would).
  void onCloseRequest();
  void onFocus(bool focused);

 private:
  Window() = default;
  bool readPixels(int width, int height, std::vector<std::uint8_t>& rgba);
  void followFullScreen();
  // Input (WindowInput.cpp).
  void installInput();
  void onKey(int key, int action);
  void onChar(unsigned codepoint);
  void onCursor(double x, double y);
  void onButton(int button, int action);
  void pollGamepad();
  engine::UiPointer* pointer() const;

  GLFWwindow* win_ = nullptr;
  engine::World* world_ = nullptr;
  // What the window draws with; released before the GL context goes.
  struct Graphics {
    Canvas2D canvas;
    Renderer3D renderer;
    Font font;
    FramePicture frame;  // the frame last drawn, kept for the screen and the screenshots
  };
  std::unique_ptr<Graphics> gfx_;
  std::unique_ptr<AudioOutput> audio_;
  SettingReader readAntiAliasing_;
  int fbWidth_ = 0, fbHeight_ = 0;
  int refreshRate_ = 60;  // the display's, frames per second
  bool closed_ = false;
  bool spectating_ = false;
  bool fullScreen_ = false;
  int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;  // where to go back to
  // The gamepad as last read, so that only its changes reach the game.
  int padId_ = -1;
  unsigned char padButtons_[15] = {};
  float padAxes_[6] = {};
};

}  // namespace client
