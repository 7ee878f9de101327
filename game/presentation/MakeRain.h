#pragma once
// Full rain: before its first frame sets the rain effect's intensity to 1. The rain effect is
// the one set in RainScript, or the one on the same object.
#include "engine/core/Object.h"
#include "engine/render/RainEffect.h"

namespace game {

class MakeRain : public engine::Component {
 public:
  engine::Ref<engine::RainEffect> RainScript;

  void start() override;
};

}  // namespace game
