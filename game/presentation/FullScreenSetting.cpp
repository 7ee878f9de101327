#include "game/presentation/FullScreenSetting.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/store/KeyValueStore.h"
#include "game/game_state/StoredKeys.h"

namespace game {

void FullScreenSetting::start() { engine::screen::setFullScreen(engine::store().getInt(keys::kFullScreen, 0) == 1); }

void FullScreenSetting::update() {
  if (world().input().getKeyDown(engine::Key::F11)) Toggle();
}

void FullScreenSetting::Toggle() {
  const bool on = !engine::screen::fullScreen();
  engine::screen::setFullScreen(on);
  engine::store().setInt(keys::kFullScreen, on ? 1 : 0);
  engine::store().flush();
  engine::log::line(on ? "Full screen on" : "Full screen off");
}

KESTREL_REGISTER(FullScreenSetting) { r.op(MEMBER(Toggle)); }

}  // namespace game
