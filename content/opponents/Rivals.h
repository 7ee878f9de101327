#pragma once
// The five rivals who race the player, one row each: the name the results board shows for them
// and the paint of their car. Rival i drives the i-th car of every opponent set, so the same
// five race every level (the harder sets put them in faster cars); their paints are colours no
// player car has (pink, lime, sky blue, lilac, mint), so the player's own car is never
// mistaken for one of them.
//
//   const Rival& r = rival(i);   // i outside 0..4: the nearest row
#include <array>
#include <string_view>

#include "engine/core/Math.h"

namespace content::opponents {

struct Rival {
  std::string_view name;  // as the results board shows it
  engine::Color paint;
};

inline constexpr int kRivalCount = 5;
const std::array<Rival, kRivalCount>& rivals();
const Rival& rival(int i);

}  // namespace content::opponents
