#pragma once
// The ride's result heard: on an object with a sound source that plays through the listener's
// pause (the result screens pause all other sound), the level-complete clip when the ride is
// passed and the fail clip when it is failed (the game-wide level events). A result raised
// again while its jingle still plays (a pass volume touched twice) is not played twice.
#include "engine/audio/Audio.h"
#include "engine/core/Object.h"

namespace game {

class ResultJingle : public engine::Component {
 public:
  const engine::AudioClip* passed = nullptr;
  const engine::AudioClip* failed = nullptr;

  void onEnable() override;
  void onDisable() override;
  void Passed();
  void Failed();
  bool isPlaying() const;  // a jingle is being heard

 private:
  void play(const engine::AudioClip* clip);
};

}  // namespace game
