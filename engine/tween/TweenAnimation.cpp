/*
 * Plays an animation set up in the scene by handing it to the tween library: Restart ends the
 * previous tween through the kept handle, writes the start value and starts a new tween, whether
 * it is called from start(), by id or as a registered operation.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

void TweenAnimation::start() {
  if (autoplay) Restart();
}

void TweenAnimation::Restart() {
  // A new tween replaces only one of the same kind on the object, so after a change of kind the
  // old one would keep running.
  running_.kill();
  Transform& t = transform();
  if (kind == TweenAnimationKind::Move) {
    // localMove takes its starting value from the transform, so `from` has to be written first.
    t.setLocalPosition(from);
    running_ = tween::localMove(t, to, duration);
  } else {
    t.setLocalScale(from);
    running_ = tween::scale(t, to, duration);
  }
  running_.setEase(ease).setUnscaled(unscaledTime);
}

void TweenAnimation::Kill() { running_.kill(); }

namespace tween {
int restart(GameObject& o, std::string_view animationId) {
  int n = 0;
  for (auto* a : o.getComponents<TweenAnimation>())
    if (a->id == animationId) {
      a->Restart();
      ++n;
    }
  return n;
}
}  // namespace tween

[[maybe_unused]] static const bool kTweenAnimationKindRegistered =
    registerEnum<TweenAnimationKind>("TweenAnimationKind", {{"Move", 0}, {"Scale", 1}});
[[maybe_unused]] static const bool kEaseRegistered =
    registerEnum<Ease>("Ease", {{"Linear", 0}, {"InQuad", 1}, {"OutQuad", 2}, {"InOutQuad", 3}, {"OutBack", 4}});

KESTREL_REGISTER(TweenAnimation) {
  r.field("id", &TweenAnimation::id)
      .field("kind", &TweenAnimation::kind)
      .field("from", &TweenAnimation::from)
      .field("to", &TweenAnimation::to)
      .field("duration", &TweenAnimation::duration)
      .field("autoplay", &TweenAnimation::autoplay)
      .field("unscaledTime", &TweenAnimation::unscaledTime)
      .field("ease", &TweenAnimation::ease)
      .op("Restart", &TweenAnimation::Restart)
      .op("Kill", &TweenAnimation::Kill)
      .op("IsPlaying", &TweenAnimation::IsPlaying);
}

}  // namespace engine
