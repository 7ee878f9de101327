// The scene's sound player, the background track choice and the sound switch.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Toggle.h"
#include "game/app_flow/SoundsTrackSelection.h"
#include "game/app_flow/_SoundManager.h"
#include "game/app_flow/settingPannel.h"
#include "game/game_state/_EventManager.h"

using namespace game;
using engine::World;

namespace {

// Builds small worlds by hand, calls the sound components directly and reads the result back from
// the audio sources and the world's store. The player is reached through a static Instance, which
// the fixture clears before each test, while the track and switch tests make a world of their own
// for each case. Random picks are covered by sweeping seeds, not by expecting one particular draw.
// In the switch tests a stored "CurrentAd" of 1 goes with muted sources and 0 with audible ones.
const engine::AudioClip* clip(const std::string& name) { return engine::audio::addClip(name, 1.0); }

struct SoundFixture : ::testing::Test {
  World w;
  _SoundManager* sm = nullptr;
  engine::AudioSource* src = nullptr;
  void SetUp() override {
    _SoundManager::Instance.reset();
    auto& o = w.createObject("SoundManager");
    // The source has to be on the object before the player is added: the player takes it up on
    // creation, and the first test checks that without running a step.
    src = &o.addComponent<engine::AudioSource>();
    src->playOnAwake = false;
    sm = &o.addComponent<_SoundManager>();
  }
};

TEST_F(SoundFixture, CreatedPlayerTakesItsOwnSourceAndBecomesTheInstance) {
  EXPECT_EQ(_SoundManager::Instance.get(), sm);
  EXPECT_EQ(sm->_audioSource.get(), src);
  auto& second = w.createObject("Second").addComponent<_SoundManager>();
  EXPECT_EQ(_SoundManager::Instance.get(), sm);
  w.destroy(&sm->gameObject());
  w.step(1.0 / 60);
  // The second player still exists here, yet it does not move up. Instance stays empty until
  // another player is created.
  EXPECT_FALSE(_SoundManager::Instance.live());
  auto& third = w.createObject("Third").addComponent<_SoundManager>();
  EXPECT_EQ(_SoundManager::Instance.get(), &third);
  (void)second;
}

TEST_F(SoundFixture, CountdownPlaysThreeTwoOneGoAsOneShots) {
  sm->three = clip("three");
  sm->two = clip("two");
  sm->one = clip("one");
  sm->go = clip("go");
  sm->play3();
  sm->play2();
  sm->play1();
  sm->GoS();
  ASSERT_EQ(src->oneShots().size(), 4u);
  const char* order[] = {"three", "two", "one", "go"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(src->oneShots()[static_cast<std::size_t>(i)].clip->name, order[i]);
  // One-shots leave the source's main clip alone, so the countdown does not replace a track set
  // there.
  EXPECT_EQ(src->clip, nullptr);
}

TEST_F(SoundFixture, EmptyClipFieldsPlayNothing) {
  sm->Play_ButtonClick_Sound();
  sm->Objective_Achieved();
  sm->Play_Start_Sound();
  EXPECT_TRUE(src->oneShots().empty());
  // The same call with a clip set does add a one-shot, so the empty list above comes from the
  // missing clip.
  sm->_buttonClickSound = clip("click");
  sm->Play_ButtonClick_Sound();
  EXPECT_EQ(src->oneShots().size(), 1u);
}

TEST_F(SoundFixture, GameplayTrackIsNeverTheLastOfTheList) {
  sm->_gameplaySounds = {clip("g0"), clip("g1"), clip("g2")};
  std::set<std::string> played;
  // With three clips the pick is index 0 or 1. Over 200 seeds both turn up, and a single pick of
  // g2 would add a third name to the set.
  for (int seed = 0; seed < 200; ++seed) {
    engine::random::seed(static_cast<std::uint64_t>(seed));
    sm->Play_Gameplay_Sound();
    played.insert(src->clip->name);
  }
  EXPECT_EQ(played, (std::set<std::string>{"g0", "g1"}));
  EXPECT_TRUE(src->clipPlaying());
  // The argument is the wanted pause state: true pauses the source, false lets it play on.
  sm->Pause_Resume_GameplaySounds(true);
  EXPECT_TRUE(src->isPaused());
  sm->Pause_Resume_GameplaySounds(false);
  EXPECT_TRUE(src->clipPlaying());

  // A list of one is the exception: its last entry is also its first, and it is still played.
  sm->_gameplaySounds = {clip("only")};
  sm->Play_Gameplay_Sound();
  EXPECT_EQ(src->clip->name, "only");
}

TEST_F(SoundFixture, LevelEventsReachThePlayerOnlyWhileEnabledAndDoNothing) {
  // The clip is set so that a handler which played it would leave a one-shot behind.
  sm->_levelCompleteSound = clip("complete");
  _EventManager::RaiseLevelPassed();
  _EventManager::RaiseLevelFailed();
  EXPECT_TRUE(src->oneShots().empty());
  EXPECT_FALSE(src->isPlaying());
  sm->setEnabled(false);
  sm->setEnabled(true);
  sm->setEnabled(false);
  _EventManager::RaiseLevelPassed();  // removed cleanly: nothing dangles
  EXPECT_TRUE(src->oneShots().empty());
}

TEST(SoundsTrackSelectionTest, OneOfFourTracksStartsAndEachCanBeChosen) {
  std::set<int> chosen;
  for (int seed = 0; seed < 80; ++seed) {
    World w;
    engine::random::seed(static_cast<std::uint64_t>(seed));
    auto& o = w.createObject("Tracks");
    auto& sel = o.addComponent<SoundsTrackSelection>();
    for (int i = 0; i < 4; ++i) {
      // Names appended piece by piece: GCC 12's -Wrestrict misfires on a literal + temporary string.
      const std::string n = std::to_string(i);
      auto& s = w.createObject(std::string("T").append(n), &o).addComponent<engine::AudioSource>();
      s.clip = clip(std::string("track").append(n));
      // The sources start disabled, so one found enabled after the step was switched on by the
      // selection.
      s.setEnabled(false);
      sel.SoundTracks.emplace_back(&s);
    }
    // The tracks are added after the component, so the choice has to be made in this step and not
    // on creation.
    w.step(1.0 / 60);
    int on = 0, which = -1;
    for (int i = 0; i < 4; ++i)
      if (sel.SoundTracks[static_cast<std::size_t>(i)]->enabled()) {
        ++on;
        which = i;
        EXPECT_TRUE(sel.SoundTracks[static_cast<std::size_t>(i)]->clipPlaying());
      }
    ASSERT_EQ(on, 1);
    chosen.insert(which);
  }
  EXPECT_EQ(chosen.size(), 4u);
}

TEST(SettingPannelTest, EitherSwitchMutesEverySourceAndStoresTheSetting) {
  struct Case {
    bool b1, b2;
    int stored;
  };
  // The two switches combine as an "or": one of them on is enough to store 1, and only {false,
  // false} stores 0.
  for (const Case c : {Case{true, false, 1}, Case{false, false, 0}, Case{false, true, 1}, Case{true, true, 1}}) {
    World w;
    auto& panel = w.createObject("Settings");
    auto& sw = panel.addComponent<settingPannel>();
    auto& t1 = w.createObject("B1", &panel).addComponent<engine::Toggle>();
    auto& t2 = w.createObject("B2", &panel).addComponent<engine::Toggle>();
    sw.B1 = &t1;
    sw.B2 = &t2;
    auto& a = w.createObject("A").addComponent<engine::AudioSource>();
    auto& hidden = w.createObject("Hidden");
    auto& b = hidden.addComponent<engine::AudioSource>();
    // A source on an inactive object must follow the setting too, which is why two sources are
    // expected below.
    hidden.setActive(false);
    // Both sources start in the opposite state to the expected one, so a call that left mute alone
    // would fail.
    a.mute = c.stored == 0;
    b.mute = c.stored == 0;
    t1.setIsOnWithoutNotify(c.b1);
    t2.setIsOnWithoutNotify(c.b2);
    sw.SoundManager();
    EXPECT_EQ(w.store().getInt("CurrentAd", -1), c.stored) << c.b1 << c.b2;
    EXPECT_EQ(a.mute, c.stored == 1);
    EXPECT_EQ(b.mute, c.stored == 1);
    EXPECT_EQ(sw._audioSource.size(), 2u);
  }
}

TEST(SettingPannelTest, FlippingTheToggleRunsTheSwitch) {
  World w;
  auto& panel = w.createObject("Settings");
  auto& sw = panel.addComponent<settingPannel>();
  auto& t1 = w.createObject("B1", &panel).addComponent<engine::Toggle>();
  // B2 stays unset: the switch has to work with a single toggle.
  sw.B1 = &t1;
  t1.onValueChanged.push_back(engine::BoundCall(sw, &settingPannel::SoundManager));
  auto& a = w.createObject("A").addComponent<engine::AudioSource>();
  t1.press();
  EXPECT_TRUE(a.mute);
  EXPECT_EQ(w.store().getInt("CurrentAd", -1), 1);
  t1.press();
  EXPECT_FALSE(a.mute);
  EXPECT_EQ(w.store().getInt("CurrentAd", -1), 0);
}

// The two switches are one setting: the one the player flips decides, the other follows, and
// what the menu shows at start is the stored setting on both.
TEST(SettingPannelTest, TheFlippedSwitchDecidesAndBothShowTheSetting) {
  struct Case {
    bool shownOff;  // the setting the switches show before the flip
    int flipped;    // 1 or 2
    bool soundOff;  // the setting after it
  };
  for (const Case c : {Case{false, 1, true}, Case{false, 2, true}, Case{true, 1, false}, Case{true, 2, false}}) {
    SCOPED_TRACE(std::string(c.shownOff ? "off" : "on") + ", switch " + std::to_string(c.flipped) + " flipped");
    World w;
    auto& panel = w.createObject("Settings");
    auto& sw = panel.addComponent<settingPannel>();
    auto& t1 = w.createObject("B1", &panel).addComponent<engine::Toggle>();
    auto& t2 = w.createObject("B2", &panel).addComponent<engine::Toggle>();
    for (auto* t : {&t1, &t2}) t->onValueChanged.push_back(engine::BoundCall(sw, &settingPannel::SoundManager));
    sw.B1 = &t1;
    sw.B2 = &t2;
    auto& a = w.createObject("A").addComponent<engine::AudioSource>();
    w.store().setInt("CurrentAd", c.shownOff ? 1 : 0);
    applyStoredSoundSetting();
    EXPECT_EQ(t1.isOn(), c.shownOff);
    EXPECT_EQ(t2.isOn(), c.shownOff);
    (c.flipped == 1 ? t1 : t2).press();
    // Take {true, 2, false}: both switches show on, and the press turns the second off while the
    // first is still on. A plain "or" would keep 1, so the call has to find the switch that
    // changed and pull the other along, which gives 0 and both off.
    EXPECT_EQ(w.store().getInt("CurrentAd", -1), c.soundOff ? 1 : 0);
    EXPECT_EQ(a.mute, c.soundOff);
    EXPECT_EQ(t1.isOn(), c.soundOff);
    EXPECT_EQ(t2.isOn(), c.soundOff);
  }
}

}  // namespace
