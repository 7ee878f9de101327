#pragma once
// Records a session (a player in the window, or a scenario) into a recording (Recording.h)
// that a replay plays back to exactly the same state:
//
//   auto& rec = world.system<engine::automation::Recorder>();
//   rec.begin(world, seed);                      // before the world's first frame
//   opts.beforeCommand = [&](const auto& args) { rec.scenarioCommand(args); };
//   ... the scenario runs, or the window plays (rec.sceneRequested(0) first) ...
//   rec.finish("ride.kreplay", why);             // before the world goes
//
// What it keeps, each with the frame it comes before: everything fed to the input model
// (keys, pointer movement and buttons; not the developers' screenshot key, which only writes
// a file), the controls pressed and the typing done through the
// interface pointer (engine/ui/UiPointer.h; by the place of the control in the scene, not by
// where the pointer was, so a replay does not depend on the layout or the screen) and what it
// holds (the pedals), the gamepad, the window's focus and close requests, a frame
// time other than the last one (the window's frames follow the display), a new screen size,
// plain scene loads asked for from outside the frames, and the scenario commands that change
// the game and that a replay runs (click, store-*, ads, clock-*, autopilot: RecordedEvents.h;
// the input commands are kept through the input model, and expectations, waits and screenshots
// change nothing), and whether the gamepad moves through the controls (the window has it do so).
// Input fed between frames (the window reads its events just before it steps the world)
// comes before the next frame.
// A scenario line that no replay could play (`call`, `set`, `activate`, `contact`) spoils the
// recording: finish then writes nothing and says which line it was, and recordableScenario
// finds such a line before anything runs.
//
// Beginning also fixes what would otherwise differ between runs: the random seed (given; the
// random source is seeded with it),
// the local clock (set to its reading at the start, from then on it runs with the frames),
// the frame time, the screen's size and the store's contents, all written in the recording.
// The state hash after every frame goes in too, so a replay names the first frame that
// differs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/automation/Recording.h"
#include "engine/automation/Scenario.h"
#include "engine/core/World.h"

namespace engine::automation {

class Recorder : public System {
 public:
  ~Recorder() override;
  // Its frame hooks bracket the frame: what the services tell between its beginFrame and its
  // endFrame (the pointer's holds at the start of a frame) belongs to this frame, what comes
  // after its endFrame (the window reads its events before the next step) to the next one.
  int order() const override { return (1 << 30) - 3; }
  void beginFrame() override;
  void endFrame() override { tail_ = true; }

  void begin(World& world, std::uint64_t seed);
  bool recording() const { return state_ != nullptr; }
  // A scenario line, before it runs (its words, the command first).
  void scenarioCommand(const std::vector<std::string>& args);
  // A plain scene load asked for outside the frames by something that is not a scenario
  // command (the window loads the first scene before its first frame).
  void sceneRequested(int buildIndex);
  // Stops recording, takes the final state hash and writes the file; false with why (and no
  // file written) when it cannot, or a scenario line could not be recorded.
  bool finish(const std::string& path, std::string& why);

  // What has been recorded so far (complete once finished).
  const Recording& result() const { return rec_; }

 private:
  struct State {
    World* world = nullptr;
    bool on = true;
  };
  void add(std::vector<std::string> words);
  void detach();

  std::shared_ptr<State> state_;
  Recording rec_;
  std::string unrecordable_;  // why the first scenario line that could not be recorded could not
  double dt_ = 0;
  int screenW_ = 0, screenH_ = 0;
  bool tail_ = false;  // the frame's own part is over (or no frame has begun)
};

// Whether every line of a parsed scenario can go into a recording; false with why, naming the
// first that cannot ("FILE:LINE: 'call' cannot go into a recording ..."). A file that does not
// parse is the runner's to refuse: true.
bool recordableScenario(const ParseResult& parsed, const std::string& fileName, std::string& why);

}  // namespace engine::automation
