#pragma once
// The desktop window: a GLFW window with an OpenGL context that a world draws into at the end
// of every frame (the 3D scene, then the interface), and that feeds the keyboard and the
// pointer into the world's input between frames. A click presses the topmost button or
// toggle under the pointer; a click on an entry field gives it the keyboard.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/Font.h"
#include "client/UiRenderer.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

struct GLFWwindow;

namespace engine {
class World;
class InputField;
}  // namespace engine

namespace client {

class Window {
 public:
  // Opens a window of width x height pixels; none (and why) when there is no display.
  static std::unique_ptr<Window> open(int width, int height, const std::string& title, std::string& why);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // From now on every frame of the world is drawn here, and the scenario command `screenshot
  // FILE` saves the window's picture through the screen capture service. With
  // screenshotFolders, a FILE naming a folder (the user's own scenario on the command line)
  // saves into that folder; otherwise into the capture folder setting.
  void attach(engine::World& world, bool screenshotFolders);
  void detach();

  // The game: loads the first scene of the build and runs frames at the display's pace until
  // the window closes or the game asks to quit.
  void play(engine::World& world);

  bool closed() const { return closed_; }

  // The world's frame hooks.
  void frameStart();
  void frameEnd();

 private:
  Window() = default;
  void drawFrame();
  bool readPixels(int width, int height, std::vector<std::uint8_t>& rgba);
  void onKey(int key, int action);
  void onChar(unsigned codepoint);
  void onCursor(double x, double y);
  void onButton(int button, int action);
  void click(engine::GameObject* target);
  engine::Vec2 pointer() const { return pointer_; }

  GLFWwindow* win_ = nullptr;
  engine::World* world_ = nullptr;
  Font font_;
  UiLayout layout_;
  int fbWidth_ = 0, fbHeight_ = 0;
  int refreshRate_ = 60;  // the display's, frames per second
  bool closed_ = false;
  bool havePointer_ = false;
  engine::Vec2 pointer_{0, 0};
  engine::Ref<engine::InputField> focus_;
  engine::Ref<engine::GameObject> pressed_;  // what the pointer went down on
  bool pressedAdClose_ = false;
  // Work for the game that the window's events ask for: it runs at the start of the next frame.
  std::vector<std::function<void()>> pending_;
};

}  // namespace client
