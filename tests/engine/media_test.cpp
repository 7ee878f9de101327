// Animation clips, particle effects and the intro video player.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/Media.h"

namespace {

// Drives animation clips, particle effects and a video player by stepping a World 1/60 s at a time
// and reads back their play state and position. Each test starts with its own world and an emptied
// log, so an expected error line can only come from that test. Whether a component starts by
// itself is settled when it comes alive, so the helpers have its fields set by then. Durations are
// written as frame counts: 60 frames make one second of unscaled time.
constexpr double kFrame = 1.0 / 60;

class MediaTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::log::clear(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) w.step(kFrame);
  }
  engine::World w;
};

// ---------------- animation ----------------

// Built as a scene builds it: the clips are in place before the component comes alive.
engine::Animation& doorAnimation(engine::World& w, bool automatic) {
  // A pointer, because the component is only made inside the build callback and has to be handed
  // out of it.
  engine::Animation* a = nullptr;
  w.build([&] {
    auto& o = w.createObject("Door");
    a = &o.addComponent<engine::Animation>();
    a->playAutomatically = automatic;
    // Has to come before "Open": the clip added first becomes the one play() takes without a name.
    a->addClip("Idle", 2.0, /*loop=*/true);
    a->addClip("Open", 0.5);
  });
  return *a;
}

TEST_F(MediaTest, AnimationPlaysTheDefaultClipOrOneByName) {
  auto& a = doorAnimation(w, false);
  EXPECT_EQ(a.clip, "Idle");  // the first clip added is the default
  EXPECT_FALSE(a.isPlaying());
  EXPECT_TRUE(a.play());
  EXPECT_TRUE(a.isPlaying("Idle"));
  frames(3);
  EXPECT_TRUE(a.play("Open"));  // replaces what was playing
  EXPECT_TRUE(a.isPlaying("Open"));
  EXPECT_FALSE(a.isPlaying("Idle"));
  EXPECT_EQ(a.time(), 0);
  frames(27);  // 0.45 s of a 0.5 s clip
  EXPECT_TRUE(a.isPlaying("Open"));
  // 33 frames in all, 0.55 s. "Open" does not loop, so passing 0.5 s ends it without a call to
  // stop.
  frames(6);
  EXPECT_FALSE(a.isPlaying());
}

TEST_F(MediaTest, AnUnknownAnimationClipIsAnErrorAndChangesNothing) {
  auto& a = doorAnimation(w, false);
  a.play("Open");
  frames(6);
  EXPECT_FALSE(a.play("Close"));
  EXPECT_TRUE(engine::log::contains("'Close'"));
  EXPECT_TRUE(a.isPlaying("Open"));
  // 6 frames of 1/60 s: the failed play neither stopped nor rewound the running clip.
  EXPECT_NEAR(a.time(), 0.1, 1e-6);
}

TEST_F(MediaTest, AnimationsLoopFreezeWithTheGameAndStartWhenEnabled) {
  auto& a = doorAnimation(w, true);
  EXPECT_TRUE(a.isPlaying("Idle"));  // played automatically when it came alive
  frames(150);                       // 2.5 s of a 2 s looping clip
  EXPECT_TRUE(a.isPlaying("Idle"));
  // The time wraps at the clip's length: 2.5 s less one round of 2 s.
  EXPECT_NEAR(a.time(), 0.5, 1e-6);
  w.setTimeScale(0);
  frames(30);
  EXPECT_NEAR(a.time(), 0.5, 1e-6);
  a.stop();
  EXPECT_FALSE(a.isPlaying());
}

// ---------------- particle effect ----------------

TEST_F(MediaTest, ParticleEffectsPlayAndStop) {
  auto& o = w.createObject("Exhaust");
  auto& p = o.addComponent<engine::ParticleEffect>();
  EXPECT_TRUE(p.isPlaying());  // plays on awake by default, looping
  // About 6.7 s. A looping effect has no end of its own; here it ends through stop or by hiding
  // its object.
  frames(400);
  EXPECT_TRUE(p.isPlaying());
  p.stop();
  EXPECT_FALSE(p.isPlaying());
  p.play();
  EXPECT_TRUE(p.isPlaying());
  o.setActive(false);
  EXPECT_FALSE(p.isPlaying());
}

TEST_F(MediaTest, AOneShotParticleEffectEndsAfterItsDuration) {
  auto& o = w.createObject("Sparks");
  // Hidden before the component is added, as an effect plays on awake by default and would start
  // before the fields below are set.
  o.setActive(false);
  auto& p = o.addComponent<engine::ParticleEffect>();
  p.loop = false;
  p.playOnAwake = false;
  p.duration = 1.0;
  o.setActive(true);
  EXPECT_FALSE(p.isPlaying());
  p.play();
  // 0.9 s of the 1 s duration; the 12 frames after the check bring it to 1.1 s.
  frames(54);
  EXPECT_TRUE(p.isPlaying());
  frames(12);
  EXPECT_FALSE(p.isPlaying());
}

// ---------------- video ----------------

struct IntroVideo {
  engine::GameObject* object;
  engine::VideoPlayer* player;
  int ends = 0;
};

IntroVideo introVideo(engine::World& w, double length) {
  IntroVideo v;
  v.object = &w.createObject("VideoPlayer");
  // Hidden while it is set up, so that the tests can add handlers and choose looping before the
  // player starts.
  v.object->setActive(false);
  v.player = &v.object->addComponent<engine::VideoPlayer>();
  v.player->clip = "intro";
  v.player->length = length;
  return v;
}

TEST_F(MediaTest, TheVideoPlaysWhenShownAndStopsAtItsLength) {
  auto v = introVideo(w, 2.0);
  v.player->loopPointReached.add("count", [&v](engine::VideoPlayer&) { ++v.ends; });
  // These frames must not count: the 1.9 s read further down is made of the 114 visible frames
  // alone.
  frames(10);
  EXPECT_FALSE(v.player->isPlaying());  // hidden: not playing
  v.object->setActive(true);
  EXPECT_TRUE(v.player->isPlaying());
  w.setTimeScale(0);  // the video runs on unscaled time
  frames(114);        // 1.9 s
  EXPECT_TRUE(v.player->isPlaying());
  EXPECT_NEAR(v.player->time(), 1.9, 1e-6);
  EXPECT_EQ(v.ends, 0);
  // 126 frames would be 2.1 s, yet the time is held at exactly the length, 2.0.
  frames(12);
  EXPECT_FALSE(v.player->isPlaying());
  EXPECT_EQ(v.player->time(), 2.0);
  EXPECT_EQ(v.ends, 1);
  frames(120);
  EXPECT_EQ(v.ends, 1);  // reached its end once
}

TEST_F(MediaTest, ALoopingVideoReportsEachLoopPoint) {
  auto v = introVideo(w, 1.0);
  v.player->isLooping = true;
  v.player->loopPointReached.add("count", [&v](engine::VideoPlayer&) { ++v.ends; });
  v.object->setActive(true);
  frames(150);  // 2.5 s
  EXPECT_TRUE(v.player->isPlaying());
  // The loop points lie at 1 s and 2 s, and the remaining half second is the position in the third
  // round.
  EXPECT_EQ(v.ends, 2);
  EXPECT_NEAR(v.player->time(), 0.5, 1e-6);
}

TEST_F(MediaTest, HidingTheVideoStopsItAndPauseHoldsIt) {
  auto v = introVideo(w, 5.0);
  v.object->setActive(true);
  frames(60);
  v.player->pause();
  // A paused second adds nothing, so the 30 frames after play go from 1.0 to 1.5.
  frames(60);
  EXPECT_FALSE(v.player->isPlaying());
  EXPECT_NEAR(v.player->time(), 1.0, 1e-6);
  v.player->play();  // resumes
  frames(30);
  EXPECT_NEAR(v.player->time(), 1.5, 1e-6);
  // Unlike pause, hiding also rewinds to 0.
  v.object->setActive(false);
  EXPECT_FALSE(v.player->isPlaying());
  EXPECT_EQ(v.player->time(), 0);
}

TEST_F(MediaTest, AVideoWithoutClipDoesNotPlay) {
  // The clip name is still set; the length of 0 is what leaves nothing to play.
  auto v = introVideo(w, 0);
  v.object->setActive(true);
  EXPECT_FALSE(v.player->isPlaying());
  EXPECT_TRUE(engine::log::contains("has no video to play"));
}

}  // namespace
