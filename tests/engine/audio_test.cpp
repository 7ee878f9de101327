// Sound sources: playback that follows unscaled frame time, clips ending and looping,
// one-shots over a playing clip, mute, the listener's pause, and finding every source.
#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/Audio.h"
#include "engine/audio/ClickSound.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::AudioSource;

// At 1/60 s a frame, 6 frames are 0.1 s and 54 are 0.9 s. The sums of such steps round, so the
// tests compare times within 1e-6 rather than exactly.
constexpr double kFrame = 1.0 / 60;

// Each test gets a fresh world, but the log and the clip table are reached through free functions
// and outlive it. SetUp therefore clears the log and adds both clips again; adding a known name
// keeps the clip and sets its length, so every test starts with 1 s and 0.25 s.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::clear();
    track = engine::audio::addClip("test-track", 1.0);
    click = engine::audio::addClip("test-click", 0.25);
  }
  // The object is hidden before the component is added, so with active = false the source has its
  // playOnAwake and clip before it is first shown.
  AudioSource& source(const engine::AudioClip* c, bool playOnAwake = false, bool active = true) {
    auto& o = w.createObject("Speaker");
    o.setActive(active);
    auto& s = o.addComponent<AudioSource>();
    s.playOnAwake = playOnAwake;
    s.clip = c;
    return s;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) w.step(kFrame);
  }

  engine::World w;
  const engine::AudioClip* track = nullptr;
  const engine::AudioClip* click = nullptr;
};

TEST_F(AudioTest, ANonLoopingClipStopsAtItsEndAndALoopingOneWraps) {
  auto& once = source(track);
  auto& looping = source(track);
  looping.loop = true;
  once.play();
  looping.play();
  frames(54);  // 0.9 s
  EXPECT_TRUE(once.isPlaying());
  EXPECT_NEAR(once.time(), 0.9, 1e-6);
  // 66 frames in all make 1.1 s. The looping source keeps the 0.1 s past its end instead of
  // restarting at 0.
  frames(12);  // 1.1 s
  EXPECT_FALSE(once.isPlaying());
  EXPECT_TRUE(looping.isPlaying());
  EXPECT_NEAR(looping.time(), 0.1, 1e-6);
}

TEST_F(AudioTest, TimeRunsOnUnscaledTimeWhenTheGameIsStopped) {
  auto& s = source(track);
  s.play();
  // A time scale of 0 stops scaled time, yet the 30 frames still move the clip on by 0.5 s.
  w.setTimeScale(0);
  frames(30);
  EXPECT_NEAR(s.time(), 0.5, 1e-6);
}

TEST_F(AudioTest, AOneShotPlaysOverTheClipWithoutInterruptingIt) {
  auto& s = source(track);
  s.play();
  frames(6);  // 0.1 s in
  s.playOneShot(click);
  ASSERT_EQ(s.oneShots().size(), 1u);
  EXPECT_EQ(s.clip, track);
  EXPECT_EQ(s.playCount(), 1u);  // the clip did not restart
  frames(12);                    // 0.2 s into the one-shot
  EXPECT_EQ(s.oneShots().size(), 1u);
  EXPECT_NEAR(s.time(), 0.3, 1e-6);
  // The one-shot has now had 18 frames, 0.3 s, and the clip 24 frames, 0.4 s.
  frames(6);  // the 0.25 s one-shot is over, the clip goes on
  EXPECT_TRUE(s.oneShots().empty());
  EXPECT_TRUE(s.clipPlaying());
  EXPECT_NEAR(s.time(), 0.4, 1e-6);
}

TEST_F(AudioTest, OneShotsStackAndASourceWithoutClipPlaysOnlyThem) {
  auto& s = source(nullptr);
  s.play();  // no clip: nothing plays
  EXPECT_FALSE(s.isPlaying());
  s.playOneShot(click);
  frames(6);
  s.playOneShot(click);
  EXPECT_EQ(s.oneShots().size(), 2u);
  // isPlaying() counts one-shots as well as the clip, while clipPlaying() looks at the clip alone.
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FALSE(s.clipPlaying());
  // The first one-shot has had 18 frames, 0.3 s of its 0.25 s; the second only 12, 0.2 s. The
  // stop() below drops that one too.
  frames(12);  // the first has ended
  EXPECT_EQ(s.oneShots().size(), 1u);
  s.stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, AMutedSourcePlaysOnSilently) {
  auto& s = source(track);
  s.play();
  EXPECT_TRUE(s.audible());
  // Mute changes what audible() reports, not the clock: the clip still reaches 0.5 s.
  s.mute = true;
  frames(30);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FALSE(s.audible());
  EXPECT_NEAR(s.time(), 0.5, 1e-6);
  s.mute = false;
  EXPECT_TRUE(s.audible());
}

TEST_F(AudioTest, TheListenerPauseHoldsEverySourceUntilLifted) {
  auto& listenerObject = w.createObject("Camera");
  auto& listener = listenerObject.addComponent<engine::AudioListener>();
  auto& a = source(track);
  auto& b = source(track);
  a.play();
  frames(12);
  b.play();
  b.playOneShot(click);
  engine::audio::setListenerPaused(true);
  EXPECT_TRUE(listener.paused());
  // Two seconds would end both the 1 s clip and the 0.25 s one-shot if the pause let any time
  // through.
  frames(120);
  EXPECT_NEAR(a.time(), 0.2, 1e-6);
  EXPECT_NEAR(b.time(), 0.0, 1e-6);
  EXPECT_EQ(b.oneShots().size(), 1u);
  EXPECT_FALSE(a.audible());
  // The component and the free functions share one pause state: it was set through the function
  // and is lifted here through the listener.
  listener.setPaused(false);
  EXPECT_FALSE(engine::audio::listenerPaused());
  frames(6);
  EXPECT_NEAR(a.time(), 0.3, 1e-6);
  EXPECT_NEAR(b.time(), 0.1, 1e-6);
}

TEST_F(AudioTest, ASourceThatIgnoresTheListenerPausePlaysOnThroughIt) {
  auto& jingle = source(click);
  jingle.ignoreListenerPause = true;
  auto& music = source(track);
  music.play();
  engine::audio::setListenerPaused(true);
  jingle.play();
  frames(6);
  EXPECT_NEAR(jingle.time(), 0.1, 1e-6);
  EXPECT_TRUE(jingle.audible());
  EXPECT_NEAR(music.time(), 0.0, 1e-6);
  EXPECT_FALSE(music.audible());
  // The pause is set without naming a world and SetUp does not lift it, so the test does so
  // itself.
  engine::audio::setListenerPaused(false);
}

TEST_F(AudioTest, PitchSpeedsPlaybackUpAndABadPitchCountsAsOne) {
  auto& fast = source(track);
  fast.pitch = 2;
  auto& bad = source(track);
  bad.pitch = std::numeric_limits<float>::quiet_NaN();
  auto& high = source(track);
  high.pitch = 50;
  fast.play();
  bad.play();
  high.play();
  frames(6);
  EXPECT_NEAR(fast.time(), 0.2, 1e-6);
  EXPECT_NEAR(bad.time(), 0.1, 1e-6);
  EXPECT_EQ(high.effectivePitch(), AudioSource::kPitchMax);
  // After 36 frames the source at pitch 2 has covered 1.2 s of its clip, the one with the NaN
  // pitch 0.6 s.
  frames(30);  // 0.6 s on: twice as fast, the clip of 1 s has ended
  EXPECT_FALSE(fast.isPlaying());
  EXPECT_TRUE(bad.isPlaying());
}

TEST_F(AudioTest, EachOneShotHasItsOwnId) {
  auto& s = source(nullptr);
  s.playOneShot(click);
  s.playOneShot(click);
  ASSERT_EQ(s.oneShots().size(), 2u);
  EXPECT_NE(s.oneShots()[0].id, s.oneShots()[1].id);
}

TEST_F(AudioTest, EveryPressOfAControlClicksOnceEvenWhenItsBindingClicksToo) {
  auto& speaker = source(nullptr);
  // ClickSound sits on the speaker's object, so its clicks show up among the speaker's one-shots,
  // where the test counts them.
  speaker.gameObject().addComponent<engine::ClickSound>().clip = click;
  auto& button = w.createObject("Button").addComponent<engine::Button>();
  auto& toggle = w.createObject("Toggle").addComponent<engine::Toggle>();
  button.press();
  frames(1);
  toggle.press();
  EXPECT_EQ(speaker.oneShots().size(), 2u);
  frames(30);  // both clicks are over
  // A control bound to the sound player's own click: heard once.
  button.onClickListeners.add("click", [&] { speaker.playOneShot(click); });
  // The binding and ClickSound both ask for the click, and one is heard. Plain playOneShot calls
  // do stack within a frame, as EachOneShotHasItsOwnId shows, so equal clips are not merged in
  // general.
  button.press();
  EXPECT_EQ(speaker.oneShots().size(), 1u);
  button.setInteractable(false);
  button.press();  // not pressed: no click
  EXPECT_EQ(speaker.oneShots().size(), 1u);
}

TEST_F(AudioTest, PauseHoldsOneSourceAndPlayResumesIt) {
  auto& s = source(track);
  s.play();
  frames(12);
  s.pause();
  EXPECT_FALSE(s.isPlaying());
  frames(30);
  EXPECT_NEAR(s.time(), 0.2, 1e-6);
  s.play();  // resumes where it was
  // playCount() counts starts from the beginning, so resuming after a pause leaves it at 1; stop()
  // gives up the position, and the next play() makes it 2.
  EXPECT_EQ(s.playCount(), 1u);
  frames(6);
  EXPECT_NEAR(s.time(), 0.3, 1e-6);
  s.pause();
  s.unPause();
  EXPECT_TRUE(s.isPlaying());
  s.stop();
  s.play();  // from the start again
  EXPECT_EQ(s.playCount(), 2u);
  EXPECT_EQ(s.time(), 0);
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenTheSourceIsShownAndHidingStopsIt) {
  auto& s = source(track, /*playOnAwake=*/true, /*active=*/false);
  EXPECT_FALSE(s.isPlaying());
  s.gameObject().setActive(true);
  EXPECT_TRUE(s.isPlaying());
  frames(6);
  // Unlike pause(), hiding loses the position: the 0.1 s played so far is not resumed.
  s.gameObject().setActive(false);
  EXPECT_FALSE(s.isPlaying());
  frames(6);
  s.gameObject().setActive(true);
  EXPECT_NEAR(s.time(), 0, 1e-9);  // starts over
}

TEST_F(AudioTest, ADisabledSourceRefusesToPlayWithAnErrorLine) {
  auto& s = source(track);
  s.setEnabled(false);
  s.play();
  s.playOneShot(click);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(engine::log::contains("Can't play on the sound source of 'Speaker'"));
}

TEST_F(AudioTest, AllSourcesFindsHiddenOnesSoTheSoundSwitchCanMuteThemAll) {
  auto& shown = source(track);
  auto& hidden = source(track, true, false);
  auto& parent = w.createObject("Panel");
  auto& child = w.createObject("Child", &parent);
  auto& nested = child.addComponent<AudioSource>();
  // This source is hidden through its parent, the second one through its own object; the search
  // must find both kinds.
  parent.setActive(false);
  auto all = engine::audio::allSources();
  ASSERT_EQ(all.size(), 3u);
  for (auto* s : all) s->mute = true;
  EXPECT_TRUE(shown.mute);
  EXPECT_TRUE(hidden.mute);
  EXPECT_TRUE(nested.mute);
}

TEST_F(AudioTest, ScenesReferToClipsByName) {
  auto& s = source(nullptr);
  const auto* info = s.typeInfo();
  ASSERT_NE(info, nullptr);
  const auto* field = info->findField("clip");
  ASSERT_NE(field, nullptr);
  // The field takes a clip's name and stores the clip it finds, and get() turns it back into the
  // name. An unknown name makes set() return false and leaves the old clip in place.
  EXPECT_TRUE(field->set(s, engine::Value("test-click")));
  EXPECT_EQ(s.clip, click);
  EXPECT_EQ(field->get(s).as<std::string>(), "test-click");
  EXPECT_FALSE(field->set(s, engine::Value("no-such-clip")));
  EXPECT_EQ(s.clip, click);
  EXPECT_TRUE(s.call("playOneShot", {engine::Value("test-track")}));
  EXPECT_EQ(s.oneShots().size(), 1u);
}

TEST_F(AudioTest, AClipNeedsAPositiveLength) {
  EXPECT_EQ(engine::audio::addClip("broken", 0), nullptr);
  EXPECT_EQ(engine::audio::findClip("broken"), nullptr);
  EXPECT_TRUE(engine::log::contains("Audio clip 'broken'"));
  // The clip is changed in place, so pointers that sources already hold stay valid and see the new
  // length.
  EXPECT_EQ(engine::audio::addClip("test-track", 2.0), track);  // same clip, new length
  EXPECT_EQ(track->length, 2.0);
  engine::audio::addClip("test-track", 1.0);
}

TEST_F(AudioTest, ADestroyedSourceLeavesTheSoundSystem) {
  auto& s = source(track);
  s.play();
  // The reference s must not be used once the object is gone; the test goes on with a new source,
  // which has to advance as usual.
  w.destroy(&s.gameObject());
  frames(3);  // the system must not touch the destroyed source
  auto& t = source(track);
  t.play();
  frames(6);
  EXPECT_NEAR(t.time(), 0.1, 1e-6);
}

}  // namespace
