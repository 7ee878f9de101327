/*
 * Looks up the current level's ride reward before the first frame, shows it on the two labels and
 * stores it. The results controller later reads stored reward amounts, halving them for a failed
 * ride.
 */
#include "game/levels/ObjectivePanel_ViewPresenter.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/game_state/StoredKeys.h"
#include "game/game_state/_DataManager.h"
#include "game/gameplay/gameplayController.h"

namespace game {

bool rideRewardFor(const std::vector<RideReward>& rewards, int level, RideReward& out) {
  if (level < 0 || level >= static_cast<int>(rewards.size())) return false;
  out = rewards[static_cast<std::size_t>(level)];
  return true;
}

void ObjectivePanel_ViewPresenter::start() {
  RideReward r;
  // A level outside the table leaves the labels and the stored amounts as they were; with three
  // entries, level 3 stops here.
  if (!rideRewardFor(rideRewards, keys::get(keys::kCurrentLevelNo), r)) return;
  if (objective_text.live()) objective_text->text = std::to_string(r.coins);
  if (GemText.live()) GemText->text = std::to_string(r.gemsShown);
  if (auto* dm = _DataManager::Instance.get()) {
    dm->setRaceRewardsCash(r.coins);
    dm->setRaceRewardsGem(r.gemsStored);
  } else {
    // With no data manager, both amounts go straight to the store and are flushed together.
    keys::set(keys::kRaceReward, r.coins);
    keys::set(keys::kRaceRewardGem, r.gemsStored);
    engine::store().flush();
  }
}

// At 0.001 a scaled second takes 1000 real ones.
void ObjectivePanel_ViewPresenter::TimeDown() { engine::time::setTimeScale(0.001); }

void ObjectivePanel_ViewPresenter::GPC() {
  if (Script.live()) Script->setEnabled(true);
}

KESTREL_REGISTER(ObjectivePanel_ViewPresenter) {
  r.field(MEMBER(objective_text))
      .field(MEMBER(GemText))
      .field(MEMBER(ok_btn))
      .field(MEMBER(Objectives))
      .field(MEMBER(Script))
      .op(MEMBER(TimeDown))
      .op(MEMBER(GPC));
}

}  // namespace game
