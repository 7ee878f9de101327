// Kestrel in the browser: the page's game, its frames driven by the browser's animation
// frames, its store in IndexedDB. Under node there is no page: the program is the command
// line of the desktop's main (apps/kestrel/main.cpp, compiled in as kestrelCommandLine), so
// the headless scenarios run through the browser build exactly as through the desktop one.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "client/FrameLoop.h"
#include "client/Window.h"
#include "client/web/WebInput.h"
#include "client/web/WebPage.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/services/App.h"
#include "engine/store/CopiedStore.h"
#include "engine/store/KeyValueStore.h"
#include "game/game_state/StoredRanges.h"

int kestrelCommandLine(int argc, char** argv);

namespace {

// The longest a commit waits before the store is copied to IndexedDB while the game runs (a
// flush, the page going out of sight and the page closing copy at once). A tab killed without
// warning loses at most this much of what was not flushed.
constexpr double kSyncEvery = 1.0;
// The longest frame time handed to the game: a tab that was in the background comes back to
// one ordinary frame, not a jump.
constexpr double kMaxFrame = 0.1;

// Everything the page's game holds; it lives as long as the page (the browser's frame loop
// calls back into it after main has returned).
struct Game {
  std::unique_ptr<client::Window> window;
  std::unique_ptr<engine::World> world;
  engine::CopiedStore* store = nullptr;  // owned by the world; copied to IndexedDB
  double lastFrame = 0;
  double lastSync = 0;
  bool over = false;
  // The game's own time per frame (the step, its drawing handed to WebGL, the store's copy),
  // averaged over the last frames, for the page's tests and benchmarks.
  double frameMs = 0;
};
constexpr double kFrameAverage = 0.05;  // each frame's weight in the average
Game* g_game = nullptr;

void endGame() {
  Game& g = *g_game;
  g.over = true;
  emscripten_cancel_main_loop();
  if (g.window) g.window->detach();
  g.world.reset();  // the orderly quit: everything destroyed, the store flushed (and copied)
  client::web::syncStore();
  client::web::showStatus("Kestrel has closed. Reload the page to play again.");
}

void frame() {
  Game& g = *g_game;
  if (g.over) return;
  const double now = emscripten_get_now() / 1000.0;
  const double dt = std::clamp(now - g.lastFrame, 1e-4, kMaxFrame);
  g.lastFrame = now;
  int w = 0, h = 0;
  client::web::fitCanvas(w, h);
  client::frame(*g.window, *g.world, dt);  // the desktop's frame too (client/FrameLoop.h)
  if (now - g.lastSync >= kSyncEvery) {
    g.lastSync = now;
    g.store->copyIfChanged();
  }
  const double spent = emscripten_get_now() - now * 1000.0;
  g.frameMs = g.frameMs == 0 ? spent : g.frameMs + (spent - g.frameMs) * kFrameAverage;
  if (engine::app::quitRequested() || g.window->closed()) endGame();
}

int playInPage() {
  g_game = new Game();
  Game& g = *g_game;
  engine::log::setEcho(client::web::logAsked());
  int w = 1280, h = 720;
  client::web::fitCanvas(w, h);
  std::string why;
  g.window = client::Window::open(w, h, "Kestrel", why);
  if (!g.window) {
    client::web::showStatus("Kestrel cannot start here: " + why + ". A browser with WebGL 2 is needed.");
    return 1;
  }
  engine::app::setLauncher([](const std::vector<std::string>& argv) {
    if (argv.size() < 2) return false;
    client::web::openInNewTab(argv[1]);
    return true;
  });
  const std::string path = std::string(client::web::kStoreFolder) + "/kestrel.db";
  engine::OpenedStore opened = engine::openStoreAt(path);
  if (!opened.store) {
    client::web::showStatus(opened.state == engine::StoreState::InUse
                                ? "Kestrel is already open in another tab; close that one first."
                                : "Kestrel cannot use its saved game (" + opened.message + ").");
    return 1;
  }
  auto store = std::make_unique<engine::CopiedStore>(std::move(opened.store), client::web::syncStore);
  g.store = store.get();
  g.world = std::make_unique<engine::World>();
  g.world->setStore(game::keys::checked(std::move(store)));
  content::installScenes(*g.world);
  g.window->attach(*g.world, false);
  g.window->readAntiAliasing(
      [](const engine::World& w) { return game::keys::get(w.store(), game::keys::kAntiAliasing); });
  client::web::registerWebInput(*g.window, *g.world);
  g.world->loadScene(0);
  g.lastFrame = g.lastSync = emscripten_get_now() / 1000.0;
  client::web::showStatus("");
  // The browser calls frame() at each animation frame; main returns and the page runs on.
  emscripten_set_main_loop(frame, 0, 0);
  return 0;
}

}  // namespace

// The page tells the game when it goes out of sight and comes back (web/kestrel-pre.js): out
// of sight, the ride pauses as when the window loses the focus, and the store is copied.
extern "C" EMSCRIPTEN_KEEPALIVE void kestrel_page_visible(int visible) {
  if (!g_game || g_game->over || !g_game->world) return;
  g_game->window->onFocus(visible != 0);
  if (!visible) {
    g_game->world->store().flush();
    g_game->store->copyIfChanged();
  }
}

// The player left the browser's full screen through the browser: the game's setting follows
// for this visit (the stored choice stays, and is asked for again on the next visit).
extern "C" EMSCRIPTEN_KEEPALIVE void kestrel_full_screen_left() { engine::screen::setFullScreen(false); }

// The game's average time per frame in milliseconds (0 before the first frame).
extern "C" EMSCRIPTEN_KEEPALIVE double kestrel_frame_ms() { return g_game ? g_game->frameMs : 0; }

// The page is going away: everything written is made durable and copied.
extern "C" EMSCRIPTEN_KEEPALIVE void kestrel_page_closing() {
  if (!g_game || g_game->over || !g_game->world) return;
  g_game->world->store().flush();
}

int main(int argc, char** argv) {
  if (!client::web::hasPage()) {
    const int rc = kestrelCommandLine(argc, argv);
    std::cout.flush();
    std::fflush(nullptr);
    return rc;
  }
  return playInPage();
}
