/*
 * Keeps one fixed table of rival names and paints and serves it whole or one row at a time.
 */
#include "content/opponents/Rivals.h"

#include <algorithm>

namespace content::opponents {

const std::array<Rival, kRivalCount>& rivals() {
  // Built on the first call and kept for the whole run, so references to its rows stay valid.
  static const std::array<Rival, kRivalCount> kRivals = {{
      {"Mara Quell", engine::Color(0.93f, 0.30f, 0.62f, 1)},
      {"Dex Arlow", engine::Color(0.62f, 0.88f, 0.12f, 1)},
      {"Ines Varga", engine::Color(0.38f, 0.66f, 1.00f, 1)},
      {"Tomo Reyes", engine::Color(0.72f, 0.58f, 0.95f, 1)},
      {"Juno Hale", engine::Color(0.45f, 0.92f, 0.72f, 1)},
  }};
  return kRivals;
}

// The clamp comes before the cast, because a negative index would turn into a huge one: -1 gives
// row 0 and 7 gives row 4.
const Rival& rival(int i) { return rivals()[static_cast<std::size_t>(std::clamp(i, 0, kRivalCount - 1))]; }

}  // namespace content::opponents
