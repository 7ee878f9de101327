#include "client/Window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <filesystem>

#include "client/FrameLoop.h"
#include "client/IntroFilm.h"
#include "client/SceneDrawList.h"
#include "client/UiRenderer.h"
#include "engine/automation/Commands.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/Media.h"
#include "engine/render/Screen.h"
#include "engine/services/App.h"
#include "engine/services/AppRequests.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScreenCapture.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiPointer.h"
#ifdef __EMSCRIPTEN__
#include "client/web/WebPage.h"
#endif

namespace client {
namespace {

constexpr int kMinWidth = 640, kMinHeight = 360;  // the interface still fits
const char* kIntroClip = "kestrel_intro";         // the video the intro film stands in for

Window* g_attached = nullptr;  // the window the screenshot command saves
bool g_screenshotFolders = false;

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
#ifdef __EMSCRIPTEN__
  if (!web::hasPage()) {  // the browser build under node
    why = "no page to draw on";
    return nullptr;
  }
#endif
  static std::string lastError;
  glfwSetErrorCallback([](int, const char* description) { lastError = description ? description : "unknown error"; });
  if (!glfwInit()) {
    why = lastError.empty() ? "no display" : lastError;
    return nullptr;
  }
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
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
  w->installInput();
  glfwSetWindowCloseCallback(win, [](GLFWwindow* g) { self(g)->onCloseRequest(); });
  glfwSetWindowFocusCallback(win, [](GLFWwindow* g, int focused) { self(g)->onFocus(focused == GLFW_TRUE); });
  glfwSetWindowSizeLimits(win, kMinWidth, kMinHeight, GLFW_DONT_CARE, GLFW_DONT_CARE);
  glfwGetFramebufferSize(win, &w->fbWidth_, &w->fbHeight_);
  if (w->fbWidth_ > 0 && w->fbHeight_ > 0) engine::screen::setSize(w->fbWidth_, w->fbHeight_);
  if (GLFWmonitor* m = glfwGetPrimaryMonitor())
    if (const GLFWvidmode* mode = glfwGetVideoMode(m); mode && mode->refreshRate > 0)
      w->refreshRate_ = mode->refreshRate;
  w->gfx_ = std::make_unique<Graphics>();
  if (!w->gfx_->canvas.init() || !w->gfx_->renderer.init()) {
    why = "the OpenGL 3.3 shaders could not be built (see the error lines)";
    return nullptr;
  }
  engine::log::line("3D renderer on " + Renderer3D::deviceName());
  w->gfx_->font.load();
  return w;
}

Window::~Window() {
  detach();
  gfx_.reset();
  if (win_) {
    glfwDestroyWindow(win_);
    glfwTerminate();
  }
}

void Window::attach(engine::World& world, bool screenshotFolders) {
  world_ = &world;
  world.setFrameRunner([this](double dt) { frame(*this, *world_, dt); });
  engine::UiNavigation::of(world);  // the gamepad moves through the controls
  // Sound, when the machine has a device; otherwise the game plays silent.
  std::string why;
  audio_ = AudioOutput::open(why);
  if (!audio_) engine::log::warning("No sound: " + why);
  g_attached = this;
  g_screenshotFolders = screenshotFolders;
  engine::screencapture::setPixelSource(
      [this](int w, int h, std::vector<std::uint8_t>& rgba) { return readPixels(w, h, rgba); });
  if (const engine::automation::Command* row = engine::automation::findCommand("screenshot")) {
    engine::automation::Command own = *row;
    own.run = screenshotCommand;
    engine::automation::addCommand(std::move(own));
  }
  // The window's close and focus, through its own handlers.
  if (const engine::automation::Command* row = engine::automation::findCommand("window-close")) {
    engine::automation::Command own = *row;
    own.run = [](engine::World&, const engine::automation::Args&, std::string&) {
      if (g_attached) g_attached->onCloseRequest();
      return engine::automation::kOk;
    };
    engine::automation::addCommand(std::move(own));
  }
  if (const engine::automation::Command* row = engine::automation::findCommand("window-focus")) {
    engine::automation::Command own = *row;
    own.run = [](engine::World&, const engine::automation::Args& a, std::string&) {
      if (g_attached) g_attached->onFocus(a[0] == "on");
      return engine::automation::kOk;
    };
    engine::automation::addCommand(std::move(own));
  }
}

void Window::detach() {
  if (!world_) return;
  audio_.reset();
  world_->setFrameRunner({});
  if (g_attached == this) g_attached = nullptr;
  engine::screencapture::setPixelSource({});
  if (auto* p = pointer()) p->reset();
  world_ = nullptr;
}

void Window::spectate(int width, int height) {
  spectating_ = true;
  glfwSetWindowSize(win_, width, height);
  engine::screen::setSize(width, height);
}

engine::UiPointer* Window::pointer() const { return world_ ? &engine::UiPointer::of(*world_) : nullptr; }

void Window::pollInput() {
  if (closed_) return;
  glfwPollEvents();  // the handlers feed the world (WindowInput.cpp, onCloseRequest, onFocus)
  pollGamepad();
}

void Window::playSound() {
  if (audio_ && world_) audio_->sync(*world_);
}

void Window::swap() {
  if (closed_) return;
  if (fbWidth_ > 0 && fbHeight_ > 0) {
    gfx_->frame.show();
    glfwSwapBuffers(win_);
  }
  // The game has quit (its exit prompt, or a close it did not answer), or the watcher of a
  // replay closed the window: the window goes.
  if (glfwWindowShouldClose(win_) || engine::app::quitRequested()) {
    closed_ = true;
    glfwHideWindow(win_);
  }
}

void Window::onCloseRequest() {
  if (spectating_) return;  // a watcher leaving a replay: the window just closes
  // The game decides: its exit prompt, or the end (engine/services/AppRequests.h).
  glfwSetWindowShouldClose(win_, GLFW_FALSE);
  if (world_)
    engine::app::requestClose(*world_);
  else
    glfwSetWindowShouldClose(win_, GLFW_TRUE);
}

void Window::onFocus(bool focused) {
  if (world_ && !spectating_) engine::app::setFocus(*world_, focused);
}

// Full screen on the monitor the window is on (the primary one), at its own mode, and back to
// where the window was.
void Window::followFullScreen() {
  const bool want = engine::screen::fullScreen();
  if (want == fullScreen_) return;
#ifdef __EMSCRIPTEN__
  // In a page: the browser's full screen (client/web/WebPage.h); the canvas follows the page.
  web::setFullScreen(want);
  fullScreen_ = want;
  return;
#endif
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
  if (want && mode) {
    glfwGetWindowPos(win_, &windowedX_, &windowedY_);
    glfwGetWindowSize(win_, &windowedW_, &windowedH_);
    glfwSetWindowMonitor(win_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    if (mode->refreshRate > 0) refreshRate_ = mode->refreshRate;
  } else if (!want && windowedW_ > 0) {
    glfwSetWindowMonitor(win_, nullptr, windowedX_, windowedY_, windowedW_, windowedH_, GLFW_DONT_CARE);
  }
  fullScreen_ = want;
  glfwSwapInterval(1);
}

void Window::draw() {
  if (closed_ || !world_) return;
  followFullScreen();
  int w = 0, h = 0;
  glfwGetFramebufferSize(win_, &w, &h);
  if (w > 0 && h > 0 && (w != fbWidth_ || h != fbHeight_)) {
    fbWidth_ = w;
    fbHeight_ = h;
    if (!spectating_) engine::screen::setSize(w, h);
  }
  if (fbWidth_ <= 0 || fbHeight_ <= 0) return;
  const int setting = readAntiAliasing_ ? readAntiAliasing_(*world_) : static_cast<int>(Smoothing::Multisample);
  const Smoothing smoothing = setting >= 0 && setting <= 2 ? static_cast<Smoothing>(setting) : Smoothing::Multisample;
  gfx_->frame.bind(fbWidth_, fbHeight_, smoothing);
  gfx_->renderer.setTarget(gfx_->frame.sceneFramebuffer());
  gfx_->renderer.draw(buildDrawList(*world_), 0, 0, fbWidth_, fbHeight_);
  // The interface (and the intro film in its picture) is drawn over the smoothed world.
  gfx_->frame.resolve();
  gfx_->renderer.setTarget(gfx_->frame.framebuffer());
  // A picture showing a video's frames shows the film the client makes for that video.
  auto pictures = [this](const engine::RawImage& raw, const engine::Rect& r) {
    for (engine::VideoPlayer* v : world_->findObjectsOfType<engine::VideoPlayer>()) {
      if (!v->isActiveAndEnabled() || v->targetTexture != raw.texture || v->clip != kIntroClip) continue;
      gfx_->renderer.draw(film::scene(v->time()), static_cast<int>(r.x), static_cast<int>(r.y),
                          static_cast<int>(r.width), static_cast<int>(r.height));
      gfx_->canvas.begin(fbWidth_, fbHeight_);
      film::titles(gfx_->canvas, gfx_->font, r, v->time());
      gfx_->canvas.end();
      return true;
    }
    return false;
  };
  drawUi(*world_, gfx_->font, fbWidth_, fbHeight_, pointer()->focus(), pictures);
}

// The frame last drawn, as the player saw it; at several times the window's size (the
// developers' key), each of its pixels enlarged to a square (client/FramePicture.h).
bool Window::readPixels(int width, int height, std::vector<std::uint8_t>& rgba) {
  if (closed_ || fbWidth_ <= 0 || width % fbWidth_ != 0 || height * fbWidth_ != width * fbHeight_) {
    engine::log::error(engine::cat("screenshot: the window shows ", fbWidth_, " x ", fbHeight_, " pixels, not ", width,
                                   " x ", height, " or a whole multiple of that"));
    return false;
  }
  if (!gfx_->frame.read(width, height, rgba)) {
    engine::log::error("screenshot: no frame has been drawn in the window yet");
    return false;
  }
  return true;
}

}  // namespace client
