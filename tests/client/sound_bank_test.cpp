// The sounds made in code: the same samples on every run, the length asked for, loops that
// join without a seam, and a tone for a clip nobody wrote a recipe for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "client/SoundBank.h"
#include "content/audio/Clips.h"

namespace {

using client::sound::Pcm;
using client::sound::synthesize;

// Asks for sounds by clip name and length, then measures the samples that come back, with no audio
// device involved. The helpers supply the measures: the loudest absolute sample, and the biggest
// jump between neighbours, which serves as the yardstick for a loop's seam. Clips with a recipe
// are checked for length, range and repeatability, while a name without one must still give a
// quiet tone. The last tests run the step-by-step maker until it reports that it is done, and only
// then take its result to compare with the sound made at once.
float peak(const Pcm& p) {
  float m = 0;
  for (float s : p.samples) m = std::fmax(m, std::fabs(s));
  return m;
}

// The largest step between neighbouring samples inside the sound.
float largestStep(const Pcm& p) {
  float m = 0;
  // Starting at 1 keeps the index below in range, and a sound of fewer than two samples gives 0.
  // The jump from the last sample back to the first is left out, since that is what the loop test
  // compares with this result.
  for (std::size_t i = 1; i < p.samples.size(); ++i) m = std::fmax(m, std::fabs(p.samples[i] - p.samples[i - 1]));
  return m;
}

// The length is both what is asked of the synthesizer and what the result is measured against.
struct ClipCase {
  const char* name;
  double seconds;
};

class EveryClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(EveryClip, HasARecipeLastsAsLongAsItsClipAndStaysInRange) {
  const ClipCase c = GetParam();
  EXPECT_TRUE(client::sound::hasRecipe(c.name));
  Pcm p = synthesize(c.name, c.seconds);
  // The length may be off by one sample, because a sound holds a whole number of them.
  EXPECT_NEAR(p.seconds(), c.seconds, 1.0 / p.rate + 1e-9);
  float top = peak(p);
  EXPECT_GT(top, 0.1f) << "audible";
  EXPECT_LE(top, 1.0f);
  // The peak cannot reveal a NaN, since fmax returns the other operand when one is NaN, so each
  // sample is checked here.
  for (float s : p.samples) ASSERT_TRUE(std::isfinite(s));
}

INSTANTIATE_TEST_SUITE_P(
    Game, EveryClip,
    ::testing::Values(ClipCase{"ui_click", 0.15}, ClipCase{"button_click", 0.2}, ClipCase{"garage_zoom", 0.4},
                      ClipCase{"objective_achieved", 1.2}, ClipCase{"countdown_three", 0.8},
                      ClipCase{"countdown_two", 0.8}, ClipCase{"countdown_one", 0.8}, ClipCase{"countdown_go", 0.8},
                      ClipCase{"level_complete", 2.5}, ClipCase{"level_failed", 2.5}, ClipCase{"engine_note", 1},
                      ClipCase{"tyre_squeal", 1}, ClipCase{"nitrous_burst", 1.2}, ClipCase{"car_hit", 0.6},
                      ClipCase{"pickup", 0.5}, ClipCase{"explosion", 2.0}, ClipCase{"truck_crash", 1.2},
                      ClipCase{"civilian_hit", 1.0}, ClipCase{"menu_track_0", 24}, ClipCase{"gameplay_track_2", 20}));

TEST(SoundBank, EveryClipOfTheGameHasARecipe) {
  // An empty clip list would let the loop below pass without checking anything.
  ASSERT_FALSE(content::audio::clips().empty());
  for (const content::audio::ClipRow& c : content::audio::clips())
    EXPECT_TRUE(client::sound::hasRecipe(c.name)) << c.name << " would only sound as a stand-in tone";
}

TEST(SoundBank, EveryRunMakesTheSameSamples) {
  for (const char* name : {"countdown_go", "car_hit", "menu_track_1"}) {
    Pcm a = synthesize(name, 3), b = synthesize(name, 3);
    EXPECT_EQ(a.samples, b.samples) << name;
  }
}

TEST(SoundBank, TheCountdownWordsDiffer) {
  Pcm three = synthesize("countdown_three", 0.8), go = synthesize("countdown_go", 0.8);
  // The loop below indexes both sounds with one counter, so unequal lengths must stop the test
  // here.
  ASSERT_EQ(three.samples.size(), go.samples.size());
  double diff = 0;
  for (std::size_t i = 0; i < three.samples.size(); ++i) diff += std::fabs(three.samples[i] - go.samples[i]);
  EXPECT_GT(diff / static_cast<double>(three.samples.size()), 0.01);
}

TEST(SoundBank, LoopsJoinTheirEndToTheirStartWithoutASeam) {
  for (const char* name : {"engine_note", "tyre_squeal", "gameplay_track_1"}) {
    // The first letter picks out the gameplay tune, which gets 16 seconds; the two effects get 1.
    Pcm p = synthesize(name, name[0] == 'g' ? 16 : 1);
    float seam = std::fabs(p.samples.front() - p.samples.back());
    EXPECT_LE(seam, largestStep(p)) << name
                                    << ": the jump from the end back to the start is no bigger than any step inside";
  }
}

TEST(SoundBank, AClipWithoutARecipeGetsAQuietToneOfItsLength) {
  EXPECT_FALSE(client::sound::hasRecipe("no_such_sound"));
  // The prefix of a tune's name is not enough without its number.
  EXPECT_FALSE(client::sound::hasRecipe("menu_track_"));
  Pcm p = synthesize("no_such_sound", 0.5);
  EXPECT_NEAR(p.seconds(), 0.5, 1e-3);
  EXPECT_GT(peak(p), 0.05f);
  EXPECT_LT(peak(p), 0.5f);
}

}  // namespace

// Made a slice at a time (the browser build, which has no thread to make a tune on), a tune is
// sample for sample the tune made at once, however small the slices.
TEST(SoundBankSliced, ATuneMadeInSlicesIsTheTuneMadeAtOnce) {
  for (const char* name : {"menu_track_1", "gameplay_track_2"}) {
    const client::sound::Pcm whole = client::sound::synthesize(name, 12.0);
    for (std::size_t slice : {std::size_t{1}, std::size_t{5000}, std::size_t{200000}}) {
      auto maker = client::sound::sliced(name, 12.0);
      ASSERT_NE(maker, nullptr) << name;
      // The call that returns true never reaches the loop's body, so counting starts at 1: a maker
      // that finishes on its first call gives 1 step.
      int steps = 1;
      while (!maker->step(slice)) ++steps;
      const client::sound::Pcm sliced = maker->take();
      EXPECT_EQ(sliced.rate, whole.rate);
      EXPECT_EQ(sliced.samples, whole.samples) << name << " in slices of " << slice;
      if (slice == 1) {
        EXPECT_GT(steps, 10) << "small slices take many steps";
      }
    }
  }
}

TEST(SoundBankSliced, OnlyTunesAreMadeInSlices) {
  // Null is the answer for a clip that is not a tune, for an unknown name and for a tune of zero
  // length, so a caller has to check before stepping.
  EXPECT_EQ(client::sound::sliced("countdown_go", 0.8), nullptr);
  EXPECT_EQ(client::sound::sliced("no_such_clip", 3.0), nullptr);
  EXPECT_EQ(client::sound::sliced("menu_track_0", 0.0), nullptr);
  EXPECT_NE(client::sound::sliced("menu_track_0", 5.0), nullptr);
}
