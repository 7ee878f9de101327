#include "client/Window.h"

#define GLFW_INCLUDE_NONE
#include <GL/gl.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "client/Renderer3D.h"
#include "client/UiRenderer.h"
#include "engine/automation/Commands.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/services/App.h"
#include "engine/services/ScreenCapture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiPointer.h"

namespace client {
namespace {

Window* g_attached = nullptr;  // the window the screenshot command saves
bool g_screenshotFolders = false;

// Draws at the very end of each frame, after every other engine service has finished it.
class FrameHook : public engine::System {
 public:
  int order() const override { return 1 << 30; }
  void endFrame() override {
    if (window) window->frameEnd();
  }
  Window* window = nullptr;
};

engine::Key mapKey(int key) {
  using engine::Key;
  if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) return static_cast<Key>(static_cast<int>(Key::A) + (key - GLFW_KEY_A));
  if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9)
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + (key - GLFW_KEY_0));
  switch (key) {
    case GLFW_KEY_ESCAPE:
      return Key::Escape;
    case GLFW_KEY_SPACE:
      return Key::Space;
    case GLFW_KEY_ENTER:
      return Key::Return;
    case GLFW_KEY_KP_ENTER:
      return Key::KeypadEnter;
    case GLFW_KEY_LEFT:
      return Key::Left;
    case GLFW_KEY_RIGHT:
      return Key::Right;
    case GLFW_KEY_UP:
      return Key::Up;
    case GLFW_KEY_DOWN:
      return Key::Down;
    case GLFW_KEY_LEFT_SHIFT:
      return Key::LeftShift;
    case GLFW_KEY_TAB:
      return Key::Tab;
    case GLFW_KEY_BACKSPACE:
      return Key::Backspace;
    default:
      return Key::None;
  }
}

std::string utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// The text without its last code point.
std::string dropLast(const std::string& s) {
  if (s.empty()) return s;
  std::size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return s.substr(0, i);
}

Window* self(GLFWwindow* w) { return static_cast<Window*>(glfwGetWindowUserPointer(w)); }

// The window's run of the scenario command `screenshot FILE` (its arguments are checked by
// the engine's row when the file is read).
int screenshotCommand(engine::World&, const std::vector<std::string>& args, std::string& message) {
  if (!g_attached || g_attached->closed()) {
    engine::log::warning("screenshot " + args[0] + ": no window, nothing saved");
    return engine::automation::kOk;
  }
  std::filesystem::path asked(args[0]);
  std::string name = args[0];
  std::filesystem::path previous = engine::screencapture::folder();
  bool ownFolder = g_screenshotFolders && asked.has_parent_path();
  if (ownFolder) {
    engine::screencapture::setFolder(asked.parent_path());
    name = asked.filename().string();
  }
  std::filesystem::path saved = engine::screencapture::capture(name);
  if (ownFolder) engine::screencapture::setFolder(previous);
  if (saved.empty()) {
    message = "screenshot " + args[0] + " could not be saved";
    return engine::automation::kFailed;
  }
  engine::log::line("screenshot saved: " + saved.string());
  return engine::automation::kOk;
}

}  // namespace

std::unique_ptr<Window> Window::open(int width, int height, const std::string& title, std::string& why) {
  static std::string lastError;
  glfwSetErrorCallback([](int, const char* description) { lastError = description ? description : "unknown error"; });
  if (!glfwInit()) {
    why = lastError.empty() ? "no display" : lastError;
    return nullptr;
  }
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  GLFWwindow* win = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
  if (!win) {
    why = lastError.empty() ? "the window could not be created" : lastError;
    glfwTerminate();
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  w->win_ = win;
  glfwMakeContextCurrent(win);
  glfwSwapInterval(1);
  glfwSetWindowUserPointer(win, w.get());
  glfwSetKeyCallback(win, [](GLFWwindow* g, int key, int, int action, int) { self(g)->onKey(key, action); });
  glfwSetCharCallback(win, [](GLFWwindow* g, unsigned cp) { self(g)->onChar(cp); });
  glfwSetCursorPosCallback(win, [](GLFWwindow* g, double x, double y) { self(g)->onCursor(x, y); });
  glfwSetMouseButtonCallback(win, [](GLFWwindow* g, int b, int action, int) { self(g)->onButton(b, action); });
  glfwGetFramebufferSize(win, &w->fbWidth_, &w->fbHeight_);
  if (w->fbWidth_ > 0 && w->fbHeight_ > 0) engine::screen::setSize(w->fbWidth_, w->fbHeight_);
  if (GLFWmonitor* m = glfwGetPrimaryMonitor())
    if (const GLFWvidmode* mode = glfwGetVideoMode(m); mode && mode->refreshRate > 0)
      w->refreshRate_ = mode->refreshRate;
  w->font_.load();
  return w;
}

Window::~Window() {
  detach();
  if (win_) {
    glfwDestroyWindow(win_);
    glfwTerminate();
  }
}

void Window::attach(engine::World& world, bool screenshotFolders) {
  world_ = &world;
  world.system<FrameHook>().window = this;
  g_attached = this;
  g_screenshotFolders = screenshotFolders;
  engine::screencapture::setPixelSource(
      [this](int w, int h, std::vector<std::uint8_t>& rgba) { return readPixels(w, h, rgba); });
  if (const engine::automation::Command* row = engine::automation::findCommand("screenshot")) {
    engine::automation::Command own = *row;
    own.run = screenshotCommand;
    engine::automation::addCommand(std::move(own));
  }
}

void Window::detach() {
  if (!world_) return;
  if (auto* hook = world_->findSystem<FrameHook>()) hook->window = nullptr;
  if (g_attached == this) g_attached = nullptr;
  engine::screencapture::setPixelSource({});
  if (auto* p = pointer()) p->reset();
  world_ = nullptr;
}

void Window::play(engine::World& world) {
  using Clock = std::chrono::steady_clock;
  world.loadScene(0);
  auto last = Clock::now();
  double dt = world.frameDelta();
  while (!closed_ && !engine::app::quitRequested()) {
    world.step(dt);
    // The display's refresh paces the frames (the buffer swap waits for it). Where the swap
    // does not wait (no vertical sync), the frames are held to the refresh rate all the same;
    // a target frame rate set by the game slows them further.
    int fps = engine::render::targetFrameRate();
    if (fps <= 0 || fps > refreshRate_) fps = refreshRate_;
    auto due = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    std::this_thread::sleep_until(due);
    auto now = Clock::now();
    dt = std::clamp(std::chrono::duration<double>(now - last).count(), 1e-4, 0.1);
    last = now;
  }
}

engine::UiPointer* Window::pointer() const { return world_ ? &engine::UiPointer::of(*world_) : nullptr; }

void Window::frameEnd() {
  if (closed_) return;
  int w = 0, h = 0;
  glfwGetFramebufferSize(win_, &w, &h);
  if (w > 0 && h > 0 && (w != fbWidth_ || h != fbHeight_)) {
    fbWidth_ = w;
    fbHeight_ = h;
    engine::screen::setSize(w, h);
  }
  if (fbWidth_ > 0 && fbHeight_ > 0) {
    drawFrame();
    glfwSwapBuffers(win_);
  }
  glfwPollEvents();
  if (glfwWindowShouldClose(win_)) {
    closed_ = true;
    glfwHideWindow(win_);
  }
}

void Window::drawFrame() {
  if (!world_) return;
  drawScene(*world_, fbWidth_, fbHeight_);
  drawUi(*world_, font_, fbWidth_, fbHeight_, pointer()->focus());
}

bool Window::readPixels(int width, int height, std::vector<std::uint8_t>& rgba) {
  if (closed_ || width != fbWidth_ || height != fbHeight_) {
    engine::log::error(engine::cat("screenshot: the window shows ", fbWidth_, " x ", fbHeight_, " pixels, not ", width,
                                   " x ", height));
    return false;
  }
  // The picture of the last frame: the world has not moved since, so drawing it again gives it
  // back in the back buffer, where it can be read.
  drawFrame();
  glFinish();
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  rgba.resize(bottomUp.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(&bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row,
                &rgba[static_cast<std::size_t>(y) * row]);
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

// Typing and presses may change the scene: they run at the start of the next frame (through
// the pointer's queue, in the order they came), never while a frame is being drawn.
void Window::onKey(int key, int action) {
  engine::UiPointer* p = pointer();
  if (!p) return;
  engine::Ref<engine::InputField> focus(p->focus());
  if (action == GLFW_REPEAT) {
    if (key == GLFW_KEY_BACKSPACE && focus)
      p->later([f = focus] {
        if (auto* field = f.get()) field->setText(dropLast(field->text()));
      });
    return;
  }
  engine::Key k = mapKey(key);
  if (k != engine::Key::None) {
    if (action == GLFW_PRESS)
      world_->input().keyDown(k);
    else
      world_->input().keyUp(k);
  }
  if (action != GLFW_PRESS || !focus) return;
  if (key == GLFW_KEY_BACKSPACE) {
    p->later([f = focus] {
      if (auto* field = f.get()) field->setText(dropLast(field->text()));
    });
  } else if (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER || key == GLFW_KEY_ESCAPE) {
    p->later([f = focus] {
      if (auto* field = f.get()) field->endEdit();
    });
    p->dropFocus();
  }
}

void Window::onChar(unsigned codepoint) {
  engine::UiPointer* p = pointer();
  if (!p || !p->focus() || codepoint < 32) return;
  p->later([f = engine::Ref<engine::InputField>(p->focus()), s = utf8(static_cast<char32_t>(codepoint))] {
    auto* field = f.get();
    if (field && field->interactable() && field->isActiveAndEnabled()) field->setText(field->text() + s);
  });
}

void Window::onCursor(double x, double y) {
  int ww = 0, wh = 0;
  glfwGetWindowSize(win_, &ww, &wh);
  if (ww <= 0 || wh <= 0) return;
  // Window coordinates (y down) to screen pixels from the bottom-left corner.
  if (engine::UiPointer* p = pointer())
    p->moveTo({static_cast<float>(x * fbWidth_ / ww), static_cast<float>((wh - y) * fbHeight_ / wh)});
}

void Window::onButton(int button, int action) {
  if (engine::UiPointer* p = pointer()) p->button(button, action == GLFW_PRESS);
}

}  // namespace client
