/*
 * Turns contacts of the object it sits on into ride events, through the passed and failed signals
 * of _EventManager, and into coin and revive state. A damage volume only shows RevivePannel;
 * update then drains the button's fill until ManageFillImage fails the ride, unless OnReviveCalled
 * hides the panel first. ResetPosition links the two ends: a "Ball" volume writes it and a revive
 * reads it.
 */
#include "game/gameplay/GameplayScript.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/vehicles/VehicleController.h"
#include "game/game_state/StoredAmount.h"
#include "game/game_state/StoredKeys.h"
#include "game/game_state/_EventManager.h"
#include "game/gameplay/gameplayController.h"

namespace game {
namespace {
engine::Image* fillImage(const engine::Ref<engine::GameObject>& button) {
  return button.live() ? button->getComponent<engine::Image>() : nullptr;
}
}  // namespace

// Overwrites a Forceval set before the start, so the constant decides the push.
void GameplayScript::start() { Forceval = kForceval; }

void GameplayScript::onCollisionEnter(const engine::Collision& c) {
  engine::GameObject* other = c.gameObject.get();
  if (!other) return;
  engine::log::line(other->tag());
  engine::Collider* touched = c.collider.get();
  // This tag is read from the touched collider's own object, while the "Blue" test below reads the
  // other object of the contact; the two can differ when colliders sit on children.
  if (touched && touched->gameObject().compareTag("Damage")) _EventManager::OnLevelFailed().invoke();
  if (other->compareTag("Blue") && touched) {
    engine::GameObject* parent = touched->gameObject().parent();
    if (auto* rb = parent ? parent->getComponent<engine::RigidBody>() : nullptr)
      rb->addForce(Forceval, engine::ForceMode::Impulse);
  }
}

void GameplayScript::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& volume = other.gameObject();
  engine::log::line(volume.tag());
  if (volume.compareTag("Ball")) {
    engine::log::line("Psition Saved");
    if (ResetPosition.live())
      ResetPosition->transform().setPositionAndRotation(volume.transform().position(), volume.transform().rotation());
  }
  if (volume.compareTag("Pass")) {
    if (Pan.live()) Pan->setActive(false);
    _EventManager::OnLevelPassed().invoke();
  }
  if (volume.compareTag("Damage")) {
    if (RevivePannel.live()) RevivePannel->setActive(true);
  }
  if (volume.compareTag("Coins")) {
    volume.setActive(false);
    addToStoredInt(keys::kCoins, coinValue);
  }
}

void GameplayScript::update() {
  // A hidden panel pauses the countdown, with the fill kept as it is.
  if (!RevivePannel.live() || !RevivePannel->activeInHierarchy()) return;
  engine::Image* fill = fillImage(ReviveButton);
  if (!fill) return;
  // A fill of 0.1005 drops to 0.0995 here, and the next test reads that new value, so the offer
  // ends in the same frame.
  if (fill->fillAmount() > kFillFloor) fill->setFillAmount(fill->fillAmount() - kFillDrainPerFrame);
  if (fill->fillAmount() < kFillFloor && !reviveCheck_) ManageFillImage();
}

void GameplayScript::ManageFillImage() {
  // Set before the event goes out, so update cannot end the offer a second time.
  reviveCheck_ = true;
  if (RevivePannel.live()) RevivePannel->setActive(false);
  _EventManager::OnLevelFailed().invoke();
}

void GameplayScript::OnReviveCalled() {
  if (RevivePannel.live()) RevivePannel->setActive(false);
  engine::GameObject* car = nullptr;
  if (auto* ride = gameplayController::instance.get()) car = ride->SelectedCar.get();
  if (!car) car = &gameObject();  // no ride controller: the car this script is on
  if (ResetPosition.live())
    car->transform().setPositionAndRotation(ResetPosition->transform().position(),
                                            ResetPosition->transform().rotation());
  else
    engine::log::warning("OnReviveCalled: no reset position; the car is revived where it is");
  auto* vehicle = car->getComponent<engine::VehicleController>();
  if (vehicle) {
    vehicle->currentSpeed = kReviveSpeed;
    vehicle->holdHandbrakeUntilThrottle();
  }
  if (auto* rb = car->getComponent<engine::RigidBody>()) {
    // Taken after the car was turned, so forward is the reset heading; the division turns km/h
    // into m/s, about 0.0028.
    rb->setVelocity(car->transform().forward() * (kReviveSpeed / 3.6f));
    rb->setAngularVelocity(engine::Vec3(0, 0, 0));
  }
}

KESTREL_REGISTER(GameplayScript) {
  r.field(MEMBER(ResetPosition))
      .field(MEMBER(Pan))
      .field(MEMBER(RevivePannel))
      .field(MEMBER(ReviveButton))
      .field(MEMBER(Forceval))
      .field(MEMBER(coinValue))
      .prop(MEMBER(reviveCheck))
      .op(MEMBER(ManageFillImage))
      .op(MEMBER(OnReviveCalled));
}

}  // namespace game
