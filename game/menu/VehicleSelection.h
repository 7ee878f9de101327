#pragma once
// A camera-glide chooser: the camera glides to the chosen car; the select control goes on to
// the next scene of the build, the previous control back to the one before.
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"

namespace game {

class VehicleSelection : public engine::Component {
 public:
  engine::Ref<engine::GameObject> cam;                // the camera
  std::vector<engine::Ref<engine::GameObject>> cars;  // where the cars stand
  float speed = 2.5f;                                 // glide rate
  int i = 0;                                          // the chosen car
  engine::Ref<engine::AudioSource> aud;
  const engine::AudioClip* clp = nullptr;

  void update() override;
  void Next() { ++i; }
  void Back() { --i; }
  void Select();
  void PreviousLevel();
};

}  // namespace game
