#pragma once
// The garage's upgrade panel: sells acceleration, top-speed, nitrous and handling levels
// (0 up to the rules' cap per car) for gems, shows the levels and boost percentages, flashes the purchase
// markers and the not-enough-gems notice, and keeps every car's top speed.
//
// The shown car is the first active vehicle controller in the scene; its levels are stored
// under its scene object's name, its top speed under its car number ("CurrentCarNo").
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/gameplay/TopSpeedTable.h"
#include "game/menu/UpgradeRules.h"

namespace game {

class boostManager : public engine::Component {
 public:
  engine::Ref<engine::Text> AccBoost, AccLevel, TopSpeedBoost, SpeedLevel, NitrousBoost, NosLevel, HandlingBoost,
      HandlingLevel;
  int AccPrice = 0, BoostPrice = 0, NOSPrice = 0, HandlingPrice = 0;  // gems; the rules' price from the start
  int AccPer = 0, TopPer = 0, NOSper = 0, HandPer = 0;
  engine::Ref<engine::GameObject> Arrow1, Arrow2, Arrow3, Arrow4;
  engine::Ref<engine::Text> nOMONEY;  // shown by enabling the label
  int defaultspeed = 0;
  UpgradeRules upgrades;    // set by the scene
  TopSpeedTable topSpeeds;  // every car's base top speed, set by the scene

  static constexpr double kNoticeSeconds = 1.0;
  static constexpr double kArrowSeconds = 0.85;

  void start() override;
  void update() override;

  void UpdateLevel();
  void GetAcceleration();
  void GetBoost();
  void GetNos();
  void GetHandelling();
  void SpeedSetting();

  engine::Routine Flikker();
  engine::Routine FadeOut();

 private:
  enum class Category { Acceleration, TopSpeed, Nitrous, Handling };
  void purchase(Category c);
};

}  // namespace game
