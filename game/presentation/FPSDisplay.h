#pragma once
// The frame-time overlay for developers: a dark blue label across the top of the screen,
// "20.0 ms (50 fps)". Every frame the smoothed frame time follows the real frame time by a
// tenth of the difference. The label is as wide as the screen, 2 x height / 50 pixels high,
// with a font of 6 x height / 100 (integer divisions).
//
// It measures the real (unscaled) frame time: the game's slow motion and the near stop behind
// the result panels must not make the overlay read a hundred times faster frames.
#include <string>

#include "engine/core/Object.h"

namespace game {

class FPSDisplay : public engine::Component {
 public:
  static constexpr float kSmoothing = 0.1f;

  float deltaTime = 0;  // smoothed frame time, seconds

  void update() override;
  void onGui() override;

  std::string text() const;  // what the label reads now
};

}  // namespace game
