#pragma once
// Plays a recording (Recording.h) back: the same start, then the same input, control presses
// and commands before the same frames, so the game runs exactly as it ran when recorded. After
// every frame the state hash is checked against the recording's, and the first frame that
// differs ends the replay and is named.
//
//   Recording r;                                   // loadRecording(...)
//   prepareReplay(world, r);                       // a fresh world: nothing has run in it yet
//   int rc = playRecording(world, r, {}, std::cerr);
//
// A replay needs no scenario file and no store of the player's: it starts from the store the
// recording began with, in the world's (in-memory) store. It plays only what a replay may hold
// (RecordedEvents.h: what a player does, and a few commands), each number within its range:
// a recording that holds anything else, or loads a scene this game does not have, is refused
// whole before its first frame, whatever its checksum says (anyone can seal a file again).
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/automation/Recording.h"

namespace engine {
class World;
}

namespace engine::automation {

struct ReplayOptions {
  std::string name = "replay";  // names the recording in messages
  // Asked before every frame; false stops the replay there (the watcher closed the window).
  std::function<bool()> watching;
  // Frames at the pace they were recorded at (a watcher in the window), not as fast as they run.
  bool realTime = false;
};

// Starts the world as the recording began: the random seed, the local clock, the frame time,
// the screen's size and the store's contents. False (with why), and the world as it was, when
// the recording's start cannot be read or it holds what no replay may.
bool prepareReplay(World& world, const Recording& r, std::string& why);

// 0: every frame matched the recording (or the watcher stopped it early; said on err);
// 1: a frame differs, or the game no longer holds a control the recording presses (err says
// which frame and how); 2: the recording holds what no replay may (refused before its first
// frame, as prepareReplay refuses it).
int playRecording(World& world, const Recording& r, const ReplayOptions& opts, std::ostream& err);

}  // namespace engine::automation
