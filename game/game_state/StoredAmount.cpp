#include "game/game_state/StoredAmount.h"

#include <limits>

namespace game {

std::int32_t saturatingAdd(std::int32_t value, std::int64_t delta) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  // delta itself may be near the 64-bit limits: clamp it first so the sum cannot overflow.
  if (delta > hi - lo) delta = hi - lo;
  if (delta < lo - hi) delta = lo - hi;
  std::int64_t r = static_cast<std::int64_t>(value) + delta;
  return static_cast<std::int32_t>(r < lo ? lo : (r > hi ? hi : r));
}

}  // namespace game
