/*
 * Runs the parking challenge from the physics callbacks on the car: volumes entered pay coins,
 * volumes left score points, and solid contacts can fail the level. The callbacks share decided_,
 * which LevelPass and LevelFail set and ReviveButton clears. Popups and the start-up delays run as
 * routines or timed calls beside the callbacks. Coins and the level number live in the key-value
 * store, while the score is static and shared by every instance.
 */
#include "game/gameplay/ReverseParkCheck.h"

#include <cstdio>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "engine/vehicles/VehicleController.h"
#include "game/game_state/StoredAmount.h"
#include "game/game_state/StoredKeys.h"
#include "game/game_state/_EventManager.h"
#include "game/gameplay/audios.h"
#include "game/levels/_UIController.h"

namespace game {
namespace {
std::string vectorText(engine::Vec3 v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return buf;
}

void show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o.live()) o->setActive(on);
}
}  // namespace

void ReverseParkCheck::start() {
  // The flag reads in reverse: it is true until LevelFail sets it false, and ReviveButton makes it
  // true again.
  FailLevel = true;
  engine::time::setTimeScale(1);
  LevelNo = keys::get(keys::kCurrentLevelNo);
  Mode = keys::get(keys::kMode);
  // Score and TargetScore are static and outlive the component, so values from the previous ride
  // stay unless they are cleared here.
  Score = 0;
  TargetScore = 0;
  decided_ = false;
  show(NosButton, false);
  invoke(&ReverseParkCheck::TurnOn, turnOnDelay);
  startCoroutine(&ReverseParkCheck::Lock);
  // With the default table, level 4 reads entry 4 and needs 11 exits.
  if (LevelNo >= 0 && LevelNo < static_cast<int>(targetScores.size()))
    TargetScore = targetScores[static_cast<std::size_t>(LevelNo)];
  else
    engine::log::line("Exception");
}

void ReverseParkCheck::TurnOn() {
  if (auto* a = getComponent<audios>()) a->setEnabled(true);
}

engine::Routine ReverseParkCheck::Lock() {
  co_await engine::wait::seconds(lockDelay);
  engine::Quat q = transform().rotation();
  transform().setRotation(engine::Quat(q.w, q.x, 0, q.z));  // the heading (y) dropped
  // FreezeRotation holds all three axes, and no method of this class lifts it again, ReviveButton
  // included.
  if (auto* rb = getComponent<engine::RigidBody>()) rb->setConstraints(engine::RigidbodyConstraints::FreezeRotation);
}

void ReverseParkCheck::onTriggerEnter(engine::Collider& other) {
  if (decided_) return;
  engine::GameObject& volume = other.gameObject();
  engine::log::line(engine::cat("Collision Happened With :", volume.tag()));
  // The coins are paid on entry and the point is given on exit, so a car that stops inside has
  // been paid but has not scored.
  if (volume.compareTag("Close")) {
    ShowScore();
    addToStoredInt(keys::kCoins, closeCoins);
  }
  if (volume.compareTag("NOS")) {
    show(NosButton, true);
    // Switching the volume off makes the pickup good for one use.
    volume.setActive(false);
  }
  if (volume.compareTag("Coins")) {
    volume.setActive(false);
    addToStoredInt(keys::kCoins, pickupCoins);
    ShowCoins();
  }
}

void ReverseParkCheck::onTriggerExit(engine::Collider& other) {
  if (decided_ || !other.gameObject().compareTag("Close")) return;
  Score += 1;
  engine::log::line(engine::cat("Trigger exit Score :", Score));
  // Crashes can take the score below 0. Two crashes from 0 with a revive between them leave -2;
  // the next exit makes it -1, and this line brings it to 0.
  if (Score < 0) Score = 0;
  if (Mode != 0) return;
  // With a target of 3 the third exit passes.
  if (Score >= TargetScore) LevelPass();
}

void ReverseParkCheck::onCollisionEnter(const engine::Collision& c) {
  if (decided_) return;
  engine::log::line("In Collision Enter");
  engine::log::line(engine::cat("Relative Velocity", vectorText(c.relativeVelocity)));
  engine::GameObject* other = c.gameObject.get();
  if (!other) return;
  if (other->compareTag("Body")) {
    // The tag is read from the collision's object, but the object hidden is the one that holds the
    // touched collider.
    if (auto* obstacle = c.collider.get()) obstacle->gameObject().setActive(false);
    Score -= 1;
    show(ScoreText, false);
    LevelFail();
  } else {
    engine::log::line(engine::cat("other tag is :", other->tag()));
  }
}

void ReverseParkCheck::LevelPass() {
  // This return leaves decided_ unset, so contacts go on paying and scoring. Without a
  // _UIController in place the pass goes ahead.
  if (auto* ui = _UIController::Instance.get(); ui && !ui->rideResult().empty()) {
    engine::log::line(engine::cat("Parking: the ride already ended (", ui->rideResult(), "); no pass"));
    return;
  }
  // Set before the event is raised, so a contact handled from then on finds the level decided.
  decided_ = true;
  engine::log::line("In Level Pass Function");
  _EventManager::OnLevelPassed().invoke();
  addToStoredInt(keys::kCoins, passCoins);
  if (auto* v = getComponent<engine::VehicleController>()) v->playerInput = false;
  setListener(false);
  engine::log::line(engine::cat("Level unlock value", keys::get(keys::kLevelsUnlocked)));
}

void ReverseParkCheck::LevelFail() {
  decided_ = true;
  FailLevel = false;
  engine::log::line("In Level Fail");
  setListener(false);
  _EventManager::OnLevelFailed().invoke();
}

// Score is kept, so the point lost in the crash stays lost. The panel moves only when both it and
// its away position are live; the other steps do not depend on it.
void ReverseParkCheck::ReviveButton() {
  engine::time::setTimeScale(1);
  FailLevel = true;
  decided_ = false;
  if (auto* ui = _UIController::Instance.get(); ui && ui->gameOver_panel.live() && ui->_sampleAwayPosition.live())
    engine::tween::move(ui->gameOver_panel->gameObject().transform(), ui->_sampleAwayPosition->transform().position(),
                        0.4f);
  setListener(true);
}

// The camera is looked up by tag on each call, so no reference to it has to be kept up to date.
void ReverseParkCheck::setListener(bool on) {
  engine::GameObject* camera = world().findWithTag("MainCamera");
  if (auto* listener = camera ? camera->getComponent<engine::AudioListener>() : nullptr) listener->setEnabled(on);
}

void ReverseParkCheck::ShowScore() {
  show(ScoreText, true);
  startCoroutine(&ReverseParkCheck::Fade);
}

engine::Routine ReverseParkCheck::Fade() {
  co_await engine::wait::seconds(popupSeconds);
  show(ScoreText, false);
}

void ReverseParkCheck::ShowCoins() {
  show(CoinsText, true);
  startCoroutine(&ReverseParkCheck::Faded);
}

engine::Routine ReverseParkCheck::Faded() {
  co_await engine::wait::seconds(popupSeconds);
  show(CoinsText, false);
}

KESTREL_REGISTER(ReverseParkCheck) {
  r.field(MEMBER(ScoreText))
      .field(MEMBER(CoinsText))
      .field(MEMBER(NosButton))
      .field(MEMBER(Mode))
      .field(MEMBER(LevelNo))
      .field(MEMBER(FailLevel))
      .staticField(MEMBER(Score))
      .staticField(MEMBER(TargetScore))
      .field(MEMBER(closeCoins))
      .field(MEMBER(pickupCoins))
      .field(MEMBER(passCoins))
      .prop(MEMBER(decided))
      .op(MEMBER(ShowScore))
      .op(MEMBER(ShowCoins))
      .op(MEMBER(LevelPass))
      .op(MEMBER(LevelFail))
      .op(MEMBER(ReviveButton))
      .op(MEMBER(TurnOn))
      .routine(MEMBER(Lock))
      .routine(MEMBER(Fade))
      .routine(MEMBER(Faded));
}

}  // namespace game
