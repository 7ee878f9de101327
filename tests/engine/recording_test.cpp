// The parts a replay stands on: the recording's file form, the state hash, the places of
// controls in a scene, and a session recorded and played back in a small world of its own.
#include <gtest/gtest.h>

#include <filesystem>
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

// A recording with awkward values in each part. The refusal tests look for pieces of its text,
// such as "seed 18446744073709551615", "screen 1920 1080" and "end 70 ", so a value changed here
// must be changed in their cases too.
Recording sample() {
  Recording r;
  r.version = build::version();
  r.build = build::id();
  // The largest 64-bit number, 2^64 - 1. A reader that goes through a signed or floating type
  // loses it, and one more is the overflow tried in the strict-number test.
  r.seed = 18446744073709551615ull;
  r.dt = 1.0 / 60.0;
  r.clock = "2025-06-02 12:00:00";
  r.screenWidth = 1920;
  r.screenHeight = 1080;
  // The smallest 32-bit integer, written as a subtraction because 2147483648 does not fit an int
  // before its sign is applied. The strings after it hold quotes, a backslash and a line break,
  // which a form made of lines has to escape, and one of them is empty.
  r.store = {{"Coins", false, -2147483647 - 1, ""},
             {"PlayerNameString", true, 0, "Ann \"the #1\" \\ O'Brien\nsecond line"},
             {"empty", true, 0, ""},
             {"with space", false, 7, ""}};
  // Frames may repeat but not go back: 0, 3, 3, 9. The words bring an escaped slash, a letter
  // outside ASCII, a '#', a quote and an empty last word, each of which must come back as one word
  // of its own.
  r.events = {{0, {"load", "1"}},
              {3, {"pointer", "move", exactText(640.25), exactText(0.1)}},
              {3, {"ui", "type", "5:Canvas/0:Name%2FField", "2", "é #x \""}},
              {9, {"command", "store-string", "PlayerNameString", ""}}};
  // Seventy different hashes, so the end line reads 70 and the last event, at 9, lies well inside.
  // The largest product still fits 64 bits.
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
  EXPECT_EQ(back.dt, r.dt) << "the frame time to the bit";
  EXPECT_EQ(back.clock, r.clock);
  EXPECT_EQ(back.screenWidth, 1920);
  EXPECT_EQ(back.screenHeight, 1080);
  EXPECT_EQ(back.store, r.store);
  // An assertion and not an expectation, since the loop below indexes back.events by the size of
  // r.events.
  ASSERT_EQ(back.events.size(), r.events.size());
  for (std::size_t i = 0; i < r.events.size(); ++i) {
    EXPECT_EQ(back.events[i].frame, r.events[i].frame);
    EXPECT_EQ(back.events[i].words, r.events[i].words);
  }
  double x = 0;
  // Word 2 of the pointer event is its x. It went through exactText into the file and must come
  // out of parseExact as exactly 640.25.
  ASSERT_TRUE(parseExact(back.events[1].words[2], x));
  EXPECT_EQ(x, 640.25);
  EXPECT_EQ(back.hashes, r.hashes);
  EXPECT_EQ(back.endHash, 42u);
}

TEST(RecordingFile, RefusesWhatDoesNotAddUp) {
  const std::string good = recordingText(sample());
  // Text that passes the checksum but does not hold together: the checksum is made afresh.
  auto reseal = [](const std::string& text) {
    // The old checksum is cut off at its last mention. Text from cut() has lost it already; rfind
    // then gives npos and substr keeps the whole text, so both kinds of input work.
    std::string body = text.substr(0, text.rfind("checksum "));
    Hasher h;
    // The checksum covers every byte before its own line, line break included, so the hash is
    // taken over body before the new line is joined to it.
    h.bytes(body.data(), body.size());
    return body + "checksum " + hashHex(h.value()) + "\n";
  };
  // Swaps the first place where from stands and leaves the checksum off for reseal to add. When
  // from is not found the text stays good, the parser accepts it, and the case fails instead of
  // passing for nothing.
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
  // Each case breaks one rule. Turning event 9 into event 1 puts it after the events of frame 3;
  // 999 lies past the 70 frames; "end 71" disagrees with the 70 hashes held. The last case is not
  // resealed, because the checksum line itself is what it spoils.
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
    // The message is searched for, not compared whole, so a case cannot pass by being refused for
    // some other reason.
    EXPECT_NE(why.find(c.message), std::string::npos) << c.what << ": " << why;
  }
}

// A recording sealed again after an edit still reads only as what a replay may hold: anything
// else is refused with the line and its reason, whatever the checksum says.
TEST(RecordingFile, RefusesWhatNoReplayHoldsThoughItIsSealed) {
  // Adds one event to the sample and has recordingText seal it. Frame 9 equals the last frame
  // already there and lies before the end at 70, so order and range hold and the words alone can
  // be at fault.
  auto sealedWith = [](const Words& words) {
    Recording r = sample();
    r.events.push_back({9, words});
    return recordingText(r);  // a checksum that adds up
  };
  struct Case {
    const char* what;
    Words words;
    const char* message;
  };
  // Values stand just past a limit where there is one: 100001 for a pointer, 65537 for a screen,
  // 1000001 for a scene, button 3. Others would pass a looser number reader, such as "+1280" and "
  // 1280", which strtol-like functions accept.
  const Case cases[] = {
      {"a field set",
       {"command", "set", "TakingScreenShots.superSize", "2000000000"},
       "the command 'set', which no replay runs"},
      {"a link called", {"command", "call", "MyMenuScript.CallLink", "https://example.com/"}, "the command 'call'"},
      {"a screenshot", {"command", "screenshot", "shot.png"}, "the command 'screenshot'"},
      {"the screenshot key", {"key", "press", "keypad-enter"}, "the developers' screenshot key"},
      {"an object shown", {"command", "activate", "Camera"}, "the command 'activate'"},
      {"a contact", {"command", "contact", "Camera", "enter", "Player"}, "the command 'contact'"},
      {"an expectation", {"command", "expect-int", "Coins", "1"}, "the command 'expect-int'"},
      {"a command this game does not have", {"command", "warp", "9"}, "the command 'warp'"},
      {"a stored number past 32 bits",
       {"command", "store-int", "Coins", "99999999999"},
       "a malformed command 'store-int'"},
      {"an endless ad", {"command", "ads", "duration", "1e308"}, "a malformed command 'ads'"},
      {"a clock a million years on", {"command", "clock-advance", "8760000000"}, "a malformed command 'clock-advance'"},
      {"a command cut short", {"command", "store-int", "Coins"}, "a malformed command 'store-int'"},
      {"a pointer past its range", {"pointer", "move", exactText(100001), exactText(1)}, "past its range"},
      {"a pointer movement past the float range",
       {"pointer", "delta", exactText(1e300), exactText(1)},
       "past its range"},
      {"a gamepad axis past full", {"gamepad", "axis", "0", exactText(1.5)}, "past its range"},
      {"a pointer button that is none", {"pointer", "button", "3", "down"}, "past its range"},
      {"a frame time of zero", {"dt", exactText(0)}, "a frame time outside 0.0001 to 1 seconds"},
      {"a frame time shorter than the shortest", {"dt", exactText(5e-5)}, "a frame time outside"},
      {"a frame time past a second", {"dt", exactText(1e300)}, "a frame time outside"},
      {"a frame time with a sign", {"dt", "+0x1p-6"}, "a frame time outside"},
      {"a screen of no width", {"screen", "0", "720"}, "a screen size outside 1 to 65536"},
      {"a screen past the largest", {"screen", "65537", "720"}, "a screen size outside"},
      {"a screen size with a sign", {"screen", "+1280", "720"}, "a screen size outside"},
      {"a screen size with a space", {"screen", " 1280", "720"}, "a screen size outside"},
      {"a scene past every build index", {"load", "1000001"}, "a scene load without a build index"},
      {"an interface action of no kind", {"ui", "tickle", "0:Canvas", "0"}, "unknown interface action 'tickle'"},
      {"an interface action with a huge component",
       {"ui", "press", "0:Canvas", "99999999999"},
       "a bad component number"},
      {"an event of no kind", {"teleport", "1", "2"}, "an event this game does not know: teleport 1 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Recording out;
    std::string why;
    EXPECT_FALSE(parseRecording(sealedWith(c.words), "edited.kreplay", out, why));
    EXPECT_NE(why.find("edited.kreplay is refused: line 15 holds "), std::string::npos) << why;
    EXPECT_NE(why.find(c.message), std::string::npos) << why;
  }
  // The ends of each range are what a replay may hold.
  const Words edges[] = {{"pointer", "move", exactText(100000), exactText(-100000)},
                         {"gamepad", "axis", "5", exactText(-1)},
                         {"dt", exactText(1e-4)},
                         {"dt", exactText(1)},
                         {"screen", "1", "65536"},
                         {"load", "1000000"},
                         {"command", "store-int", "Coins", "-2147483648"},
                         {"command", "ads", "duration", "3600"},
                         {"command", "click", "PlayButton"},
                         {"key", "press", "escape"}};
  // The limits themselves are accepted, beside the refused values above: 100000 passes where
  // 100001 fails, and a frame time of 1e-4 passes where 5e-5 fails. This keeps a comparison from
  // turning strict unnoticed.
  for (const Words& w : edges) {
    Recording out;
    std::string why;
    EXPECT_TRUE(parseRecording(sealedWith(w), "edge.kreplay", out, why)) << w[0] << ": " << why;
  }
}

// The start's numbers are read as strictly as the events'.
TEST(RecordingFile, RefusesAStartWithASignedOrSpacedNumber) {
  const std::string good = recordingText(sample());
  // As cut and reseal together, but with no check that from is there: replace at npos throws
  // std::out_of_range, so a case whose text has gone stale fails loudly.
  auto sealedAfter = [&good](const std::string& from, const std::string& to) {
    std::string t = good.substr(0, good.rfind("checksum "));
    t.replace(t.find(from), from.size(), to);
    Hasher h;
    h.bytes(t.data(), t.size());
    return t + "checksum " + hashHex(h.value()) + "\n";
  };
  struct Case {
    const char* from;
    const char* to;
    const char* message;
  };
  // The quoted cases keep the space inside the word, so it reaches the number reader instead of
  // parting two words. 18446744073709551616 is one past the largest seed, and 0x1p-14 is about
  // 0.000061, below the shortest frame time of 0.0001.
  const Case cases[] = {
      {"seed 18446744073709551615", "seed +18446744073709551615", "a bad seed"},
      {"seed 18446744073709551615", "seed \" 18446744073709551615\"", "a bad seed"},
      {"seed 18446744073709551615", "seed 18446744073709551616", "a bad seed"},
      {"screen 1920 1080", "screen +1920 1080", "a bad screen size"},
      {"screen 1920 1080", "screen \" 1920\" 1080", "a bad screen size"},
      {"dt 0x1.1111111111111p-6", "dt \" 0x1.1111111111111p-6\"", "a bad frame time"},
      {"dt 0x1.1111111111111p-6", "dt 0x1p-14", "a bad frame time"},
      {"end 70 ", "end +70 ", "a bad end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    Recording out;
    std::string why;
    EXPECT_FALSE(parseRecording(sealedAfter(c.from, c.to), "f", out, why));
    EXPECT_NE(why.find(c.message), std::string::npos) << why;
  }
}

// Each case makes one change, expects another hash, undoes it and expects h0 again. Every undo
// must restore the state fully, or the cases after it would start from a different world and fail
// too.
TEST(StateHash, FollowsTheStateAndNothingElse) {
  World w;
  auto& o = w.createObject("Ball");
  o.addComponent<SphereCollider>().radius = 0.5f;
  auto& rb = o.addComponent<RigidBody>();
  // With gravity on, the step below would give the ball a speed, and the velocity case, which
  // undoes its change by setting zero, could not get back to h0.
  rb.setUseGravity(false);
  auto& other = w.createObject("Sign");
  w.step(0.02);
  const std::uint64_t h0 = stateHash(w);
  EXPECT_EQ(stateHash(w), h0) << "reading the state changes nothing";
  // Sixteen hex digits make up the full 64 bits, four bits to a digit.
  EXPECT_EQ(hashHex(h0).size(), 16u);

  struct Case {
    const char* what;
    // Both run while the test's locals are alive, so the lambdas may hold the world, the body and
    // the sign by reference.
    std::function<void()> change, undo;
  };
  const Case cases[] = {
      {"a stored integer", [&] { w.store().setInt("Coins", 1); }, [&] { w.store().deleteKey("Coins"); }},
      {"a stored string", [&] { w.store().setString("Name", "x"); }, [&] { w.store().deleteKey("Name"); }},
      {"an object moved",
       [&] {
         // A millionth of a unit is enough: the hash has to follow the exact position, not a
         // rounded one, as a replay may drift by that little at first.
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
  // Nothing in the scene moves here, so this difference comes from the passing of time alone, and
  // two equal scenes at different frames do not hash alike.
  EXPECT_NE(stateHash(w), h0) << "a frame on: the time moved";
}

// Seven frames with every third printed give lines for frames 3 and 6, the next being due at 9,
// while the listener hears of all seven. Counting from zero would print other frames.
TEST(FrameHashes, PrintEveryNthFrameCountingFromOne) {
  World w;
  testing_support::TempDir dir;
  // Opened for both writing and reading, so the test can read the lines back through the same
  // handle.
  std::FILE* f = std::fopen(dir.file("hashes").c_str(), "w+");
  ASSERT_NE(f, nullptr);
  std::vector<std::int64_t> told;
  auto& hashes = w.system<FrameHashes>();
  hashes.printEvery(3, f);
  hashes.onFrame.add("t", [&told](std::int64_t frame, std::uint64_t) { told.push_back(frame); });
  for (int i = 0; i < 7; ++i) w.step(0.02);
  // C requires a repositioning between writing to a stream and reading from it; this also flushes
  // what was printed and goes back to the first line.
  std::rewind(f);
  // A line longer than the buffer arrives in pieces, which the appending below joins again.
  char buf[256] = {};
  std::string text;
  while (std::fgets(buf, sizeof buf, f)) text += buf;
  // The hashes system was given this handle to print to, so the world takes no more steps once it
  // is closed.
  std::fclose(f);
  EXPECT_EQ(told, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7}));
  ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
  // Searching backwards from position 0 can match at the very start and nowhere else, so this
  // tests how the text begins. The line break in the next search likewise ties "hash 6" to the
  // start of a line.
  EXPECT_EQ(text.rfind("hash 3 ", 0), 0u) << text;
  EXPECT_NE(text.find("\nhash 6 "), std::string::npos) << text;
}

// A path holds one step for each level, an index among the siblings and the object's name, parted
// by slashes. A slash inside a name becomes %2F, so "Panel/1" stays one step. The index tells
// equal names apart, and the name shows when another object has taken that place.
TEST(ObjectPath, FindsTheSameObjectAgainAndSaysWhereAWorldDiffers) {
  World w;
  auto& a = w.createObject("Canvas");
  w.createObject("Canvas");
  auto& panel = w.createObject("Panel/1", &a);
  auto& button = w.createObject("Play", &panel);
  w.createObject("Play", &panel);
  // The second "Play" under the panel. Its name and its parent match those of button, so the index
  // is all that parts the two paths.
  auto& second = *panel.children()[1];
  std::string why;
  EXPECT_EQ(objectPath(button), "0:Canvas/0:Panel%2F1/0:Play");
  EXPECT_EQ(findObjectByPath(w, objectPath(button), why), &button) << why;
  EXPECT_EQ(findObjectByPath(w, objectPath(second), why), &second) << "siblings of one name told apart";
  // Index 0 exists but carries another name. The lookup gives up there and does not search the
  // siblings for "Quit", and its reason shows the names unescaped, so the panel reads 'Panel/1'.
  EXPECT_EQ(findObjectByPath(w, "0:Canvas/0:Panel%2F1/0:Quit", why), nullptr);
  EXPECT_EQ(why, "object 0 under 'Canvas/Panel/1' is 'Play', not 'Quit'");
  EXPECT_EQ(findObjectByPath(w, "5:Canvas", why), nullptr);
  EXPECT_EQ(why, "there is no object 5 among the root objects (looking for 'Canvas')");
  // Without an index before the colon the text is no path at all, even though an object of that
  // name exists.
  EXPECT_EQ(findObjectByPath(w, "Canvas", why), nullptr);
  EXPECT_EQ(why, "'Canvas' is not an object path");
}

// A little game of its own: a counter button the pointer presses, and a ball that the
// pressed button sets rolling, so that a press left out shows in the physics too.
struct Counter : Component {
  // Lets a test tell one press from none or from two, which the ball's movement alone would show
  // less plainly.
  int presses = 0;
};

// Builds the scene for the recording and for each replay. Both must create the same objects in the
// same order, since paths such as "0:Canvas/0:Go" count siblings and the state hashes are compared
// frame by frame.
void buildScene(World& w) {
  auto& canvas = w.createObject("Canvas");
  auto& b = w.createObject("Go", &canvas).addComponent<Button>();
  auto& counter = canvas.addComponent<Counter>();
  auto& ball = w.createObject("Ball");
  ball.addComponent<SphereCollider>().radius = 0.5f;
  auto& rb = ball.addComponent<RigidBody>();
  // The ball must rest until the button is pressed; then a missing press is the one thing that
  // makes its path differ.
  rb.setUseGravity(false);
  // The counter is held by plain reference because it sits on the canvas, the button's own parent.
  // The ball is an object apart, so its body is held by a Ref, which reads empty once the ball is
  // gone and the push is skipped.
  b.onClickListeners.add("roll", [&counter, ref = Ref<RigidBody>(&rb)] {
    ++counter.presses;
    if (auto* body = ref.get()) body->addForce({0, 0, 1}, ForceMode::VelocityChange);
  });
}

// The little game recording from its start, its scene loaded.
struct Recorded {
  World w;
  // Declared after w because it is taken from it: members are initialised in the order of their
  // declaration.
  Recorder& rec = w.system<Recorder>();
  Recorded() {
    w.scenes().add("Only", buildScene);
    // Recording begins before the scene is loaded, so the load falls inside it and a replay can
    // start from an empty world. The recorder is told of the request under build index 0, the same
    // index that loadScene gets. The seed of 5 is looked for in the file later.
    rec.begin(w, 5);
    rec.sceneRequested(0);
    w.loadScene(0);
  }
};

// Plays r back in w, a fresh world of the little game: the replay's exit code (-1 when its
// start is refused), and what it said.
int replayInLittleGame(World& w, const Recording& r, std::string& said) {
  // The scene has to be known first, since preparing a replay refuses a recording that loads a
  // scene the world does not have.
  w.scenes().add("Only", buildScene);
  // On a refusal said holds the reason. Otherwise it is overwritten below with what the replay
  // wrote to err, so a caller may print it in either case.
  if (!prepareReplay(w, r, said)) return -1;
  std::ostringstream err;
  const int rc = playRecording(w, r, {}, err);
  said = err.str();
  return rc;
}

// The session runs 3 + 2 + 1 + 2 = 8 frames. An event carries the number of frames finished before
// it: the key and the press come after three and are stored at 3, the release and the longer frame
// after five and are stored at 5.
TEST(RecordAndReplay, APressAndKeysPlayBackToTheSameFrames) {
  testing_support::TempDir dir;
  const std::string file = dir.file("s.kreplay");
  {
    Recorded session;
    World& w = session.w;
    auto& rec = session.rec;
    w.frames(3);
    w.input().keyDown(Key::Up);
    auto* go = w.find("Go")->getComponent<Button>();
    // The press names its button instead of a screen position, so the recording holds an object
    // path and a component number, and no layout is needed to find the target.
    UiPointer::of(w).queue({UiAction::Kind::Press, Ref<Component>(go), {}});
    w.frames(2);
    w.input().keyUp(Key::Up);
    // Its length differs from that of the frames around it, so the recording needs a "dt" event
    // here; without one the replay would step by the wrong time and its hashes would part.
    w.step(1.0 / 30);  // a frame of another length
    w.frames(2);
    EXPECT_EQ(w.find("Canvas")->getComponent<Counter>()->presses, 1);
    std::string why;
    ASSERT_TRUE(rec.finish(file, why)) << why;
    EXPECT_EQ(rec.result().frames(), 8);
  }
  Recording r;
  std::string why;
  ASSERT_TRUE(loadRecording(file, r, why)) << why;
  EXPECT_EQ(r.seed, 5u);
  bool press = false, keyUp = false, longFrame = false;
  // Looks for the three events wherever they stand, as the recording holds others too, and their
  // places in the list are not what is tested.
  for (const auto& e : r.events) {
    press = press || (e.frame == 3 && e.words == Words{"ui", "press", "0:Canvas/0:Go", "0"});
    keyUp = keyUp || (e.frame == 5 && e.words == Words{"key", "up", "up"});
    longFrame = longFrame || (e.frame == 5 && e.words == Words{"dt", exactText(1.0 / 30)});
  }
  EXPECT_TRUE(press);
  EXPECT_TRUE(keyUp);
  EXPECT_TRUE(longFrame);

  World again;
  // Exit code 0 means that every frame matched; the counter then shows that the press really
  // reached the button and was not merely read.
  EXPECT_EQ(replayInLittleGame(again, r, why), 0) << why;
  EXPECT_EQ(again.find("Canvas")->getComponent<Counter>()->presses, 1);
  EXPECT_TRUE(again.input().getKey(Key::Up) == false);

  // Without the press, the ball stays put: the frame after it is named.
  Recording changed = r;
  // The hashes stay as recorded while the interface events go. The press was stored at 3, before
  // the fourth frame, so the ball first fails to move in the frame the message counts as 4, and
  // the exit code is 1.
  std::erase_if(changed.events, [](const RecordedEvent& e) { return e.words[0] == "ui"; });
  World third;
  EXPECT_EQ(replayInLittleGame(third, changed, why), 1);
  EXPECT_NE(why.find("frame 4 differs from the recording"), std::string::npos) << why;
  // The clock belongs to no world and outlives all of them here, so it is set back to the system's
  // before another test in this process runs.
  clock::useSystem();
}

// Events a damaged or made-up recording may hold, each refused before it changes anything,
// however late in the recording it stands: preparing the replay says why and leaves the world
// as it was, and a replay played without that start stops with exit 2 before its first frame.
// The first was found by the replay fuzzer (a store-int event with its value cut off read past
// its arguments: the replay ran recorded commands without the check a scenario line gets).
TEST(Replay, RefusesEventsNoRecordingHoldsBeforeTheyChangeAnything) {
  struct Case {
    const char* what;
    Words words;
    const char* message;
  };
  // Covers commands that fail their argument check, commands and keys a replay does not run, and
  // numbers out of range. 1e300 and -1e39 fit a double but not a float, whose largest value is
  // about 3.4e38, so they must be stopped before they are narrowed.
  const Case cases[] = {
      {"a command cut short", {"command", "store-int", "Coins"}, "malformed command 'store-int'"},
      {"a command with no arguments", {"command", "click"}, "malformed command 'click'"},
      {"a command's bad argument", {"command", "store-int", "Coins", "12x"}, "malformed command 'store-int'"},
      {"an expectation", {"command", "expect-int", "Coins", "1"}, "'expect-int', which no replay runs"},
      {"a screenshot", {"command", "screenshot", "/tmp/replay-shot.png"}, "'screenshot', which no replay runs"},
      {"a field set", {"command", "set", "Camera.depth", "2000000000"}, "'set', which no replay runs"},
      {"an operation called", {"command", "call", "Camera.Render"}, "'call', which no replay runs"},
      {"the screenshot key", {"key", "down", "keypad-enter"}, "the developers' screenshot key, which writes a file"},
      {"a wait", {"command", "wait", "1"}, "'wait', which no replay runs"},
      {"a frame time past a second", {"dt", exactText(1e300)}, "a frame time outside"},
      {"a frame time of zero", {"dt", exactText(0)}, "a frame time outside"},
      {"a pointer past the float range", {"pointer", "move", exactText(1e300), exactText(1)}, "past its range"},
      {"a gamepad axis past the float range", {"gamepad", "axis", "0", exactText(-1e39)}, "past its range"},
      {"a scene this game does not have", {"load", "7"}, "a load of scene 7, which this game does not have"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Recording r;
    r.version = build::version();
    r.build = build::id();
    r.clock = "2025-06-02 12:00:00";
    r.store = {{"Coins", false, 5, ""}};
    // A good event comes first and would set Coins to 9; the bad one waits at frame 2. If events
    // were checked one by one as they are played, the 9 would already be stored when the refusal
    // came.
    r.events = {{0, {"command", "store-int", "Coins", "9"}}, {2, c.words}};
    // Three hashes make three frames, so the event at 2 is in range. Their values do not matter,
    // as no frame is played.
    r.hashes = {0, 0, 0};
    World w;
    // One empty scene, with index 0, so a load of scene 7 is unknown to this world.
    w.scenes().add("Only", [](World&) {});
    std::string why;
    EXPECT_FALSE(prepareReplay(w, r, why));
    // The stored frame 2 is called frame 3 here, because messages count frames from one.
    EXPECT_NE(why.find("it is refused: before frame 3 it holds "), std::string::npos) << why;
    EXPECT_NE(why.find(c.message), std::string::npos) << why;
    // The recording's own store holds Coins, so an empty store shows that not even the starting
    // values were copied in.
    EXPECT_TRUE(w.store().entries().empty()) << "the start was not made";

    // Puts in by hand what the refused start would have stored, then plays without it. Coins still
    // reading 5, and not 9, proves that playRecording checks the whole list before it runs the
    // first event.
    w.store().setInt("Coins", 5);
    std::ostringstream err;
    EXPECT_EQ(playRecording(w, r, {}, err), 2);
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    EXPECT_EQ(w.store().getInt("Coins", 0), 5) << "nothing before the refused event ran";
    EXPECT_EQ(w.time().frameCount, 0);
  }
  clock::useSystem();
}

// What the recorder writes as commands is what a replay runs: the commands that stand for a
// player or the world around the game; none of those that only look, wait or go through the
// input model; and a scenario that holds a line no replay could play cannot be recorded.
TEST(Replay, RunsTheCommandsTheRecorderWrites) {
  for (const char* name :
       {"click", "store-int", "store-string", "store-flush", "clock-set", "clock-advance", "autopilot", "ads"})
    EXPECT_TRUE(recordedAsCommand(name)) << name;
  // "load" is among them although recordings do hold loads: those are events of their own kind,
  // with "load" as the first word and not behind "command". Keys, pointer and gamepad likewise
  // have their own kinds.
  for (const char* name :
       {"call", "set", "contact", "activate", "expect", "expect-int", "expect-log", "key-down", "pointer-at",
        "gamepad-button", "window-close", "frames", "wait", "log-clear", "screenshot", "load"})
    EXPECT_FALSE(recordedAsCommand(name)) << name;
  struct Line {
    Words words;
    bool recordable;
  };
  // Being recordable is wider than being written as a command. An expectation, a wait or a
  // screenshot may stand in a recorded scenario though no command event comes of it, while "call",
  // "set", "activate" and "contact" spoil the recording.
  const Line lines[] = {{{"click", "PlayButton"}, true},
                        {{"key-press", "escape"}, true},
                        {{"expect-int", "Coins", "1"}, true},
                        {{"screenshot", "a.png"}, true},
                        {{"load", "MyMenu"}, true},
                        {{"wait", "1"}, true},
                        {{"call", "X.Op"}, false},
                        {{"set", "X.f", "1"}, false},
                        {{"activate", "X"}, false},
                        {{"contact", "X", "enter", "Player"}, false}};
  for (const Line& l : lines) {
    std::string why;
    EXPECT_EQ(recordable(l.words, why), l.recordable) << l.words[0];
    if (!l.recordable) {
      EXPECT_NE(why.find("'" + l.words[0] + "' cannot go into a recording"), std::string::npos) << why;
    }
  }
}

// A scenario line no replay could play spoils the recording: nothing is written, and the line
// is named. The screenshot key is left out of a recording, which still plays back.
TEST(RecordAndReplay, ALineNoReplayPlaysSpoilsTheRecordingAndTheScreenshotKeyIsLeftOut) {
  testing_support::TempDir dir;
  {
    Recorded session;
    // The line is only reported to the recorder, not run. The session carries on for two more
    // frames, and the refusal comes when it is finished.
    session.rec.scenarioCommand({"set", "Counter.presses", "3"});
    session.w.frames(2);
    std::string why;
    EXPECT_FALSE(session.rec.finish(dir.file("spoiled.kreplay"), why));
    EXPECT_NE(why.find("'set' cannot go into a recording"), std::string::npos) << why;
    EXPECT_FALSE(std::filesystem::exists(dir.file("spoiled.kreplay")));
  }
  const std::string file = dir.file("keys.kreplay");
  {
    Recorded session;
    // The second key shows that the recorder was still taking key presses, so the first is missing
    // because it was left out and not because nothing was recorded.
    session.w.input().keyPress(Key::KeypadEnter);
    session.w.input().keyPress(Key::Up);
    session.w.frames(3);
    std::string why;
    ASSERT_TRUE(session.rec.finish(file, why)) << why;
  }
  Recording r;
  std::string why;
  ASSERT_TRUE(loadRecording(file, r, why)) << why;
  bool up = false;
  for (const auto& e : r.events) {
    EXPECT_NE(e.words, (Words{"key", "press", "keypad-enter"}));
    up = up || e.words == Words{"key", "press", "up"};
  }
  EXPECT_TRUE(up);
  World again;
  // Matching hashes in each frame show that leaving the key out made no difference to the state
  // the replay is compared by.
  EXPECT_EQ(replayInLittleGame(again, r, why), 0) << why;
  clock::useSystem();
}

}  // namespace
