/*
 * Runs the player car's ride: it stores the top speed, pushes the car during a boost and settles
 * the finish. NosStart raises nosBool_, and while it is up fixedUpdate applies the force and
 * onCollisionEnter throws opponents aside. Leaving a "Cam" volume or a ride clock at zero leads to
 * finishEvent, which may run many times; flg limits it to one arrival and call to one result.
 * claimFinishForLaps sets the same call flag, so whichever comes first decides how the ride ends.
 */
#include "game/gameplay/LevelController.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/vehicles/VehicleController.h"
#include "game/game_state/StoredKeys.h"
#include "game/game_state/_EventManager.h"
#include "game/gameplay/MissionsManager.h"
#include "game/gameplay/PlayerPosition.h"
#include "game/gameplay/TopSpeedTable.h"
#include "game/gameplay/gameplayController.h"
#include "game/levels/_UIController.h"

namespace game {

void LevelController::awake() { SpeedSetting(); }

// Runs in awake and is registered as an operation too. The base speed is only the fallback for the
// car's stored top speed; a car missing from the table keeps the previous defaultspeed_, 0 at
// first.
void LevelController::SpeedSetting() {
  if (!instance.live()) instance = this;
  int carNo = keys::get(keys::kCurrentCarNo);
  if (auto base = baseTopSpeed(topSpeeds, carNo)) defaultspeed_ = *base;
  keys::set(keys::kTotal_Speed, keys::get(keys::topSpeedOf(carNo), defaultspeed_));
}

void LevelController::start() {
  PPos = world().findObjectOfType<PlayerPosition>();
  if (auto* gpc = gameplayController::instance.get(); gpc && gpc->SelectedCar.live())
    Rb = gpc->SelectedCar->getComponent<engine::RigidBody>();
  // Without a selected car that has a body, the one on this object takes the push.
  if (!Rb.live()) Rb = getComponent<engine::RigidBody>();
  (void)keys::get(keys::kTotal_NOS);
  vehicle_ = getComponent<engine::VehicleController>();
  if (vehicle_.live()) vehicle_->playerInput = false;  // the countdown hands the car over at "Go"
  flg = false;
  call = false;
}

void LevelController::update() {
  auto* gpc = gameplayController::instance.get();
  // Holds on each frame once the time is up, so finishEvent has to bear repeated calls.
  if (gpc && gpc->time <= 0) finishEvent();
}

void LevelController::fixedUpdate() {
  if (!nosBool_) return;
  // Along the car's own heading: a boost speeds the car up whichever way the track runs.
  if (Rb.live()) Rb->addForce(Rb->transform().forward() * boost.force, engine::ForceMode::Force);
  auto* gpc = gameplayController::instance.get();
  if (gpc && gpc->NOSImage.live()) gpc->NOSImage->setFillAmount(gpc->NOSImage->fillAmount() - boost.gaugeDrainPerStep);
}

engine::Routine LevelController::NosStart() {
  if (keys::get(keys::kCurrentNos) > 0) {
    auto* gpc = gameplayController::instance.get();
    if (gpc) gpc->NosAvtive();
    nosBool_ = true;
    if (vehicle_.live()) vehicle_->exhaustEffect = true;
    co_await engine::wait::seconds(boost.seconds);
    // Fetched again because the controller may have gone during the wait.
    gpc = gameplayController::instance.get();
    if (gpc && gpc->NOSImage.live()) gpc->NOSImage->setFillAmount(0);
    if (gpc) gpc->NosDeactive();
    if (vehicle_.live()) vehicle_->exhaustEffect = false;
    nosBool_ = false;
  } else {
    engine::log::line("No nitrous left");
  }
}

// Ends the push and the gauge drain at once; a NosStart already waiting still runs on to clear the
// gauge and the exhaust effect.
void LevelController::NOSDeactivate() { nosBool_ = false; }

void LevelController::onCollisionEnter(const engine::Collision& c) {
  if (!nosBool_ || !c.gameObject.live() || !c.gameObject->compareTag("Enemy Car")) return;
  auto* rb = c.gameObject->getComponentInParent<engine::RigidBody>();
  if (rb) {
    rb->addForce(ForceValues, engine::ForceMode::Acceleration);
    rb->addTorque(ForceRotationValues, engine::ForceMode::Acceleration);
  }
  engine::time::setTimeScale(0.3);
  startCoroutine(&LevelController::timescalereset);
}

engine::Routine LevelController::timescalereset() {
  // The wait counts scaled time, so one second at scale 0.3 lasts about 3.3 real seconds.
  co_await engine::wait::seconds(1);
  engine::time::setTimeScale(1);
}

void LevelController::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag("respawn")) {
    other.gameObject().setActive(false);  // each respawn volume works once
    respawnpoint = &other.gameObject();
  }
}

void LevelController::onTriggerExit(engine::Collider& other) {
  if (other.gameObject().compareTag("CheckPoint")) {
    if (auto* chain = MissionsManager::instance.get()) {
      // Advanced first, since MissionSelection shows the entry at this index and tests it for the
      // end of the chain.
      chain->CurrentMission += 1;
      chain->MissionSelection();
    }
  } else if (other.gameObject().compareTag("Cam")) {
    finishEvent();
  }
}

void LevelController::finishEvent() {
  if (!flg) {
    PosInc();
    flg = true;
  }
  flag += 1;
  if (flag >= 1 && !call) LevelPassCall();
}

// Counts one arrival; PosIncr and POSMAN call it as well as finishEvent.
void LevelController::PosInc() {
  engine::log::line(engine::cat("Positon is :", position));
  position += 1;
  if (gameObject().compareTag("Player")) mypostion = position;
}

int LevelController::markFinished() {
  call = true;
  if (auto* ui = world().findObjectOfType<_UIController>(); ui && ui->RaceFinished.live())
    ui->RaceFinished->setActive(true);
  // With no PlayerPosition in the world the result stays 1, which LevelPassCall treats as a win.
  int p = 1;
  if (!PPos.live()) PPos = world().findObjectOfType<PlayerPosition>();
  if (PPos.live()) {
    PPos->raceCompleted = true;
    p = PPos->playerPosition;
  }
  return p;
}

void LevelController::LevelPassCall() {
  const int p = markFinished();
  engine::time::setTimeScale(0.15);
  invoke(p == 1 ? &LevelController::callevent : &LevelController::Loseevent, 0.3);
  // Replaces the arrival count with the race position; a later PosInc would still add to it.
  position = p;
}

bool LevelController::claimFinishForLaps() {
  if (call) return false;
  markFinished();
  return true;
}

void LevelController::callevent() { _EventManager::OnLevelPassed().invoke(); }

void LevelController::Loseevent() {
  _EventManager::OnLevelFailed().invoke();
  // Undoes the 0.15 set by LevelPassCall.
  engine::time::setTimeScale(1);
}

KESTREL_REGISTER(LevelController) {
  r.field(MEMBER(flag))
      .field(MEMBER(flg))
      .field(MEMBER(call))
      .field(MEMBER(position))
      .field(MEMBER(mypostion))
      .field(MEMBER(Rb))
      .field(MEMBER(ForceValues))
      .field(MEMBER(ForceRotationValues))
      .field(MEMBER(respawnpoint))
      .field(MEMBER(PPos))
      .prop(MEMBER(nosBool))
      .prop(MEMBER(defaultspeed))
      .op(MEMBER(SpeedSetting))
      .op(MEMBER(NOSDeactivate))
      .op(MEMBER(PosInc))
      .op(MEMBER(LevelPassCall))
      .op(MEMBER(callevent))
      .op(MEMBER(Loseevent))
      .routine(MEMBER(NosStart))
      .routine(MEMBER(timescalereset));
}

}  // namespace game
