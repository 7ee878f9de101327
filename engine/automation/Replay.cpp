/*
 * Puts a world into the state a recording began in, then drives it with the recorded events and
 * compares state hashes as it goes. One forward index walks the event list: the events stamped f
 * are applied, the world steps once, and the hash reported during that step is held against the
 * recorded one. prepareReplay has to come first, as playRecording sets neither seed, clock, screen
 * size nor store at its start.
 */
#include "engine/automation/Replay.h"

#include <chrono>
#include <ostream>
#include <thread>

#include "engine/automation/Arguments.h"
#include "engine/automation/Commands.h"
#include "engine/automation/FrameHashes.h"
#include "engine/automation/RecordedEvents.h"
#include "engine/automation/StateHash.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/services/AppRequests.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiPointer.h"

namespace engine::automation {
namespace {

constexpr const char* kHashKey = "replay";

// Every event is one a replay may hold (RecordedEvents.h) and names a scene this game has:
// checked before anything of the recording runs.
bool checkEvents(const World& world, const Recording& r, std::string& why) {
  for (const RecordedEvent& e : r.events) {
    std::string what;
    bool ok = replayable(e.words, what);
    long long index = 0;
    // The words are indexed only after replayable has accepted them. The scene is looked up here
    // because replayable is given the words alone and not the world.
    if (ok && e.words[0] == "load" && parseInt(e.words[1], index) && !world.scenes().find(static_cast<int>(index))) {
      what = "a load of scene " + e.words[1] + ", which this game does not have";
      ok = false;
    }
    // An event's frame counts the frames already run, while messages count from 1: one stamped 94
    // is reported as before frame 95.
    if (!ok) return why = "it is refused: before frame " + std::to_string(e.frame + 1) + " it holds " + what, false;
  }
  return true;
}

}  // namespace

bool prepareReplay(World& world, const Recording& r, std::string& why) {
  LocalDateTime start;
  if (!LocalDateTime::parse(r.clock, start))
    return why = "the recording's clock '" + r.clock + "' is unreadable", false;
  if (!checkEvents(world, r, why)) return false;
  // Whatever can refuse the recording belongs above this line; from here on the world is being
  // changed and nothing puts it back.
  random::seed(r.seed);
  clock::set(start);
  world.setFrameDelta(r.dt);
  screen::setSize(r.screenWidth, r.screenHeight);
  KeyValueStore& store = world.store();
  // Keys the recording does not list must be gone, or the game would read leftovers that the
  // recorded session never had.
  for (const StoreEntry& e : store.entries()) store.deleteKey(e.key);
  for (const StoreEntry& e : r.store) {
    if (e.isString)
      store.setString(e.key, e.sval);
    else
      store.setInt(e.key, e.ival);
  }
  return true;
}

int playRecording(World& world, const Recording& r, const ReplayOptions& opts, std::ostream& err) {
  const std::string& name = opts.name;
  if (std::string why; !checkEvents(world, r, why)) {
    err << name << ": " << why << "\n";
    return 2;
  }
  std::size_t next = 0;
  double dt = r.dt;

  // The events that come before frame f, in the order they happened (each checked above). 0,
  // or the exit code.
  auto apply = [&](std::int64_t f) -> int {
    // Needs the events sorted by frame. The test is for equality, so with stamps 5, 3, 8 the index
    // would stop at 3 and the 8 would never be applied.
    for (; next < r.events.size() && r.events[next].frame == f; ++next) {
      const Words& w = r.events[next].words;
      const std::string& kind = w[0];
      InputFeed feed;
      long long a = 0, b = 0;
      if (inputFromWords(w, feed)) {
        // As the devices feed them: the gamepad moves through the controls, a close goes
        // through the app's requests (which end the app when nothing answers it).
        if (feed.kind == InputFeed::Kind::GamepadAxis || feed.kind == InputFeed::Kind::GamepadButton)
          UiNavigation::of(world);
        if (feed.kind == InputFeed::Kind::Close)
          app::requestClose(world);
        else
          world.input().feed(feed);
      } else if (w.size() == 2 && kind == "ui" && w[1] == "navigation") {
        // Tested before the general ui case, which would try to read the word as a control to
        // work.
        UiNavigation::of(world);
      } else if (kind == "ui") {
        UiAction action;
        std::string why;
        if (!uiFromWords(world, w, action, why)) {
          err << name << ": before frame " << f + 1 << " the recording works a control the game does not have there ("
              << why << ")\n";
          return 1;
        }
        UiPointer::of(world).queue(std::move(action));
      } else if (kind == "dt") {
        // Holds for all later frames until another dt event; both the step and the real-time pace
        // use it.
        parseExact(w[1], dt);
      } else if (kind == "screen" && parseInt(w[1], a) && parseInt(w[2], b)) {
        screen::setSize(static_cast<int>(a), static_cast<int>(b));
      } else if (kind == "load" && parseInt(w[1], a)) {
        world.loadScene(static_cast<int>(a));
      } else if (const Command* c = kind == "command" ? findCommand(w[1]) : nullptr) {
        std::string message;
        // The words are "command", the name, then the arguments, which is why they start at 2
        // here. The exit code is dropped, so a command that failed while recording may fail again
        // without ending the replay.
        c->run(world, Args(w.begin() + 2, w.end()), message);  // its outcome was the recording's too
      } else {
        err << name << ": the recording holds an event this game does not know\n";  // checked above: never
        return 2;
      }
    }
    return 0;
  };

  // The hash is taken where the recorder took it: inside the frame, once the services are done.
  std::uint64_t h = 0;
  FrameHashes& hashes = world.system<FrameHashes>();
  hashes.onFrame.add(kHashKey, [&h](std::int64_t, std::uint64_t v) { h = v; });
  // Removes the callback on every way out, since it writes to h, which ends with this call.
  struct Unhook {
    FrameHashes& hashes;
    ~Unhook() { hashes.onFrame.remove(kHashKey); }
  } unhook{hashes};

  auto due = std::chrono::steady_clock::now();
  const std::int64_t frames = r.frames();
  for (std::int64_t f = 0; f < frames; ++f) {
    // Asked before the frame's events are applied. Stopping here skips the end hash too, and still
    // returns 0.
    if (opts.watching && !opts.watching()) {
      err << name << ": the window closed after " << f << " of " << frames << " frames\n";
      return 0;
    }
    if (int rc = apply(f)) return rc;
    world.step(dt);
    if (h != r.hashes[static_cast<std::size_t>(f)]) {
      err << name << ": frame " << f + 1 << " differs from the recording (state hash " << hashHex(h) << ", recorded "
          << hashHex(r.hashes[static_cast<std::size_t>(f)]) << ")\n";
      return 1;
    }
    if (opts.realTime) {
      // The deadline adds up instead of starting again from now, so a slow frame is made up for:
      // at 0.02 s a frame, one that takes 25 ms gets no sleep, and the next has 15 ms left until
      // its deadline at 40 ms.
      due += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(dt));
      std::this_thread::sleep_until(due);
    }
  }
  // Events stamped with the frame count follow the last frame: after 3600 frames, those stamped
  // 3600. No step comes after them, so the state is hashed directly instead of reusing h.
  if (int rc = apply(frames)) return rc;
  const std::uint64_t end = stateHash(world);
  if (end != r.endHash) {
    err << name << ": after its last frame the state differs from the recording (state hash " << hashHex(end)
        << ", recorded " << hashHex(r.endHash) << ")\n";
    return 1;
  }
  err << name << ": " << frames << " frames replayed, each the same as recorded\n";
  return 0;
}

}  // namespace engine::automation
