#pragma once
// The game's sounds, made in code: every clip the scenes name is synthesised here from its
// name and length, the same samples on every run and machine (no recordings, nothing to
// license). The table in SoundBank.cpp lists each clip name with its recipe:
//
//   client::sound::Pcm pcm = client::sound::synthesize("countdown_go", 0.8);
//
//   interface   "ui_click", "button_click", "garage_zoom", "objective_achieved"
//   voice       "countdown_three", "countdown_two", "countdown_one", "countdown_go"
//               (a small formant voice, client/VoiceSynth.cpp)
//   results     "level_complete" (a rising fanfare), "level_failed" (a falling one)
//   the cars    "engine_note" (a loop of whole cycles, its pitch set by the source),
//               "tyre_squeal" (a loop), "nitrous_burst", "car_hit", "pickup", "explosion"
//   hazards     "truck_crash", "civilian_hit"
//   music       "menu_track_N", "gameplay_track_N": whole bars of a generated tune that
//               fill the clip's length exactly and loop without a seam (client/MusicSynth.cpp)
//
// A name the table does not know gets a soft tone of the clip's length, so a new clip is
// heard (and noticed) before its recipe is written.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace client::sound {

// Mono samples in -1..1.
struct Pcm {
  int rate = 44100;
  std::vector<float> samples;
  double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
};

Pcm synthesize(std::string_view clipName, double seconds);
bool hasRecipe(std::string_view clipName);

// The recipes that live in files of their own.
Pcm voice(std::string_view word, double seconds);  // "three", "two", "one", "go"
Pcm music(int seed, bool menu, double seconds);    // a whole tune

// A tune made a slice at a time, for a program with no thread to make it on (the browser
// build): each step() plays some of the tune's notes, and the samples are the same as
// music()'s. A clip that is not a tune has none (sliced() gives nothing).
class MusicMaker {
 public:
  MusicMaker(int seed, bool menu, double seconds);
  ~MusicMaker();
  MusicMaker(const MusicMaker&) = delete;
  MusicMaker& operator=(const MusicMaker&) = delete;
  // Plays notes until about `samples` samples have been made; true once the tune is whole.
  bool step(std::size_t samples);
  Pcm take();  // the tune, once step() said it is whole

 private:
  struct State;
  std::unique_ptr<State> state_;
};
std::unique_ptr<MusicMaker> sliced(std::string_view clipName, double seconds);

}  // namespace client::sound
