/*
 * Hashes the world once as a frame ends and gives that one value to both the printed line and the
 * listeners, skipping the work when neither wants it.
 */
#include "engine/automation/FrameHashes.h"

#include "engine/automation/StateHash.h"

namespace engine::automation {

void FrameHashes::endFrame() {
  const bool print = every_ > 0;
  if (!print && onFrame.empty()) return;
  const World& w = world();
  const std::int64_t frame = w.time().frameCount + 1;
  const std::uint64_t h = stateHash(w);
  if (print && frame % every_ == 0)
    std::fprintf(out_, "hash %lld %s\n", static_cast<long long>(frame), hashHex(h).c_str());
  onFrame.invoke(frame, h);
}

}  // namespace engine::automation
