/*
 * Each frame lateUpdate reads the car's speed, throttle, handbrake and sideways slip, works out a
 * target pitch and volume, and eases the engine and tyre sources towards them. The one-shots share
 * a third source: the nitrous sound on the frame the exhaust comes on, and the hit and pickup
 * sounds from the physics callbacks. Without a VehicleController beside it the engine idles and
 * the tyres stay silent.
 */
#include "engine/vehicles/VehicleAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicles/VehicleController.h"

namespace engine {

namespace {
float ease(float current, float target, float rate, float dt) {
  // The exponential makes the easing independent of frame rate: two half steps land where one full
  // step does. At rate 6 and 1/60 s, k is about 0.095.
  float k = 1 - std::exp(-rate * dt);
  return current + (target - current) * k;
}
}  // namespace

VehicleController* VehicleAudio::car() const { return getComponent<VehicleController>(); }

float VehicleAudio::targetPitch() const {
  VehicleController* vc = car();
  if (!vc) return idlePitch;
  float top = std::max(1.0f, vc->topSpeed);
  // Speed may count up to 1.2 times the top, so a car pushed past its limit still rises in pitch.
  // With the defaults, 80 of 160 km/h at full throttle gives 0.55 + 1.55 * 0.5 + 0.1 = 1.425.
  float r = std::clamp(std::abs(vc->currentSpeed) / top, 0.0f, 1.2f);
  float load = std::clamp(std::abs(vc->throttleInput), 0.0f, 1.0f);
  return idlePitch + (topPitch - idlePitch) * r + throttlePitch * load;
}

float VehicleAudio::targetTyreVolume() const {
  VehicleController* vc = car();
  RigidBody* rb = vc ? vc->body() : nullptr;
  if (!rb || vc->wheelsOnGround() == 0) return 0;
  float sideways = std::abs(glm::dot(rb->velocity(), transform().right()));
  // With the defaults, 4.25 m/s sideways gives (4.25 - 1.5) / 5.5 = 0.5. The floor of 0.1 keeps
  // the division valid when the two limits meet.
  float slide = std::clamp((sideways - slideStart) / std::max(0.1f, slideFull - slideStart), 0.0f, 1.0f);
  float drag = vc->handbrakeInput > 0.5f ? std::clamp((std::abs(vc->currentSpeed) - 10) / 40, 0.0f, 1.0f) : 0.0f;
  return std::max(slide, drag);
}

void VehicleAudio::start() {
  if (AudioSource* e = engineSource.get()) {
    e->loop = true;
    e->pitch = idlePitch;
    e->volume = idleVolume;
    if (e->clip && !e->clipStarted() && e->isActiveAndEnabled()) e->play();
  }
  if (AudioSource* t = tyreSource.get()) {
    t->loop = true;
    t->volume = 0;
  }
}

void VehicleAudio::lateUpdate() {
  // Sound follows real time: the ride's slow motion slows the car, not the easing.
  const float dt = static_cast<float>(world().time().unscaledDeltaTime);
  VehicleController* vc = car();
  if (AudioSource* e = engineSource.get(); e && e->isActiveAndEnabled()) {
    e->pitch = ease(e->pitch, targetPitch(), easeRate, dt);
    float load = vc ? std::clamp(std::abs(vc->throttleInput), 0.0f, 1.0f) : 0.0f;
    e->volume = ease(e->volume, idleVolume + (fullVolume - idleVolume) * load, easeRate, dt);
    if (e->clip && !e->clipStarted()) e->play();
  }
  if (AudioSource* t = tyreSource.get(); t && t->isActiveAndEnabled()) {
    t->volume = ease(t->volume, targetTyreVolume(), easeRate * 2, dt);
    // A faded squeal never quite reaches zero by easing, so below this level the source is stopped
    // outright.
    if (t->volume > 0.03f) {
      if (t->clip && !t->clipStarted()) t->play();
    } else if (t->clipStarted()) {
      t->stop();
    }
  }
  bool exhaust = vc && vc->exhaustEffect;
  if (exhaust && !exhaustWas_)
    if (AudioSource* fx = effectSource.get(); fx && fx->isActiveAndEnabled()) fx->playOneShot(nitrousClip);
  // Updated even when no source could play, so a source enabled in the middle of a burst does not
  // sound late.
  exhaustWas_ = exhaust;
}

void VehicleAudio::onCollisionEnter(const Collision& c) {
  float closing = glm::length(c.relativeVelocity);
  if (closing < hitSpeed || !hitClip) return;
  double now = world().time().unscaledTime;
  // Hits inside the gap leave lastHit_ alone, so a long scrape still sounds once per gap instead
  // of falling silent.
  if (now - lastHit_ < hitGap) return;
  lastHit_ = now;
  if (AudioSource* fx = effectSource.get(); fx && fx->isActiveAndEnabled())
    fx->playOneShot(hitClip, std::clamp(closing / (hitSpeed * 6), 0.25f, 1.0f));
}

void VehicleAudio::onTriggerEnter(Collider& other) {
  if (!pickupClip) return;
  const std::string& tag = other.gameObject().tag();
  if (std::find(pickupTags.begin(), pickupTags.end(), tag) == pickupTags.end()) return;
  if (AudioSource* fx = effectSource.get(); fx && fx->isActiveAndEnabled()) fx->playOneShot(pickupClip);
}

KESTREL_REGISTER(VehicleAudio) {
  r.field("engineSource", &VehicleAudio::engineSource)
      .field("tyreSource", &VehicleAudio::tyreSource)
      .field("effectSource", &VehicleAudio::effectSource)
      .field("nitrousClip", &VehicleAudio::nitrousClip)
      .field("hitClip", &VehicleAudio::hitClip)
      .field("pickupClip", &VehicleAudio::pickupClip)
      .field("pickupTags", &VehicleAudio::pickupTags)
      .field("idlePitch", &VehicleAudio::idlePitch)
      .field("topPitch", &VehicleAudio::topPitch)
      .field("idleVolume", &VehicleAudio::idleVolume)
      .field("fullVolume", &VehicleAudio::fullVolume)
      .field("hitSpeed", &VehicleAudio::hitSpeed)
      .prop("targetPitch", &VehicleAudio::targetPitch)
      .prop("targetTyreVolume", &VehicleAudio::targetTyreVolume);
}

}  // namespace engine
