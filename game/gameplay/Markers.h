/*
 * Declares one walker that reacts to triggers and two markers that follow a car by a fixed offset.
 */
#pragma once
// Walkers steered by navigation agents, and the minimap markers over the cars.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class TargetDestinationScript : public engine::Component {
 public:
  static inline engine::Ref<TargetDestinationScript> instance;
  engine::Ref<engine::GameObject> targetPos;
  engine::Ref<engine::GameObject> DummyBus;

  void awake() override;
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  void SetDes();
};

class EnemyArrow : public engine::Component {
 public:
  engine::Ref<engine::GameObject> car;
  void update() override;

 private:
  engine::Vec3 offset_{0, 100, 0};
};

class PlayerArrow : public engine::Component {
 public:
  void start() override;
  void update() override;

 private:
  engine::Ref<engine::GameObject> player_;
  // Five units above EnemyArrow's 100, so the player's marker is the upper one where two cars
  // overlap.
  engine::Vec3 offset_{0, 105, 0};
};

}  // namespace game
