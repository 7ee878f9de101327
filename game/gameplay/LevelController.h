#pragma once
// The player car: its top speed from the upgrades, the nitrous boost and its push, knocking
// opponents aside while boosting, respawn points, the checkpoint chain, and the finish, which
// freezes the ranking, slows the game and decides pass (first place) or fail.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/gameplay/NitrousRules.h"
#include "game/gameplay/TopSpeedTable.h"

namespace engine {
class RigidBody;
class VehicleController;
}  // namespace engine

namespace game {

class PlayerPosition;

class LevelController : public engine::Component {
 public:
  static inline engine::Ref<LevelController> instance;

  int flag = 0;       // finish events seen
  bool flg = false;   // the car's own arrival has been counted
  bool call = false;  // the finish has been handled
  int position = 0;   // arrival counter; at the finish, the race position
  int mypostion = 0;
  engine::Ref<engine::RigidBody> Rb;
  engine::Vec3 ForceValues{0, 0, 0};
  engine::Vec3 ForceRotationValues{0, 0, 0};
  engine::Ref<engine::GameObject> respawnpoint;
  engine::Ref<PlayerPosition> PPos;

  NitrousBoost boost;       // set by the scene
  TopSpeedTable topSpeeds;  // every car's base top speed, set by the scene

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onCollisionEnter(const engine::Collision& c) override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  void SpeedSetting();
  engine::Routine NosStart();
  void NOSDeactivate();
  engine::Routine timescalereset();
  void PosInc();
  void LevelPassCall();
  // The lap counter ends the ride at the finish line the car's finish volume stands on: both
  // see the same crossing, and a ride ends once. True when the finish had not been handled
  // yet: it is now (the banner shows, the ranking stays as it is) and the car's finish volume
  // ends nothing more. False when the finish has ended the ride already (its pass or fail by
  // race position is on its way).
  bool claimFinishForLaps();
  void callevent();
  void Loseevent();

  bool nosBool() const { return nosBool_; }
  int defaultspeed() const { return defaultspeed_; }

 private:
  void finishEvent();
  int markFinished();  // the finish handled: banner, ranking frozen; the race position
  bool nosBool_ = false;
  int defaultspeed_ = 0;
  engine::Ref<engine::VehicleController> vehicle_;
};

}  // namespace game
