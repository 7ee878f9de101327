// Fuzzes the replay reader: any bytes as a recording, read as the game reads a replay file,
// and what it accepts played back in a fresh world.
//
// A recording closes with a checksum and names the build that made it, so nearly every changed
// byte would only ever reach those two refusals. Each input is therefore read twice: as it
// is (the magic, format and checksum checks), and sealed the way this build would write it
// (the "game" line names this build, the checksum line is made again), which lets every
// change reach the line reader. What the reader accepts must:
// - hold only what a replay may (RecordedEvents.h): no command but those a replay runs, however
//   the input was sealed;
// - write back (recordingText) to a text it reads again to the same recording;
// - play back in a fresh world without crashing, overflowing or reading out of bounds: the
//   start (seed, clock, frame time, screen, store) and every event, each in turn before the
//   first frame (the state hashes of a made-up recording differ from the first frame on, so
//   events of later frames would never be reached otherwise);
// - when the replay refuses it (exit 2), do so before its first frame runs.
// A refusal must say why. The seeds are recordings the game made, and some with lines sealed
// in that no replay may hold (set, call, screenshots, numbers past their ranges).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "engine/automation/RecordedEvents.h"
#include "engine/automation/Recording.h"
#include "engine/automation/Replay.h"
#include "engine/automation/StateHash.h"
#include "engine/core/BuildInfo.h"
#include "engine/core/World.h"

namespace {

using engine::automation::Recording;

// The input with its "game" lines naming this build and a checksum line of its own.
std::string sealed(const std::string& text) {
  std::string body = text;
  if (std::size_t c = body.rfind("\nchecksum "); c != std::string::npos) body.resize(c + 1);
  std::string out;
  std::size_t at = 0;
  while (at < body.size()) {
    std::size_t end = body.find('\n', at);
    std::string line = body.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (line.rfind("game ", 0) == 0) line = std::string("game ") + engine::build::version() + " " + engine::build::id();
    out += line;
    if (end == std::string::npos) break;
    out += '\n';
    at = end + 1;
  }
  if (!out.empty() && out.back() != '\n') out += '\n';
  engine::automation::Hasher h;
  h.bytes(out.data(), out.size());
  return out + "checksum " + engine::automation::hashHex(h.value()) + "\n";
}

bool same(const Recording& a, const Recording& b) {
  if (a.version != b.version || a.build != b.build || a.seed != b.seed || a.clock != b.clock ||
      a.screenWidth != b.screenWidth || a.screenHeight != b.screenHeight || a.hashes != b.hashes ||
      a.endHash != b.endHash || a.store.size() != b.store.size() || a.events.size() != b.events.size())
    return false;
  if (std::memcmp(&a.dt, &b.dt, sizeof a.dt) != 0) return false;
  for (std::size_t i = 0; i < a.store.size(); ++i) {
    const auto &x = a.store[i], &y = b.store[i];
    if (x.key != y.key || x.isString != y.isString || x.ival != y.ival || x.sval != y.sval) return false;
  }
  for (std::size_t i = 0; i < a.events.size(); ++i)
    if (a.events[i].frame != b.events[i].frame || a.events[i].words != b.events[i].words) return false;
  return true;
}

void read(const std::string& text) {
  Recording r;
  std::string why;
  if (!engine::automation::parseRecording(text, "input", r, why)) {
    if (why.empty()) std::abort();  // a refusal always says why
    return;
  }
  for (const auto& e : r.events)
    if (e.words.empty() || (e.words[0] == "command" && !engine::automation::recordedAsCommand(e.words.at(1))))
      std::abort();  // the reader let through what no replay may hold
  Recording again;
  std::string why2;
  if (!engine::automation::parseRecording(engine::automation::recordingText(r), "written", again, why2) ||
      !same(r, again))
    std::abort();  // what the reader accepts writes back to the same recording

  // Played back: every event before the first frame, in the recording's order.
  for (auto& e : r.events) e.frame = 0;
  if (r.hashes.size() > 4) r.hashes.resize(4);
  engine::World world;
  std::string start;
  if (!engine::automation::prepareReplay(world, r, start)) {
    if (start.empty()) std::abort();
    return;
  }
  std::ostringstream err;
  const int rc = engine::automation::playRecording(world, r, {}, err);
  if (rc < 0 || rc > 2) std::abort();
  if (rc == 2 && world.time().frameCount != 0) std::abort();  // refused, but after frames ran
  if (rc != 0 && err.str().empty()) std::abort();             // a replay that stops says why
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  read(text);
  read(sealed(text));
  return 0;
}
