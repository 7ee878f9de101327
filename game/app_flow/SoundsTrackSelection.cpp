#include "game/app_flow/SoundsTrackSelection.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void SoundsTrackSelection::start() {
  // Four tracks are expected; with fewer the draw is among those there are.
  int n = std::min(4, static_cast<int>(SoundTracks.size()));
  if (n < 4) engine::log::error(engine::cat("SoundsTrackSelection: ", n, " tracks set, four expected"));
  if (n == 0) return;
  auto& track = SoundTracks[static_cast<std::size_t>(engine::random::range(0, n))];
  if (track.live()) track->setEnabled(true);
}

KESTREL_REGISTER(SoundsTrackSelection) { r.field(MEMBER(SoundTracks)); }

}  // namespace game
