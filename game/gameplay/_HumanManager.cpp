/*
 * Drives a walker from what a sphere cast ahead finds in each physics step, and reports a
 * collision with a heavy vehicle to the level-failed event. Both paths share one test, the "Truck"
 * or "Bus" tag.
 */
#include "game/gameplay/_HumanManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/media/Media.h"
#include "engine/physics/Collider.h"
#include "engine/vehicles/PathFollowers.h"
#include "game/game_state/_EventManager.h"

namespace game {
namespace {
bool isHeavyVehicle(const engine::GameObject& o) { return o.compareTag("Truck") || o.compareTag("Bus"); }
}  // namespace

void _HumanManager::onEnable() {
  // Enabling the component again clears the flag, so a later hit can fail the ride once more.
  _levelFailed = false;
  anim = getComponent<engine::Animation>();
  spline = getComponent<engine::WaypointPathFollower>();
}

void _HumanManager::fixedUpdate() {
  auto& t = transform();
  hit = engine::physics::sphereCastAll(t.position(), kCastRadius, t.forward(), kCastDistance);
  for (const auto& h : hit) {
    engine::Collider* c = h.collider.get();
    if (!c) continue;
    if (isHeavyVehicle(c->gameObject())) {
      engine::log::line("Raycast hit");
      setPace(0, "idle");
    } else {
      setPace(kWalkSpeed, "walk");
    }
  }
}

void _HumanManager::setPace(float speed, const char* clip) {
  // Speed and clip are guarded apart, so a pedestrian without an animation still stops and walks.
  if (spline.live()) spline->speed = speed;
  if (anim.live() && !anim->isPlaying(clip)) anim->play(clip);
}

void _HumanManager::onCollisionEnter(const engine::Collision& c) {
  engine::Collider* other = c.collider.get();
  if (!other || !isHeavyVehicle(other->gameObject())) return;
  engine::log::line("Civilian got hit.");
  // The sound comes before the flag test, so later heavy hits still play it although the failure
  // event is not sent again.
  if (auto* sound = getComponent<engine::AudioSource>(); sound && sound->isActiveAndEnabled()) sound->play();
  if (_levelFailed) return;
  engine::log::line("gameOver due to Human Manager");
  _EventManager::OnLevelFailed().invoke();
  _levelFailed = true;
}

KESTREL_REGISTER(_HumanManager) { r.prop("_levelFailed", &_HumanManager::levelFailed); }

}  // namespace game
