// The same session twice gives the same game: the same state hash after every frame, the same
// store and the same log. Within one process too, one world after another, so that nothing a
// world leaves behind (statics, the ad thread's timing) changes the next.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/automation/FrameHashes.h"
#include "engine/automation/Recorder.h"
#include "engine/automation/Replay.h"
#include "engine/automation/Scenario.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointer.h"
#include "support/TempDir.h"

namespace {

// A classic race on level 0 driven by hand into an opponent while the nitrous burns, then by
// the computer driver to the finish, and the double reward watched on the result screen.
std::string ride() {
  std::ifstream f(std::string(KESTREL_SOURCE_DIR) + "/tests/scenarios/replay/boosted_hit.scn");
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

struct Session {
  std::vector<std::uint64_t> hashes;
  std::vector<engine::StoreEntry> store;
  std::vector<std::string> log;
  int rc = -1;
};

Session play(std::uint64_t seed) {
  Session r;
  engine::log::clear();
  engine::random::seed(seed);
  engine::LocalDateTime start;
  engine::LocalDateTime::parse("2025-06-02 12:00:00", start);
  engine::clock::set(start);
  {
    engine::World w;
    content::installScenes(w);
    w.system<engine::automation::FrameHashes>().onFrame.add(
        "test", [&r](std::int64_t, std::uint64_t h) { r.hashes.push_back(h); });
    std::ostringstream err;
    r.rc = engine::automation::runScenarioText(w, ride(), {}, err);
    r.store = w.store().entries();
  }
  for (const auto& e : engine::log::history()) r.log.push_back(e.text);
  engine::clock::useSystem();
  return r;
}

TEST(Determinism, TheSameRideTwiceInOneProcessGivesTheSameGameFrameByFrame) {
  const Session a = play(11);
  const Session b = play(11);
  ASSERT_EQ(a.rc, 0);
  ASSERT_EQ(b.rc, 0);
  ASSERT_GT(a.hashes.size(), 6000u) << "the whole ride ran";
  ASSERT_EQ(a.hashes.size(), b.hashes.size());
  for (std::size_t i = 0; i < a.hashes.size(); ++i) ASSERT_EQ(a.hashes[i], b.hashes[i]) << "frame " << i + 1;
  EXPECT_EQ(a.store, b.store);
  EXPECT_EQ(a.log, b.log);
}

// Typing as the window types (a click on the entry field, characters, a backspace, Return),
// which no scenario command does: recorded as the interface's actions and replayed to the
// same name and the same frames.
TEST(Determinism, TypingIntoTheNameFieldIsRecordedAndReplayed) {
  testing_support::TempDir dir;
  const std::string file = dir.file("name.kreplay");
  engine::LocalDateTime start;
  engine::LocalDateTime::parse("2025-06-02 12:00:00", start);
  engine::clock::set(start);
  {
    engine::World w;
    content::installScenes(w);
    auto& rec = w.system<engine::automation::Recorder>();
    rec.begin(w, 21);
    engine::automation::RunOptions opts;
    opts.beforeCommand = [&rec](const std::vector<std::string>& a) { rec.scenarioCommand(a); };
    std::ostringstream err;
    ASSERT_EQ(engine::automation::runScenarioText(w, "load MyMenu\nframes 1\n", opts, err), 0) << err.str();
    // Click the name field where the window would draw it.
    auto* field = w.findIncludingInactive("NameField");
    ASSERT_NE(field, nullptr);
    const engine::UiLayout layout =
        engine::layOutUi(w, static_cast<float>(engine::screen::width()), static_cast<float>(engine::screen::height()));
    engine::Vec2 at{-1, -1};
    for (const auto& wd : layout.widgets)
      if (wd.object.get() == field) at = engine::Vec2(wd.rect.x + wd.rect.width / 2, wd.rect.y + wd.rect.height / 2);
    ASSERT_GE(at.x, 0) << "the name field is on screen";
    auto& pointer = engine::UiPointer::of(w);
    pointer.moveTo(at);
    pointer.button(0, true);
    pointer.button(0, false);
    w.frames(1);
    ASSERT_NE(pointer.focus(), nullptr) << "the click gave the field the keyboard";
    for (const char* c : {"A", "n", "x"}) pointer.type(c);
    pointer.erase();
    pointer.type("n");
    w.frames(1);
    pointer.endEntry();
    w.frames(2);
    ASSERT_EQ(field->getComponent<engine::InputField>()->text(), "Ann");
    std::string why;
    ASSERT_TRUE(rec.finish(file, why)) << why;
  }
  engine::automation::Recording r;
  std::string why;
  ASSERT_TRUE(engine::automation::loadRecording(file, r, why)) << why;
  int typed = 0;
  for (const auto& e : r.events) typed += e.words.size() > 1 && e.words[0] == "ui" && e.words[1] == "type";
  EXPECT_EQ(typed, 4);
  engine::World again;
  content::installScenes(again);
  ASSERT_TRUE(engine::automation::prepareReplay(again, r, why)) << why;
  std::ostringstream err;
  EXPECT_EQ(engine::automation::playRecording(again, r, {}, err), 0) << err.str();
  EXPECT_EQ(again.findIncludingInactive("NameField")->getComponent<engine::InputField>()->text(), "Ann");
  engine::clock::useSystem();
}

}  // namespace
