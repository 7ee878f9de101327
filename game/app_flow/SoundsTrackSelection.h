#pragma once
// Switches on one of four background tracks at random when its scene starts.
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"

namespace game {

class SoundsTrackSelection : public engine::Component {
 public:
  std::vector<engine::Ref<engine::AudioSource>> SoundTracks;  // each starts playing when enabled

  void start() override;
};

}  // namespace game
