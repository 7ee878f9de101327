#pragma once
// The interface's click: on an object with a sound source, every press of a button or a
// toggle in the scene (by the pointer, the gamepad, a key or a scenario's `click`) plays
// `clip` once on that source. A press whose own bindings already started that clip on the
// source this frame (a control bound to the sound player's click) is not clicked twice.
#include "engine/audio/Audio.h"
#include "engine/core/Object.h"

namespace engine {

class ClickSound : public Component {
 public:
  const AudioClip* clip = nullptr;

  // Buttons and toggles call it once their press has run.
  static void controlPressed();
};

}  // namespace engine
