#include "client/Window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "client/Renderer3D.h"
#include "engine/ads/Ads.h"
#include "engine/automation/Commands.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/services/App.h"
#include "engine/services/ScreenCapture.h"
#include "engine/ui/InputField.h"

namespace client {
namespace {

const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

Window* g_attached = nullptr;   // the window the screenshot command saves
bool g_screenshotFolders = false;

// Runs the window's work at the start of each frame and draws at its very end, after every
// other engine service has finished the frame.
class FrameHook : public engine::System {
 public:
  int order() const override { return 1 << 30; }
  void beginFrame() override {
    if (window) window->frameStart();
  }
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
    case GLFW_KEY_ESCAPE: return Key::Escape;
    case GLFW_KEY_SPACE: return Key::Space;
    case GLFW_KEY_ENTER: return Key::Return;
    case GLFW_KEY_KP_ENTER: return Key::KeypadEnter;
    case GLFW_KEY_LEFT: return Key::Left;
    case GLFW_KEY_RIGHT: return Key::Right;
    case GLFW_KEY_UP: return Key::Up;
    case GLFW_KEY_DOWN: return Key::Down;
    case GLFW_KEY_LEFT_SHIFT: return Key::LeftShift;
    case GLFW_KEY_TAB: return Key::Tab;
    case GLFW_KEY_BACKSPACE: return Key::Backspace;
    default: return Key::None;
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

int screenshotCommand(engine::World&, const std::vector<std::string>& args, std::string& message) {
  if (args.size() != 1) {
    message = "screenshot takes one file name";
    return engine::automation::kMalformed;
  }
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
    if (const GLFWvidmode* mode = glfwGetVideoMode(m); mode && mode->refreshRate > 0) w->refreshRate_ = mode->refreshRate;
  w->font_.load(kFontPath);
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
  engine::automation::addCommand("screenshot", screenshotCommand);
}

void Window::detach() {
  if (!world_) return;
  if (auto* hook = world_->findSystem<FrameHook>()) hook->window = nullptr;
  if (g_attached == this) g_attached = nullptr;
  engine::screencapture::setPixelSource({});
  pending_.clear();
  focus_.reset();
  pressed_.reset();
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

void Window::frameStart() {
  // Presses and typing the window saw since the last frame; they may change the scene, so
  // they run here, inside the frame, never while it is being drawn.
  auto work = std::move(pending_);
  pending_.clear();
  for (auto& f : work) f();
}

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
  drawUi(*world_, font_, fbWidth_, fbHeight_, focus_.get(), layout_);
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
    std::copy_n(&bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row, &rgba[static_cast<std::size_t>(y) * row]);
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

void Window::onKey(int key, int action) {
  if (!world_ || action == GLFW_REPEAT) {
    if (action == GLFW_REPEAT && key == GLFW_KEY_BACKSPACE && focus_)
      pending_.push_back([f = focus_] {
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
  if (action != GLFW_PRESS || !focus_) return;
  if (key == GLFW_KEY_BACKSPACE) {
    pending_.push_back([f = focus_] {
      if (auto* field = f.get()) field->setText(dropLast(field->text()));
    });
  } else if (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER || key == GLFW_KEY_ESCAPE) {
    pending_.push_back([f = focus_] {
      if (auto* field = f.get()) field->endEdit();
    });
    focus_.reset();
  }
}

void Window::onChar(unsigned codepoint) {
  if (!focus_ || codepoint < 32) return;
  pending_.push_back([f = focus_, s = utf8(static_cast<char32_t>(codepoint))] {
    auto* field = f.get();
    if (field && field->interactable() && field->isActiveAndEnabled()) field->setText(field->text() + s);
  });
}

void Window::onCursor(double x, double y) {
  int ww = 0, wh = 0;
  glfwGetWindowSize(win_, &ww, &wh);
  if (ww <= 0 || wh <= 0) return;
  // Window coordinates (y down) to screen pixels from the bottom-left corner.
  engine::Vec2 p(static_cast<float>(x * fbWidth_ / ww), static_cast<float>((wh - y) * fbHeight_ / wh));
  if (world_) {
    if (havePointer_) world_->input().pointerDelta(p.x - pointer_.x, p.y - pointer_.y);
    world_->input().pointerMoveTo(p);
  }
  pointer_ = p;
  havePointer_ = true;
}

void Window::onButton(int button, int action) {
  if (!world_) return;
  const bool down = action == GLFW_PRESS;
  if (button >= 0 && button < 3) world_->input().pointerButton(button, down);
  if (button != GLFW_MOUSE_BUTTON_LEFT) return;
  const engine::Vec2 p = pointer();
  // While an ad shows it takes every press; only its close control does something.
  if (layout_.adShowing) {
    if (down) {
      pressedAdClose_ = layout_.adClose.contains(p.x, p.y);
    } else if (pressedAdClose_ && layout_.adClose.contains(p.x, p.y)) {
      pending_.push_back([w = world_] {
        if (auto* ads = w->findSystem<engine::ads::AdSystem>()) ads->closeAd();
      });
      pressedAdClose_ = false;
    }
    pressed_.reset();
    return;
  }
  engine::GameObject* target = layout_.hit(p.x, p.y);
  if (down) {
    pressed_ = engine::Ref<engine::GameObject>(target);
    return;
  }
  // A click is a press and a release over the same widget.
  if (target && pressed_.get() == target) click(target);
  else if (!target && focus_) click(nullptr);
  pressed_.reset();
}

void Window::click(engine::GameObject* target) {
  auto* field = target ? target->getComponent<engine::InputField>() : nullptr;
  if (focus_ && focus_.get() != field) {
    pending_.push_back([f = focus_] {
      if (auto* old = f.get()) old->endEdit();  // the field loses the keyboard
    });
    focus_.reset();
  }
  if (!target) return;
  if (field) {
    if (field->interactable() && field->isActiveAndEnabled()) focus_ = engine::Ref<engine::InputField>(field);
    return;
  }
  // The widget under the pointer, or the nearest of its parents, that can be pressed.
  for (engine::GameObject* o = target; o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* p = dynamic_cast<engine::Pressable*>(c.get())) {
        pending_.push_back([ref = engine::Ref<engine::Component>(c.get()), p] {
          if (ref.live()) p->press();  // press() ignores it when hidden or not interactable now
        });
        return;
      }
}

}  // namespace client
