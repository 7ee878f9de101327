/*
 * Applies the stored full-screen setting at start and flips it on F11 or through Toggle.
 */
#include "game/presentation/FullScreenSetting.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/store/KeyValueStore.h"
#include "game/game_state/StoredKeys.h"

namespace game {

void FullScreenSetting::start() { engine::screen::setFullScreen(keys::get(keys::kFullScreen)); }

void FullScreenSetting::update() {
  if (world().input().getKeyDown(engine::Key::F11)) Toggle();
}

void FullScreenSetting::Toggle() {
  // Flips the screen's present state, not the stored one, so the two agree again after a toggle.
  const bool on = !engine::screen::fullScreen();
  engine::screen::setFullScreen(on);
  keys::set(keys::kFullScreen, on);
  // Written out now instead of waiting for a later flush.
  engine::store().flush();
  engine::log::line(on ? "Full screen on" : "Full screen off");
}

KESTREL_REGISTER(FullScreenSetting) { r.op(MEMBER(Toggle)); }

}  // namespace game
