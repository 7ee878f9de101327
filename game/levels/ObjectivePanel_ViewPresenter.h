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

struct RideReward {
  int coins = 0;
  int gemsShown = 0;
  int gemsStored = 0;
};
// The ride reward of level 0..19; none outside.
bool rideRewardFor(int level, RideReward& out);

class ObjectivePanel_ViewPresenter : public engine::Component {
 public:
  engine::Ref<engine::Text> objective_text;
  engine::Ref<engine::Text> GemText;
  engine::Ref<engine::Button> ok_btn;
  std::vector<engine::Ref<engine::GameObject>> Objectives;
  engine::Ref<gameplayController> Script;

  void start() override;
  void TimeDown();
  void GPC();
};

}  // namespace game
