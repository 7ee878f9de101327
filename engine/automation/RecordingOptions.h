#pragma once
// The command line's options for recordings and state hashes:
//   --record FILE    writes what the player does (with --script: what the scenario does) to FILE,
//                    a new file or an earlier recording
//   --replay FILE    plays FILE back, headless or in the window; needs no scenario and no store
//   --hash-every N   prints "hash FRAME HEX" of the game state after every N-th frame
//
//   RecordingOptions rec;
//   if (int t = takeRecordingOption(argc, argv, i, rec, why); t != 0) { if (t < 0) fail(why); continue; }
#include <string>
#include <vector>

namespace engine::automation {

struct RecordingOptions {
  std::string record;
  std::string replay;
  long long hashEvery = 0;
};

// The options' lines for --help.
extern const char* const kRecordingUsage;

// When argv[i] is one of the options above, takes it and its value (i moves past the value)
// and returns 1; -1 with why when its value is missing or wrong; 0 when it is not one of them.
int takeRecordingOption(int argc, char** argv, int& i, RecordingOptions& o, std::string& why);

// What cannot go with them: a replay brings its own scenario, store, seed and frame time, and
// is no recording itself. False with why.
bool checkRecordingOptions(const RecordingOptions& o, bool script, bool store, bool seed, bool dt, std::string& why);

// Whether --record may write its file: a new one in a writable folder, or an earlier
// recording (a plain file that begins as one does). Never one of keep (the store and its side
// files, the scenario being played), under any name: an existing file is compared by its
// device and inode, so that a link to it or a second spelling of its path is caught, and a
// new one by the place it would be made in. Anything else (a text, a program, a device, a
// link to nothing) is refused. False with why; checked before anything runs and again just
// before the recording is written (the store may have been made at its place meanwhile).
bool checkRecordTarget(const std::string& record, const std::vector<std::string>& keep, std::string& why);

}  // namespace engine::automation
