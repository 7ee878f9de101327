/*
 * Keeps the running tweens in one vector and drives them by elapsed time. The functions in
 * namespace tween build a Tween, and add() stamps it with an id and start times; update() then
 * turns the elapsed time into a progress of 0 to 1, valueAt() turns that into a vector, and
 * apply() writes it to the transform. Ended tweens are first marked dead and later erased by
 * compact(), which holds off while update() is looping. Handles carry only the id and look the
 * tween up on each call.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr double kEps = 1e-9;  // so that 30 frames of 1/60 s count as 0.5 s

GameObject* liveTarget(const TweenSystem::Tween& t) {
  auto o = t.target.lock();
  return o && !o->destroyed() ? o.get() : nullptr;
}
}  // namespace

float applyEase(Ease e, float t) {
  t = clamp01(t);
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      float u = t - 1;
      // Starts at 0 (1 - c3 + c1) and ends at 1; halfway, u is -0.5 and the result about 1.088,
      // past the target.
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

std::uint64_t TweenSystem::add(Tween t) {
  GameObject* o = liveTarget(t);
  if (!o) return 0;
  t.id = nextId_++;
  // Both clocks are stamped because setUnscaled() is called after add(); elapsed() then picks the
  // start that matches.
  t.startScaled = o->world().time().time;
  t.startUnscaled = o->world().time().unscaledTime;
  tweens_.push_back(std::move(t));
  return tweens_.back().id;
}

TweenSystem::Tween* TweenSystem::find(std::uint64_t id) {
  for (auto& t : tweens_)
    if (t.id == id && !t.dead) return &t;
  return nullptr;
}

std::size_t TweenSystem::count() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.dead; }));
}

void TweenSystem::kill(std::uint64_t id, bool complete) {
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    if (tweens_[i].id != id || tweens_[i].dead) continue;
    if (complete) finish(tweens_[i]);  // may add tweens: index stays valid
    tweens_[i].dead = true;
    break;
  }
  compact();
}

int TweenSystem::killOn(const GameObject& o, bool complete, bool onlyKind, Kind kind) {
  int n = 0;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    Tween& t = tweens_[i];
    if (t.dead || t.target.lock().get() != &o) continue;
    if (onlyKind) {
      // Move and LocalMove write the same position, so they replace each other; Scale and Punch
      // match only themselves.
      bool position = kind == Kind::Move || kind == Kind::LocalMove;
      bool tPosition = t.kind == Kind::Move || t.kind == Kind::LocalMove;
      if (position ? !tPosition : t.kind != kind) continue;
    }
    if (complete) finish(tweens_[i]);
    tweens_[i].dead = true;
    ++n;
  }
  compact();
  return n;
}

bool TweenSystem::tweening(const GameObject& o) const {
  for (const auto& t : tweens_)
    if (!t.dead && t.target.lock().get() == &o) return true;
  return false;
}

double TweenSystem::elapsed(const Tween& t) const {
  GameObject* o = liveTarget(t);
  if (!o) return 0;
  const Time& time = o->world().time();
  return t.unscaled ? time.unscaledTime - t.startUnscaled : time.time - t.startScaled;
}

Vec3 TweenSystem::valueAt(const Tween& t, float p) {
  p = clamp01(p);
  if (t.kind == Kind::Punch) {
    if (p >= 1) return t.from;
    // vibrato half-swings under a linearly shrinking envelope; the swings below rest are
    // weakened by the elasticity.
    float halfSwings = static_cast<float>(std::max(1, t.vibrato));
    float wave = std::sin(kPi * halfSwings * p);
    if (wave < 0) wave *= std::clamp(t.elasticity, 0.0f, 1.0f);
    // Here t.to is an offset, not an end value. With a punch of 0.1, vibrato 2 and elasticity 0.2,
    // p = 0.25 gives 0.1 * 1 * 0.75 = 0.075 above rest, and p = 0.75 gives 0.1 * 0.2 * 0.25 =
    // 0.005 below it.
    return t.from + t.to * (wave * (1 - p));
  }
  float e = applyEase(t.ease, p);
  Vec3 v = t.from + (t.to - t.from) * e;
  if (t.snapping) v = Vec3(std::round(v.x), std::round(v.y), std::round(v.z));
  return v;
}

void TweenSystem::apply(Tween& t, float p) {
  GameObject* o = liveTarget(t);
  if (!o) return;
  Vec3 v = valueAt(t, p);
  Transform& tr = o->transform();
  switch (t.kind) {
    case Kind::Move:
      tr.setPosition(v);
      break;
    case Kind::LocalMove:
      tr.setLocalPosition(v);
      break;
    case Kind::Scale:
    case Kind::Punch:
      tr.setLocalScale(v);
      break;
  }
}

void TweenSystem::finish(Tween& t) {
  apply(t, 1);
  // Marked before the callback runs, so that find() and killOn() pass over this tween and it
  // cannot complete twice.
  t.dead = true;
  if (t.onComplete) {
    auto fn = std::move(t.onComplete);  // t may move when the callback adds tweens
    fn();
  }
}

void TweenSystem::update() {
  // While this is above zero compact() erases nothing, so a callback that starts or kills tweens
  // cannot shift the indexes of this loop.
  ++running_;
  std::size_t n = tweens_.size();  // tweens added by callbacks start next frame
  for (std::size_t i = 0; i < n; ++i) {
    if (tweens_[i].dead) continue;
    if (!liveTarget(tweens_[i])) {
      tweens_[i].dead = true;  // the object is gone: the tween just stops
      continue;
    }
    double e = elapsed(tweens_[i]);
    // A duration of zero or less ends at the first update, which also keeps the division below
    // away from zero. Finishing applies p = 1, so a late frame still lands on the end value.
    if (tweens_[i].duration <= 0 || e + kEps >= tweens_[i].duration)
      finish(tweens_[i]);
    else
      apply(tweens_[i], static_cast<float>(e / tweens_[i].duration));
  }
  --running_;
  compact();
}

// Ends the object's tweens without applying an end value or running onComplete.
void TweenSystem::objectDestroyed(GameObject& o) {
  for (auto& t : tweens_)
    if (t.target.lock().get() == &o) t.dead = true;
  compact();
}

// Erasing moves the remaining tweens, so a pointer from find() must not be kept past a call that
// ends here.
void TweenSystem::compact() {
  if (running_ > 0) return;
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.dead; }), tweens_.end());
}

// ---------------- handles ----------------

bool TweenHandle::active() const { return system_ && system_->find(id_); }

TweenHandle& TweenHandle::setEase(Ease e) {
  if (auto* t = system_ ? system_->find(id_) : nullptr) t->ease = e;
  return *this;
}

TweenHandle& TweenHandle::setUnscaled(bool on) {
  if (auto* t = system_ ? system_->find(id_) : nullptr) t->unscaled = on;
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
  if (auto* t = system_ ? system_->find(id_) : nullptr) t->onComplete = std::move(fn);
  return *this;
}

void TweenHandle::kill(bool complete) {
  if (system_) system_->kill(id_, complete);
}

// ---------------- the library ----------------

namespace tween {
namespace {

TweenHandle start(Transform& tr, TweenSystem::Kind kind, Vec3 from, Vec3 to, float duration, bool snapping) {
  GameObject& o = tr.gameObject();
  TweenSystem& sys = o.world().system<TweenSystem>();
  // The old tween stops where it is, without jumping to its end or running onComplete, so the new
  // one goes on from the current value. Punches are left to punchScale().
  if (kind != TweenSystem::Kind::Punch) sys.killOn(o, false, true, kind);
  TweenSystem::Tween t;
  t.kind = kind;
  t.target = o.weak_from_this();
  t.from = from;
  t.to = to;
  t.duration = duration;
  t.snapping = snapping;
  return TweenHandle(&sys, sys.add(std::move(t)));
}

}  // namespace

TweenHandle move(Transform& t, Vec3 target, float duration, bool snapping) {
  return start(t, TweenSystem::Kind::Move, t.position(), target, duration, snapping);
}

TweenHandle localMove(Transform& t, Vec3 target, float duration, bool snapping) {
  return start(t, TweenSystem::Kind::LocalMove, t.localPosition(), target, duration, snapping);
}

TweenHandle scale(Transform& t, Vec3 target, float duration) {
  return start(t, TweenSystem::Kind::Scale, t.localScale(), target, duration, false);
}

TweenHandle punchScale(Transform& tr, Vec3 punch, float duration, int vibrato, float elasticity) {
  GameObject& o = tr.gameObject();
  TweenSystem& sys = o.world().system<TweenSystem>();
  sys.killOn(o, true, true, TweenSystem::Kind::Punch);  // back to rest first
  TweenSystem::Tween t;
  t.kind = TweenSystem::Kind::Punch;
  t.target = o.weak_from_this();
  // Read only after the old punch was finished: caught mid-swing at 1.05, the scale would become
  // the new rest and the object would stay enlarged.
  t.from = tr.localScale();
  t.to = punch;
  t.duration = duration;
  t.vibrato = vibrato;
  t.elasticity = elasticity;
  return TweenHandle(&sys, sys.add(std::move(t)));
}

int kill(GameObject& o, bool complete) {
  auto* sys = o.world().findSystem<TweenSystem>();
  return sys ? sys->killOn(o, complete) : 0;
}

int kill(Transform& t, bool complete) { return kill(t.gameObject(), complete); }

bool isTweening(const GameObject& o) {
  auto* sys = o.world().findSystem<TweenSystem>();
  return sys && sys->tweening(o);
}

}  // namespace tween
}  // namespace engine
