#pragma once
// A recording of a session: what the player did, each thing with the frame it happened
// before, and what the game needs to start exactly as it did (the random seed, the frame
// time, the local clock, the screen's size and the starting store). The recorder
// (Recorder.h) makes one from a session in the window or from a scenario; a replay
// (Replay.h) plays it back to the same state, frame by frame: the state hash after every
// frame is in the recording, so the first frame that differs is named.
//
//   Recording r;
//   std::string why;
//   if (!loadRecording("ride.kreplay", r, why)) { std::cerr << why; return 2; }
//
// The file is text, one item a line; numbers that are not whole are C hex floats, which read
// back to the same bits:
//
//   kestrel-replay 1                       magic and format version
//   game 1.0.0 3f2a9c1d0b7e                the game's version and build id
//   seed 1234                              the random seed
//   dt 0x1.1111111111111p-6                the frame time (frames of another length are events)
//   clock "2025-06-01 12:00:00"            the local date and time when it began
//   screen 1280 720                        the screen's size in pixels
//   store int Coins 500                    the starting store, one key a line, sorted
//   store string PlayerNameString "Ann"
//   event 0 load 0                         before frame 0 runs: the first scene is asked for
//   event 95 key down up                   ... (Recorder.h lists the events)
//   hashes 1 0a1b... 77c2... ...           the state hash after frames 1, 2, ..., 32 a line
//   end 3600 5e0d...                       frames run, the state hash once the session ended
//   checksum 9c41...                       of every byte before this line
//
// A file that is not a recording, one of another format, one that fails its checksum (damaged
// or cut short), one made by another version or build of the game, one larger than
// kMaxRecordingBytes and one with an event that no replay may hold (RecordedEvents.h) are
// refused, each with its own message. The checksum finds damage, nothing more: it is no key,
// and anyone who edits a file can make it add up again. What keeps a replay to what a player
// can do is the list of what a replay may hold, which the reader and the replay both check.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace engine::automation {

inline constexpr const char* kRecordingMagic = "kestrel-replay";
inline constexpr int kRecordingFormat = 1;
// The largest recording read: a session writes a few kilobytes a second (17 bytes of state hash
// a frame, and the pointer's movement while it moves), so this holds hours of play.
inline constexpr std::size_t kMaxRecordingBytes = 64u << 20;

// One thing that happened before a frame: its words as the file writes them ("key" "down" "up").
struct RecordedEvent {
  std::int64_t frame = 0;
  std::vector<std::string> words;
};

struct Recording {
  std::string version;  // the game that made it (engine/core/BuildInfo.h)
  std::string build;
  std::uint64_t seed = 0;
  double dt = 1.0 / 60.0;
  std::string clock;  // "YYYY-MM-DD HH:MM:SS"
  int screenWidth = 1280;
  int screenHeight = 720;
  std::vector<StoreEntry> store;
  std::vector<RecordedEvent> events;  // in the order they happened
  std::vector<std::uint64_t> hashes;  // after frame 1, 2, ...: one per frame run
  std::uint64_t endHash = 0;          // once the session ended (after the events that follow the last frame)

  std::int64_t frames() const { return static_cast<std::int64_t>(hashes.size()); }
};

// The file's text, checksum included.
std::string recordingText(const Recording& r);
// Reads a recording made by this build of the game; false with a message (naming `source`)
// when the text is not one, is damaged, or comes from another version or build.
bool parseRecording(const std::string& text, const std::string& source, Recording& out, std::string& why);

bool saveRecording(const std::string& path, const Recording& r, std::string& why);
bool loadRecording(const std::string& path, Recording& out, std::string& why);

// Hex float text of a number, and back (false when the text is not a finite number).
std::string exactText(double v);
bool parseExact(const std::string& s, double& out);

}  // namespace engine::automation
