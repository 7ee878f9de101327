#pragma once
// The tweening library: moves, scales and punches transforms over time.
//
//   tween::move(panel.transform(), marker.transform().position(), 0.4f);
//   tween::punchScale(label.transform(), Vec3(0.1f, 0.1f, 0), 0.3f, 1, 0.2f);
//   tween::restart(gameObject(), "intro");   // the object's TweenAnimation components with that id
//
// Tweens advance once a frame in the TweenSystem (after every component's update), on the
// scaled clock unless set to unscaled time (see TweenSystem.h for why). A tween started during
// a frame first advances in the next one; a tween whose object is destroyed just stops.
// A new move or scale of a transform replaces the running one of the same kind on it.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };
float applyEase(Ease e, float t);  // t in 0..1 -> eased 0..1 (OutBack overshoots in between)

class TweenSystem;

// Refers to a running tween. Use it while its world lives; on a finished tween it does nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(TweenSystem* s, std::uint64_t id) : system_(s), id_(id) {}
  bool active() const;
  TweenHandle& setEase(Ease e);
  TweenHandle& setUnscaled(bool on = true);  // runs on real time (through pauses and slow motion)
  TweenHandle& onComplete(std::function<void()> fn);
  void kill(bool complete = false);  // complete: jump to the end (and run onComplete) first
  std::uint64_t id() const { return id_; }

 private:
  TweenSystem* system_ = nullptr;
  std::uint64_t id_ = 0;
};

namespace tween {

// Moves the world position to target. Snapping rounds every written position to whole units.
TweenHandle move(Transform& t, Vec3 target, float duration, bool snapping = false);
TweenHandle localMove(Transform& t, Vec3 target, float duration, bool snapping = false);
TweenHandle scale(Transform& t, Vec3 target, float duration);
// Shakes the local scale by punch around its current value: vibrato swings over the duration,
// shrinking to nothing, the swings past the rest scale weakened by elasticity (0..1). Ends
// exactly at the scale it started from. A punch on a transform already being punched first
// puts it back to rest.
TweenHandle punchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Stops every tween of the object's transform; complete: each jumps to its end first.
int kill(GameObject& o, bool complete = false);
int kill(Transform& t, bool complete = false);
bool isTweening(const GameObject& o);

// Restarts, from their start values, the object's TweenAnimation components with this id.
// Returns how many were restarted (0 when none has the id).
int restart(GameObject& o, std::string_view id);

}  // namespace tween
}  // namespace engine
