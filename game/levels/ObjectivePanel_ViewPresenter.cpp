#include "game/levels/ObjectivePanel_ViewPresenter.h"

#include <array>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/game_state/StoredKeys.h"
#include "game/game_state/_DataManager.h"
#include "game/gameplay/gameplayController.h"

namespace game {
namespace {
// Level 0 stores 50 gems while its panel shows 30.
constexpr std::array<RideReward, 15> kRewards = {{{850, 30, 50},
                                                  {1229, 44, 44},
                                                  {1539, 54, 54},
                                                  {1801, 64, 64},
                                                  {2028, 72, 72},
                                                  {2229, 79, 79},
                                                  {2428, 85, 85},
                                                  {2570, 91, 91},
                                                  {2718, 96, 96},
                                                  {2854, 101, 101},
                                                  {2980, 105, 105},
                                                  {3097, 109, 109},
                                                  {3207, 113, 113},
                                                  {3310, 117, 117},
                                                  {3407, 120, 120}}};
}  // namespace

bool rideRewardFor(int level, RideReward& out) {
  if (level < 0 || level > 19) return false;
  out = kRewards[static_cast<std::size_t>(std::min(level, 14))];
  return true;
}

void ObjectivePanel_ViewPresenter::start() {
  RideReward r;
  if (!rideRewardFor(engine::store().getInt(keys::kCurrentLevelNo, 0), r)) return;
  if (objective_text.live()) objective_text->text = std::to_string(r.coins);
  if (GemText.live()) GemText->text = std::to_string(r.gemsShown);
  if (auto* dm = _DataManager::Instance.get()) {
    dm->setRaceRewardsCash(r.coins);
    dm->setRaceRewardsGem(r.gemsStored);
  } else {
    engine::store().setInt(keys::kRaceReward, r.coins);
    engine::store().setInt(keys::kRaceRewardGem, r.gemsStored);
    engine::store().flush();
  }
}

void ObjectivePanel_ViewPresenter::TimeDown() { engine::time::setTimeScale(0.001); }

void ObjectivePanel_ViewPresenter::GPC() {
  if (Script.live()) Script->setEnabled(true);
}

KESTREL_REGISTER(ObjectivePanel_ViewPresenter) {
  using O = ObjectivePanel_ViewPresenter;
  r.field("objective_text", &O::objective_text)
      .field("GemText", &O::GemText)
      .field("ok_btn", &O::ok_btn)
      .field("Objectives", &O::Objectives)
      .field("Script", &O::Script)
      .op("TimeDown", &O::TimeDown)
      .op("GPC", &O::GPC);
}

}  // namespace game
