// The parts a replay stands on: the recording's file form, the state hash, the places of
// controls in a scene, and a session recorded and played back in a small world of its own.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/automation/FrameHashes.h"
#include "engine/automation/ObjectPath.h"
#include "engine/automation/RecordedEvents.h"
#include "engine/automation/Recorder.h"
#include "engine/automation/Recording.h"
#include "engine/automation/Replay.h"
#include "engine/automation/StateHash.h"
#include "engine/core/BuildInfo.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiPointer.h"
#include "support/TempDir.h"

using namespace engine;
using namespace engine::automation;

namespace {

// A recording made of awkward values, shared by the two file tests: the largest 64-bit seed, the
// smallest int, quotes, a backslash, a line break, an empty string, a key with a space and
// non-ASCII text. It must stay valid as it stands, since the refusal test spoils one thing at a
// time in its text.
Recording sample() {
  Recording r;
  r.version = build::version();
  r.build = build::id();
  r.seed = 18446744073709551615ull;
  r.dt = 1.0 / 60.0;
  r.clock = "2025-06-02 12:00:00";
  r.screenWidth = 1920;
  r.screenHeight = 1080;
  // The smallest int is written as a subtraction because 2147483648 doesn't fit an int, so the
  // plain negative literal would have a wider type.
  r.store = {{"Coins", false, -2147483647 - 1, ""},
             {"PlayerNameString", true, 0, "Ann \"the #1\" \\ O'Brien\nsecond line"},
             {"empty", true, 0, ""},
             {"with space", false, 7, ""}};
  // Events are kept in frame order, and several may share a frame, as the two at 3 do. The last,
  // at 9, lies well within the 70 frames.
  r.events = {{0, {"load", "1"}},
              {3, {"pointer", "move", exactText(640.25), exactText(0.1)}},
              {3, {"ui", "type", "5:Canvas/0:Name%2FField", "2", "é #x \""}},
              {9, {"command", "set", "MyMenuScript.NameField.text", ""}}};
  // The product wraps modulo 2^64, which is well defined for unsigned values. The factor is odd,
  // so the 70 hashes all differ and a swapped or lost one would show.
  for (int i = 0; i < 70; ++i) r.hashes.push_back(0x0123456789abcdefull * static_cast<unsigned>(i + 1));
  r.endHash = 42;
  return r;
}

TEST(RecordingFile, ReadsBackWhatItWrote) {
  const Recording r = sample();
  Recording back;
  std::string why;
  ASSERT_TRUE(parseRecording(recordingText(r), "sample", back, why)) << why;
  EXPECT_EQ(back.seed, r.seed);
  // Exact equality is meant: a frame time rounded in the text would make a replay step differently
  // from the recorded run.
  EXPECT_EQ(back.dt, r.dt) << "the frame time to the bit";
  EXPECT_EQ(back.clock, r.clock);
  EXPECT_EQ(back.screenWidth, 1920);
  EXPECT_EQ(back.screenHeight, 1080);
  EXPECT_EQ(back.store, r.store);
  ASSERT_EQ(back.events.size(), r.events.size());
  for (std::size_t i = 0; i < r.events.size(); ++i) {
    EXPECT_EQ(back.events[i].frame, r.events[i].frame);
    EXPECT_EQ(back.events[i].words, r.events[i].words);
  }
  double x = 0;
  // Coordinates travel as words, so exactText and parseExact must undo each other without loss.
  ASSERT_TRUE(parseExact(back.events[1].words[2], x));
  EXPECT_EQ(x, 640.25);
  EXPECT_EQ(back.hashes, r.hashes);
  EXPECT_EQ(back.endHash, 42u);
}

TEST(RecordingFile, RefusesWhatDoesNotAddUp) {
  const std::string good = recordingText(sample());
  // Text that passes the checksum but does not hold together: the checksum is made afresh.
  auto reseal = [](const std::string& text) {
    // The checksum covers everything before its own line. Text from cut has no such line: rfind
    // then gives npos, and substr keeps the whole text.
    std::string body = text.substr(0, text.rfind("checksum "));
    Hasher h;
    h.bytes(body.data(), body.size());
    return body + "checksum " + hashHex(h.value()) + "\n";
  };
  // Swaps the first match in the body and drops the checksum line. If the wanted text isn't there,
  // the body comes back unchanged, so the parse succeeds and the case fails instead of passing for
  // nothing.
  auto cut = [&good](const char* from, const char* to) {
    std::string t = good.substr(0, good.rfind("checksum "));
    const std::size_t at = t.find(from);
    return at == std::string::npos ? t : t.replace(at, std::string(from).size(), to);
  };
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  // The needles follow the text that sample() produces: events at 9, 70 hashes, and
  // 0x1.1111111111111p-6, which is 1/60 as a hexadecimal float. Changing the sample means changing
  // them too.
  const Case cases[] = {
      {"events out of order", reseal(cut("event 9 ", "event 1 ")), "events out of order"},
      {"an event past the end", reseal(cut("event 9 ", "event 999 ")), "an event comes after its last frame"},
      {"no end", reseal(cut("end 70 ", "fin 70 ")), "unknown line"},
      {"an unknown line", reseal(cut("seed ", "sowing ")), "unknown line 'sowing"},
      {"a bad frame time", reseal(cut("dt 0x1.1111111111111p-6", "dt -1")), "a bad frame time"},
      {"hashes that do not match the end", reseal(cut("end 70 ", "end 71 ")),
       "ends after 71 frames but holds the hashes of 70"},
      {"a checksum line of another kind", good.substr(0, good.rfind("checksum ")) + "checksum xyz\n",
       "its checksum line is unreadable"},
  };
  for (const Case& c : cases) {
    Recording out;
    std::string why;
    EXPECT_FALSE(parseRecording(c.text, "f", out, why)) << c.what;
    // Checking the reason as well as the refusal makes sure a case fails for its own fault and not
    // for an earlier one.
    EXPECT_NE(why.find(c.message), std::string::npos) << c.what << ": " << why;
  }
}

TEST(StateHash, FollowsTheStateAndNothingElse) {
  World w;
  auto& o = w.createObject("Ball");
  o.addComponent<SphereCollider>().radius = 0.5f;
  auto& rb = o.addComponent<RigidBody>();
  // Without gravity the ball rests, so what changes the hash is the case at hand.
  rb.setUseGravity(false);
  auto& other = w.createObject("Sign");
  w.step(0.02);
  const std::uint64_t h0 = stateHash(w);
  EXPECT_EQ(stateHash(w), h0) << "reading the state changes nothing";
  // 64 bits make 16 hexadecimal digits, so small values must be padded with zeros.
  EXPECT_EQ(hashHex(h0).size(), 16u);

  struct Case {
    const char* what;
    std::function<void()> change, undo;
  };
  // Every undo must restore the state exactly, since the next case starts from it and h0 is
  // compared again. The stored values are deleted rather than set to zero or empty, because the
  // keys weren't there at the start. The tiny amounts, 1e-6 and 1e-4, show that small drifts count
  // too.
  const Case cases[] = {
      {"a stored integer", [&] { w.store().setInt("Coins", 1); }, [&] { w.store().deleteKey("Coins"); }},
      {"a stored string", [&] { w.store().setString("Name", "x"); }, [&] { w.store().deleteKey("Name"); }},
      {"an object moved",
       [&] {
         other.transform().setLocalPosition({0, 0, 1e-6f});
       },
       [&] {
         other.transform().setLocalPosition({0, 0, 0});
       }},
      {"an object hidden", [&] { other.setActive(false); }, [&] { other.setActive(true); }},
      {"an object renamed", [&] { other.setName("Sign2"); }, [&] { other.setName("Sign"); }},
      {"a component disabled", [&] { rb.setEnabled(false); }, [&] { rb.setEnabled(true); }},
      {"a body's velocity",
       [&] {
         rb.setVelocity({0, 1e-4f, 0});
       },
       [&] {
         rb.setVelocity({0, 0, 0});
       }},
      {"the time scale", [&] { w.setTimeScale(0.5); }, [&] { w.setTimeScale(1); }},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_NE(stateHash(w), h0) << c.what;
    c.undo();
    EXPECT_EQ(stateHash(w), h0) << c.what << ", undone";
  }
  w.step(0.02);
  EXPECT_NE(stateHash(w), h0) << "a frame on: the time moved";
}

TEST(FrameHashes, PrintEveryNthFrameCountingFromOne) {
  World w;
  testing_support::TempDir dir;
  // Opened for writing and reading, so the printed lines can be read back through the same handle
  // after the rewind.
  std::FILE* f = std::fopen(dir.file("hashes").c_str(), "w+");
  ASSERT_NE(f, nullptr);
  std::vector<std::int64_t> told;
  auto& hashes = w.system<FrameHashes>();
  hashes.printEvery(3, f);
  // The listener hears of all seven frames, while printing every third gives lines for 3 and 6
  // alone.
  hashes.onFrame.add("t", [&told](std::int64_t frame, std::uint64_t) { told.push_back(frame); });
  for (int i = 0; i < 7; ++i) w.step(0.02);
  std::rewind(f);
  char buf[256] = {};
  std::string text;
  while (std::fgets(buf, sizeof buf, f)) text += buf;
  std::fclose(f);
  EXPECT_EQ(told, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7}));
  ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
  EXPECT_EQ(text.rfind("hash 3 ", 0), 0u) << text;
  EXPECT_NE(text.find("\nhash 6 "), std::string::npos) << text;
}

// A path step is the object's position among its siblings, a colon and its name, with a slash in
// the name written as %2F. The position tells twins apart, and the name catches a scene that has
// changed.
TEST(ObjectPath, FindsTheSameObjectAgainAndSaysWhereAWorldDiffers) {
  World w;
  auto& a = w.createObject("Canvas");
  w.createObject("Canvas");
  auto& panel = w.createObject("Panel/1", &a);
  auto& button = w.createObject("Play", &panel);
  w.createObject("Play", &panel);
  // The second "Play" differs from the first in its position alone: its last step is 1:Play, not
  // 0:Play.
  auto& second = *panel.children()[1];
  std::string why;
  EXPECT_EQ(objectPath(button), "0:Canvas/0:Panel%2F1/0:Play");
  EXPECT_EQ(findObjectByPath(w, objectPath(button), why), &button) << why;
  EXPECT_EQ(findObjectByPath(w, objectPath(second), why), &second) << "siblings of one name told apart";
  EXPECT_EQ(findObjectByPath(w, "0:Canvas/0:Panel%2F1/0:Quit", why), nullptr);
  // The message shows the names decoded, so the panel appears as Panel/1.
  EXPECT_EQ(why, "object 0 under 'Canvas/Panel/1' is 'Play', not 'Quit'");
  EXPECT_EQ(findObjectByPath(w, "5:Canvas", why), nullptr);
  EXPECT_EQ(why, "there is no object 5 among the root objects (looking for 'Canvas')");
  EXPECT_EQ(findObjectByPath(w, "Canvas", why), nullptr);
  EXPECT_EQ(why, "'Canvas' is not an object path");
}

// A little game of its own: a counter button the pointer presses, and a ball that the
// pressed button sets rolling, so that a press left out shows in the physics too.
struct Counter : Component {
  int presses = 0;
};

// Builds the same scene for the recording world and for both replay worlds. The order of creation
// matters: Canvas is the first root and Go its first child, which is what the recorded path
// 0:Canvas/0:Go names.
void buildScene(World& w) {
  auto& canvas = w.createObject("Canvas");
  auto& b = w.createObject("Go", &canvas).addComponent<Button>();
  auto& counter = canvas.addComponent<Counter>();
  auto& ball = w.createObject("Ball");
  ball.addComponent<SphereCollider>().radius = 0.5f;
  auto& rb = ball.addComponent<RigidBody>();
  rb.setUseGravity(false);
  // The body is held through a Ref and looked up at the time of the press, so the listener skips
  // the push if it gets null.
  b.onClickListeners.add("roll", [&counter, ref = Ref<RigidBody>(&rb)] {
    ++counter.presses;
    if (auto* body = ref.get()) body->addForce({0, 0, 1}, ForceMode::VelocityChange);
  });
}

// One world records a short session to a file, a second plays it back to matching frames, and a
// third plays a copy without the press and must be told where it departs.
TEST(RecordAndReplay, APressAndKeysPlayBackToTheSameFrames) {
  testing_support::TempDir dir;
  const std::string file = dir.file("s.kreplay");
  {
    World w;
    w.scenes().add("Only", buildScene);
    auto& rec = w.system<Recorder>();
    // Recording starts before the scene is requested, so the load belongs to the session. The 5 is
    // the seed, read back below.
    rec.begin(w, 5);
    rec.sceneRequested(0);
    w.loadScene(0);
    w.frames(3);
    w.input().keyDown(Key::Up);
    auto* go = w.find("Go")->getComponent<Button>();
    UiPointer::of(w).queue({UiAction::Kind::Press, Ref<Component>(go), {}});
    w.frames(2);
    w.input().keyUp(Key::Up);
    w.step(1.0 / 30);  // a frame of another length
    w.frames(2);
    EXPECT_EQ(w.find("Canvas")->getComponent<Counter>()->presses, 1);
    std::string why;
    ASSERT_TRUE(rec.finish(file, why)) << why;
    // 3 + 2 + 1 + 2 frames were run.
    EXPECT_EQ(rec.result().frames(), 8);
  }
  Recording r;
  std::string why;
  ASSERT_TRUE(loadRecording(file, r, why)) << why;
  EXPECT_EQ(r.seed, 5u);
  bool press = false, keyUp = false, longFrame = false;
  for (const auto& e : r.events) {
    // An event's frame is the number of frames already run when it came: the press followed 3, the
    // key release and the longer frame followed 3 + 2 = 5.
    press = press || (e.frame == 3 && e.words == Words{"ui", "press", "0:Canvas/0:Go", "0"});
    keyUp = keyUp || (e.frame == 5 && e.words == Words{"key", "up", "up"});
    longFrame = longFrame || (e.frame == 5 && e.words == Words{"dt", exactText(1.0 / 30)});
  }
  EXPECT_TRUE(press);
  EXPECT_TRUE(keyUp);
  EXPECT_TRUE(longFrame);

  World again;
  // The scene must be registered under this world too, before the replay is prepared and played.
  again.scenes().add("Only", buildScene);
  ASSERT_TRUE(prepareReplay(again, r, why)) << why;
  std::ostringstream err;
  // Zero means the frames matched the recording.
  EXPECT_EQ(playRecording(again, r, {}, err), 0) << err.str();
  EXPECT_EQ(again.find("Canvas")->getComponent<Counter>()->presses, 1);
  EXPECT_TRUE(again.input().getKey(Key::Up) == false);

  // Without the press, the ball stays put: the frame after it is named.
  Recording changed = r;
  // The key events and frame lengths stay, so the missing press is the sole difference.
  std::erase_if(changed.events, [](const RecordedEvent& e) { return e.words[0] == "ui"; });
  World third;
  third.scenes().add("Only", buildScene);
  ASSERT_TRUE(prepareReplay(third, changed, why));
  std::ostringstream err2;
  // A replay that runs but departs gives 1, unlike the 2 for a refused event. The press came after
  // three frames, so the fourth is the first to differ.
  EXPECT_EQ(playRecording(third, changed, {}, err2), 1);
  EXPECT_NE(err2.str().find("frame 4 differs from the recording"), std::string::npos) << err2.str();
  clock::useSystem();
}

// Events a damaged or made-up recording may hold, each refused before it changes anything:
// the replay stops with exit 2 and says why, and the store keeps what the start put in it. The
// first was found by the replay fuzzer (a store-int event with its value cut off read past its
// arguments: the replay ran recorded commands without the check a scenario line gets).
TEST(Replay, RefusesEventsNoRecordingHoldsBeforeTheyChangeAnything) {
  struct Case {
    const char* what;
    Words words;
    const char* message;
  };
  // The commands fail on missing or unreadable arguments, or because they only check, look or
  // wait. The numbers are readable doubles but out of range: 1e300 and -1e39 lie beyond a float,
  // whose limit is about 3.4e38.
  const Case cases[] = {
      {"a command cut short", {"command", "store-int", "Coins"}, "malformed command 'store-int'"},
      {"a command with no arguments", {"command", "click"}, "malformed command 'click'"},
      {"a command's bad argument", {"command", "store-int", "Coins", "12x"}, "malformed command 'store-int'"},
      {"an expectation", {"command", "expect-int", "Coins", "1"}, "'expect-int', which no recording holds"},
      {"a screenshot", {"command", "screenshot", "/tmp/replay-shot.png"}, "'screenshot', which no recording holds"},
      {"a wait", {"command", "wait", "1"}, "'wait', which no recording holds"},
      {"a frame time past a second", {"dt", exactText(1e300)}, "an event this game does not know"},
      {"a frame time of zero", {"dt", exactText(0)}, "an event this game does not know"},
      {"a pointer past the float range",
       {"pointer", "move", exactText(1e300), exactText(1)},
       "an event this game does not know"},
      {"a gamepad axis past the float range",
       {"gamepad", "axis", "0", exactText(-1e39)},
       "an event this game does not know"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Recording r;
    r.version = build::version();
    r.build = build::id();
    r.clock = "2025-06-02 12:00:00";
    r.store = {{"Coins", false, 5, ""}};
    // The second event is a valid store on the same frame. Had playback gone on past the refused
    // one, Coins would be 9 instead of 5.
    r.events = {{0, c.words}, {0, {"command", "store-int", "Coins", "9"}}};
    // One hash makes the recording one frame long. Its value doesn't matter, as the replay stops
    // before any frame has run.
    r.hashes = {0};
    World w;
    std::string why;
    ASSERT_TRUE(prepareReplay(w, r, why)) << why;
    std::ostringstream err;
    EXPECT_EQ(playRecording(w, r, {}, err), 2);
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    EXPECT_EQ(w.store().getInt("Coins", 0), 5) << "nothing after the refused event ran";
    EXPECT_EQ(w.time().frameCount, 0);
  }
  clock::useSystem();
}

// What the recorder writes as commands is what a replay runs: every scenario command that
// changes the game, none of those that only look, wait or go through the input model.
TEST(Replay, RunsTheCommandsTheRecorderWrites) {
  // These names must stay in step with the scenario commands: one that changes the game but isn't
  // recorded would make a replay drift.
  for (const char* name : {"call", "set", "click", "contact", "activate", "store-int", "store-string", "store-flush",
                           "clock-set", "clock-advance", "autopilot", "ads"})
    EXPECT_TRUE(recordedAsCommand(name)) << name;
  // Keys and loading have event kinds of their own, such as "key" and "load" above, so recording
  // them as commands too would apply them twice.
  for (const char* name : {"expect", "expect-int", "expect-log", "key-down", "pointer-at", "gamepad-button",
                           "window-close", "frames", "wait", "log-clear", "screenshot", "load"})
    EXPECT_FALSE(recordedAsCommand(name)) << name;
}

}  // namespace
