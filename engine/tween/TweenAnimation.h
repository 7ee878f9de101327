#pragma once
// A tween set up in the scene: an id, what it animates, from where to where, for how long.
// With autoplay it plays when its object's components start; tween::restart(object, id) or
// its Restart operation plays it again from the start. Move animates the local position (the
// animation is authored relative to the parent); Scale the local scale.
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class TweenAnimationKind { Move, Scale };

class TweenAnimation : public Component {
 public:
  std::string id;
  TweenAnimationKind kind = TweenAnimationKind::Move;
  Vec3 from{0, 0, 0};
  Vec3 to{0, 0, 0};
  float duration = 1;
  bool autoplay = true;
  bool unscaledTime = false;
  Ease ease = Ease::OutQuad;

  void start() override;
  void Restart();  // puts the object at `from` and plays toward `to`
  void Kill();
  bool IsPlaying() const { return running_.active(); }

 private:
  TweenHandle running_;
};

}  // namespace engine
