#pragma once
// The objective panel that opens every ride: it announces and stores the level's ride reward;
// its OK control hands the ride over to the ride controller.
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class gameplayController;

// The reward a level announces: coins (shown and stored), the gems shown and the gems stored.
struct RideReward {
  int coins = 0;
  int gemsShown = 0;
  int gemsStored = 0;
};
// The ride reward of a level from a table by level number; none outside the table.
bool rideRewardFor(const std::vector<RideReward>& rewards, int level, RideReward& out);

class ObjectivePanel_ViewPresenter : public engine::Component {
 public:
  engine::Ref<engine::Text> objective_text;
  engine::Ref<engine::Text> GemText;
  engine::Ref<engine::Button> ok_btn;
  std::vector<engine::Ref<engine::GameObject>> Objectives;
  engine::Ref<gameplayController> Script;
  std::vector<RideReward> rideRewards;  // by level number, set by the scene

  void start() override;
  void TimeDown();
  void GPC();
};

}  // namespace game
