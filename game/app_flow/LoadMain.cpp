/*
 * A stored flag picks which of two coroutines leads to the main menu. start() reads it and shows
 * the matching objects; Load then only waits, while Load1 sets the flag once the intro's length
 * has passed. Skip() sets it as well, so either way out of the intro puts the next start on the
 * short path.
 */
#include "game/app_flow/LoadMain.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/app_flow/SceneNames.h"
#include "game/game_state/StoredKeys.h"

namespace game {
namespace {
void show(const engine::Ref<engine::GameObject>& o, bool on) {
  // References that are not live are passed over, so start() and Skip() can run with some of the
  // objects unset.
  if (o.live()) o->setActive(on);
}
}  // namespace

void LoadMain::start() {
  int seen = engine::store().getInt(keys::kSPLASH_VIDEO, 0);
  engine::log::line(engine::cat("VDO VAL :", seen));
  if (seen != 0) {
    show(SplashImage, true);
    startCoroutine(&LoadMain::Load);
  } else {
    show(RawImage, true);
    show(SkipButton, true);
    show(player, true);
    startCoroutine(&LoadMain::Load1);
  }
}

void LoadMain::Skip() {
  engine::store().setInt(keys::kSPLASH_VIDEO, 1);
  show(RawImage, false);
  show(player, false);
  show(SplashImage, true);
  engine::scenes::load(sceneNames::kMyMenu);
}

engine::Routine LoadMain::Load() {
  co_await engine::wait::seconds(1);
  engine::scenes::load(sceneNames::kMyMenu);
}

engine::Routine LoadMain::Load1() {
  co_await engine::wait::seconds(kIntroSeconds);
  // Written after the wait, so a start that ends mid-intro without Skip() leaves the flag as it
  // was.
  engine::store().setInt(keys::kSPLASH_VIDEO, 1);
  engine::scenes::load(sceneNames::kMyMenu);
}

KESTREL_REGISTER(LoadMain) {
  r.field("player", &LoadMain::player)
      .field("clip", &LoadMain::clip)
      .field("SplashImage", &LoadMain::SplashImage)
      .field("RawImage", &LoadMain::RawImage)
      .field("audioSource", &LoadMain::audioSource)
      .field("SkipButton", &LoadMain::SkipButton)
      .op("Skip", &LoadMain::Skip)
      .routine("Load", &LoadMain::Load)
      .routine("Load1", &LoadMain::Load1);
}

}  // namespace game
