#pragma once
// The level framework's base of a fighting character: health, damage, shooting, ammunition
// and death. This game's rides have no such characters, so nothing derives from it.
#include "engine/core/Object.h"

namespace game {

class Character : public engine::Component {
 public:
  virtual float Health() const = 0;
  virtual void setHealth(float v) = 0;
  virtual float MaxHealth() const = 0;
  virtual void TakeDamage(float amount) = 0;
  virtual void Shoot() = 0;
  virtual int Ammunition() const = 0;
  virtual void Reload() = 0;
  virtual void Die() = 0;
};

}  // namespace game
