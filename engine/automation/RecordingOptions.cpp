/*
 * Turns the command line's recording and hash options into a RecordingOptions, then checks the set
 * as a whole. takeRecordingOption is called at each argument and fills one field per match; a
 * repeated option overwrites the earlier value. checkRecordingOptions belongs after the last
 * argument, since a clash can depend on an option that comes later.
 */
#include "engine/automation/RecordingOptions.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace engine::automation {

const char* const kRecordingUsage =
    "  --record FILE                    writes what the player does (input with its frame, seed, frame time,\n"
    "                                   starting store) to FILE; with --script, what the scenario does\n"
    "  --replay FILE                    plays a recording back to exactly the same result, headless or in the\n"
    "                                   window; every frame's state is checked against the recording\n"
    "  --hash-every N                   prints \"hash FRAME HEX\" of the game state every N frames\n";

int takeRecordingOption(int argc, char** argv, int& i, RecordingOptions& o, std::string& why) {
  const std::string a = argv[i];
  if (a != "--record" && a != "--replay" && a != "--hash-every") return 0;
  // i stays put when the value is missing; otherwise it moves onto the value, so the caller's own
  // loop step goes past both.
  if (i + 1 >= argc) {
    why = a == "--hash-every" ? "--hash-every needs a number of frames" : a + " needs a file";
    return -1;
  }
  const std::string v = argv[++i];
  if (a == "--hash-every") {
    // strtoll sets errno on overflow but does not clear it on success, so it is zeroed first. *end
    // catches trailing text: "10x" stops at the x and is refused.
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(v.c_str(), &end, 10);
    if (v.empty() || *end || errno || n < 1 || n > 1'000'000'000) {
      why = "--hash-every needs a whole number of frames from 1 to 1000000000, got '" + v + "'";
      return -1;
    }
    o.hashEvery = n;
  } else if (v.empty()) {
    why = a + " needs a file";
    return -1;
  } else {
    (a == "--record" ? o.record : o.replay) = v;
  }
  return 1;
}

bool checkRecordingOptions(const RecordingOptions& o, bool script, bool store, bool seed, bool dt, std::string& why) {
  if (!o.replay.empty()) {
    // Just the first clash is named. This comes before the open below, so a refused replay with
    // --record creates no file.
    const char* clash = !o.record.empty() ? "--record"
                        : script          ? "--script"
                        : store           ? "--store"
                        : seed            ? "--seed"
                        : dt              ? "--dt"
                                          : nullptr;
    if (clash) {
      why = std::string("--replay plays the recording's own session, store, seed and frame time: ") + clash +
            " cannot go with it";
      return false;
    }
  }
  if (!o.record.empty()) {
    // Appending opens without wiping an earlier recording before this one is written.
    std::FILE* f = std::fopen(o.record.c_str(), "ab");
    if (!f) {
      why = "--record cannot write '" + o.record + "'";
      return false;
    }
    std::fclose(f);
  }
  return true;
}

}  // namespace engine::automation
