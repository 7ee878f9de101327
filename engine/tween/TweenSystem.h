#pragma once
// Runs the tweens of one world.
//
// Clock: tweens run on the scaled clock by default. The game's result and pause panels slide
// in while the game slows behind them (time scale 0.01 or 0.1 a moment after the slide starts),
// and their moves are timed so the slide is over before the slowdown; slow motion and a paused
// game are meant to slow and stop tweens too. A tween that must run through a pause can be set
// to unscaled (real) time with TweenHandle::setUnscaled.
//
// A tween's progress is the time elapsed on its clock since it started, so it does not drift
// with the frame rate, and a change of time scale affects it from that frame on.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenSystem : public System {
 public:
  enum class Kind { Move, LocalMove, Scale, Punch };

  struct Tween {
    std::uint64_t id = 0;
    Kind kind = Kind::Move;
    std::weak_ptr<GameObject> target;
    Vec3 from{0}, to{0};  // Punch: from = rest scale, to = punch vector
    float duration = 0;
    double startScaled = 0, startUnscaled = 0;
    bool unscaled = false;
    bool snapping = false;
    int vibrato = 10;
    float elasticity = 1;
    Ease ease = Ease::OutQuad;
    std::function<void()> onComplete;
    bool dead = false;
  };

  std::uint64_t add(Tween t);  // fills in id and start times
  Tween* find(std::uint64_t id);
  void kill(std::uint64_t id, bool complete);
  int killOn(const GameObject& o, bool complete, bool onlyKind = false, Kind kind = Kind::Move);
  bool tweening(const GameObject& o) const;
  std::size_t count() const;

  void update() override;
  void objectDestroyed(GameObject& o) override;

  // The value of a tween at progress p (0..1), as it is written to its transform.
  static Vec3 valueAt(const Tween& t, float p);

 private:
  double elapsed(const Tween& t) const;
  void apply(Tween& t, float p);
  void finish(Tween& t);  // writes the end value and runs onComplete
  void compact();

  std::vector<Tween> tweens_;
  std::uint64_t nextId_ = 1;
  int running_ = 0;  // > 0 while update goes through the list (callbacks may add tweens)
};

}  // namespace engine
