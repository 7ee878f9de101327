/*
 * Gathers what the input model, the interface pointer and the frame hashes report into rec_, each
 * event with a frame number. begin notes the starting conditions and sets the listeners,
 * beginFrame adds changes of frame time and screen size, and finish takes the end hash, removes
 * the listeners and saves. The listeners hold state_ weakly and act only while it lives and is
 * switched on, so one that outlasts its recording adds nothing.
 */
#include "engine/automation/Recorder.h"

#include "engine/automation/FrameHashes.h"
#include "engine/automation/RecordedEvents.h"
#include "engine/automation/StateHash.h"
#include "engine/core/BuildInfo.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Screen.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiPointer.h"

namespace engine::automation {
namespace {

constexpr const char* kHashKey = "recorder";

}  // namespace

// Going with its world, the other services may be gone already: the listeners they hold see
// the state switched off and do nothing.
Recorder::~Recorder() {
  if (!state_) return;
  state_->on = false;
  state_->world->input().setFeedListener({});
}

// Does nothing when no recording runs, so begin can call it first. rec_ and unrecordable_ stay,
// since finish and result still read them.
void Recorder::detach() {
  if (!state_) return;
  state_->on = false;
  World& w = *state_->world;
  w.input().setFeedListener({});
  if (auto* hashes = w.findSystem<FrameHashes>()) hashes->onFrame.remove(kHashKey);
  if (auto* pointer = w.findSystem<UiPointer>()) pointer->setActionListener({});
  state_.reset();
}

void Recorder::begin(World& world, std::uint64_t seed) {
  detach();
  if (world.time().frameCount != 0)
    log::error("A recording begins before the first frame; this one misses what came before it");
  rec_ = Recording{};
  unrecordable_.clear();
  rec_.version = build::version();
  rec_.build = build::id();
  rec_.seed = seed;
  random::seed(seed);
  // dt_ is the last frame time written, so a first frame of this same length adds no dt event.
  rec_.dt = dt_ = world.frameDelta();
  // The clock runs on with the frames from here, in the recording and in its replay alike.
  const LocalDateTime now = clock::now();
  clock::set(now);
  rec_.clock = now.toString();
  rec_.screenWidth = screenW_ = screen::width();
  rec_.screenHeight = screenH_ = screen::height();
  rec_.store = world.store().entries();

  state_ = std::make_shared<State>();
  state_->world = &world;
  std::weak_ptr<State> weak = state_;
  world.input().setFeedListener([this, weak](const InputFeed& f) {
    if (auto s = weak.lock(); s && s->on) add(inputWords(f));
  });
  world.system<FrameHashes>().onFrame.add(kHashKey, [this, weak](std::int64_t, std::uint64_t h) {
    if (auto s = weak.lock(); s && s->on) rec_.hashes.push_back(h);
  });
  UiPointer::of(world).setActionListener([this, weak](const UiAction& a) {
    if (auto s = weak.lock(); s && s->on) add(uiWords(a));
  });
  tail_ = true;
  // Has to follow the creation of state_: add drops everything while there is none.
  if (world.findSystem<UiNavigation>()) add({"ui", "navigation"});
}

void Recorder::add(std::vector<std::string> words) {
  if (!state_ || words.empty()) return;
  const World& w = *state_->world;
  // Between steps frameCount already names the coming frame; inside a step, once endFrame has set
  // tail_, one has to be added. With frameCount 7, input between steps gets 7, an action inside
  // the frame 7, and one late in the same step 8.
  const std::int64_t frame = w.time().frameCount + (w.stepping() && tail_ ? 1 : 0);
  rec_.events.push_back({frame, std::move(words)});
}

void Recorder::scenarioCommand(const std::vector<std::string>& args) {
  if (!state_ || args.empty()) return;
  if (args[0] == "load") {
    // Only the request: the frames it then runs are the session's own.
    if (args.size() != 2) return;
    World& w = *state_->world;
    char* end = nullptr;
    const long index = std::strtol(args[1].c_str(), &end, 10);
    // A word that is a number throughout is a build index, anything else a name: "2" looks up
    // index 2, "2b" the scene called "2b". The empty word needs its own test, as strtol would also
    // stop at its end.
    const SceneDef* def =
        !args[1].empty() && !*end ? w.scenes().find(static_cast<int>(index)) : w.scenes().find(args[1]);
    if (def) sceneRequested(def->buildIndex);
    return;
  }
  if (std::string why; !recordable(args, why)) {
    // Only the first reason is kept. Recording goes on, and finish then refuses to save.
    if (unrecordable_.empty()) unrecordable_ = why;
    return;
  }
  if (!recordedAsCommand(args[0])) return;
  std::vector<std::string> words{"command"};
  words.insert(words.end(), args.begin(), args.end());
  add(std::move(words));
}

void Recorder::sceneRequested(int buildIndex) { add({"load", std::to_string(buildIndex)}); }

void Recorder::beginFrame() {
  tail_ = false;
  if (!state_) return;
  World& w = *state_->world;
  const double dt = w.time().unscaledDeltaTime;
  const std::int64_t frame = w.time().frameCount;
  // Compared exactly, because a replay needs the very same bits. These events take the plain frame
  // number, as they belong to the frame now starting.
  if (dt != dt_) {
    dt_ = dt;
    rec_.events.push_back({frame, {"dt", exactText(dt)}});
  }
  if (screen::width() != screenW_ || screen::height() != screenH_) {
    screenW_ = screen::width();
    screenH_ = screen::height();
    rec_.events.push_back({frame, {"screen", std::to_string(screenW_), std::to_string(screenH_)}});
  }
}

bool Recorder::finish(const std::string& path, std::string& why) {
  if (!state_) return why = "nothing was recorded", false;
  // The hash has to come before detach, which clears the state_ that leads to the world.
  rec_.endHash = stateHash(*state_->world);
  detach();
  if (!unrecordable_.empty()) return why = "nothing was recorded: " + unrecordable_, false;
  return saveRecording(path, rec_, why);
}

bool recordableScenario(const ParseResult& parsed, const std::string& fileName, std::string& why) {
  if (parsed.errorLine) return true;
  for (const ScenarioLine& l : parsed.lines)
    if (std::string what; !recordable(l.args, what))
      return why = fileName + ":" + std::to_string(l.number) + ": " + what + ": " + l.text, false;
  return true;
}

}  // namespace engine::automation
