/*
 * Compares a stored integer with the value from the previous frame and shows the difference for a
 * while. A further change during that time replaces the text and restarts the clock.
 */
#include "game/presentation/BalanceDelta.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace game {

void BalanceDelta::start() {
  last_ = engine::store().getInt(key, defaultValue);
  if (auto* d = Delta.get()) d->gameObject().setActive(false);
}

void BalanceDelta::update() {
  const double now = world().time().unscaledTime;
  const int value = engine::store().getInt(key, defaultValue);
  engine::Text* d = Delta.get();
  if (value != last_ && d) {
    // Widened before subtracting, because the difference of two ints can exceed int: -2000000000
    // to 2000000000 is 4000000000.
    const long long change = static_cast<long long>(value) - last_;
    d->text = (change > 0 ? "+" : "") + std::to_string(change);
    d->color = change > 0 ? gain : loss;
    d->gameObject().setActive(true);
    shownAt_ = now;
  }
  last_ = value;
  if (d && shownAt_ >= 0 && now - shownAt_ >= seconds) {
    d->gameObject().setActive(false);
    // A negative time means nothing is showing, so the hide runs once per showing.
    shownAt_ = -1;
  }
}

KESTREL_REGISTER(BalanceDelta) {
  r.field(MEMBER(key)).field(MEMBER(defaultValue)).field(MEMBER(Delta)).field(MEMBER(seconds));
}

}  // namespace game
