#pragma once
// The player's car in the scenes of the level framework (the levels of "GamePlay" and the
// tutorial), and the start of a level's ride.
//
// - Created: makes the player's chosen car ("CurrentCarNo"; a number without a template writes
//   an error line and takes the first) from Cars, with its upgraded top speed ("Total_Speed",
//   which the car's own component sets from the upgrades), and holds it: the player drives
//   only once the ride starts.
// - The start point of the level being shown (LevelStartPoint) puts the car in place.
// - Start_Ride (the objective panel's OK): hands the car to the player and starts the checkpoint
//   chain of the level on show (LevelManager's active level): the chain waits hidden in the
//   scene until then. A chain shown together with its level would announce its first
//   checkpoint at once and freeze the game 0.4 s later; the player's OK would then meet the
//   level's own freeze, due 0.9 s after the level was shown, and the game would stand frozen
//   with no panel left to confirm. Started here, the level's objective panel (with the ride's
//   reward) is confirmed first, then each checkpoint announces itself in turn. A second
//   Start_Ride changes nothing.
#include <vector>

#include "engine/core/Object.h"

namespace game {

class LevelManager_ViewPresenter;

class LevelRide : public engine::Component {
 public:
  static inline engine::Ref<LevelRide> Instance;  // the live one

  std::vector<engine::Template> Cars;              // by car number
  engine::Ref<LevelManager_ViewPresenter> levels;  // the level list (none in the tutorial)
  engine::Ref<engine::GameObject> SelectedCar;     // the car made at creation

  void awake() override;

  void Start_Ride();
  // Puts the car at `where`, upright and at rest (a level's start point calls it).
  void placeCar(const engine::Transform& where);
  bool rideStarted() const { return started_; }

 private:
  bool started_ = false;
};

}  // namespace game
