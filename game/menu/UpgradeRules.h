#pragma once
// What the garage's upgrades cost and give. The upgrade panel holds these, set by the scene
// (content/tuning/Upgrades.h); a panel built without them sells nothing (a level cap of 0).
namespace game {

struct UpgradeRules {
  int price = 0;     // gems, the same for one level of every category
  int maxLevel = 0;  // a car's highest level in a category
  // A top-speed upgrade raises "Total_Speed" by totalSpeedRaise, and the car's stored top
  // speed by topSpeedRaise + topSpeedRaisePerLevel × the level it had before.
  int totalSpeedRaise = 0;
  int topSpeedRaise = 0;
  int topSpeedRaisePerLevel = 0;
};

}  // namespace game
