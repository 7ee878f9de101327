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
  if (o.live()) o->setActive(on);
}
}  // namespace

void LoadMain::start() {
  int seen = keys::get(keys::kSPLASH_VIDEO);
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
  keys::set(keys::kSPLASH_VIDEO, 1);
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
  keys::set(keys::kSPLASH_VIDEO, 1);
  engine::scenes::load(sceneNames::kMyMenu);
}

KESTREL_REGISTER(LoadMain) {
  r.field(MEMBER(player))
      .field(MEMBER(clip))
      .field(MEMBER(SplashImage))
      .field(MEMBER(RawImage))
      .field(MEMBER(audioSource))
      .field(MEMBER(SkipButton))
      .op(MEMBER(Skip))
      .routine(MEMBER(Load))
      .routine(MEMBER(Load1));
}

}  // namespace game
