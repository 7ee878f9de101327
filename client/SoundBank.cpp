#include "client/SoundBank.h"

#include <cmath>
#include <functional>
#include <string>

#include "client/Dsp.h"

namespace client::sound {
namespace {

using dsp::Biquad;
using dsp::Noise;

constexpr int kRate = 44100;

// Samples for `seconds`, filled by f(t) for each sample time t.
Pcm render(double seconds, const std::function<float(float)>& f, int rate = kRate) {
  Pcm p;
  p.rate = rate;
  std::size_t n = static_cast<std::size_t>(std::max(1.0, std::round(seconds * rate)));
  p.samples.resize(n);
  for (std::size_t i = 0; i < n; ++i) p.samples[i] = f(static_cast<float>(i) / static_cast<float>(rate));
  return p;
}

Pcm finish(Pcm p, float peak, float fadeSeconds = 0.004f) {
  dsp::normalize(p.samples, peak);
  dsp::fadeEnds(p.samples, p.rate, fadeSeconds);
  return p;
}

// A short tick: a high blip with a breath of noise at its start.
Pcm click(double seconds, float pitchHz) {
  Noise noise(11);
  Biquad hp = Biquad::highPass(kRate, 2500);
  return finish(render(seconds,
                       [&](float t) {
                         return dsp::sine(pitchHz * t) * dsp::decay(t, 0.012f) +
                                0.5f * hp(noise()) * dsp::decay(t, 0.003f);
                       }),
                0.6f, 0.0005f);
}

// Air rushing past: noise through a band that sweeps upward.
Pcm whoosh(double seconds) {
  Noise noise(23);
  Biquad band = Biquad::bandPass(kRate, 400, 2.5f);
  const float len = static_cast<float>(seconds);
  return finish(render(seconds,
                       [&](float t) {
                         band.retune(kRate, 300 + 3500 * (t / len) * (t / len), 2.5f);
                         return band(noise()) * dsp::envelope(t, len, len * 0.35f, len * 0.5f);
                       }),
                0.5f);
}

// A bell: a few partials that die away, the higher ones faster.
float bell(float t, float hz) {
  return dsp::sine(hz * t) * dsp::decay(t, 0.6f) + 0.5f * dsp::sine(hz * 2.76f * t) * dsp::decay(t, 0.25f) +
         0.25f * dsp::sine(hz * 5.4f * t) * dsp::decay(t, 0.1f);
}

// Notes in a row: each (start, midi note, length), in a bright square-ish tone.
struct Note {
  float start, midi, length;
};
Pcm melody(double seconds, const std::vector<Note>& notes, float vibrato, float peak) {
  return finish(render(seconds,
                       [&](float t) {
                         float s = 0;
                         for (const Note& n : notes) {
                           float u = t - n.start;
                           if (u < 0 || u > n.length) continue;
                           float hz = dsp::noteHz(n.midi) * (1 + vibrato * std::sin(dsp::kTau * 5.5f * u));
                           float phase = hz * u;
                           float tone = dsp::sine(phase) + 0.35f * dsp::sine(2 * phase) + 0.2f * dsp::sine(3 * phase) +
                                        0.1f * dsp::sine(5 * phase);
                           s += tone * dsp::envelope(u, n.length, 0.01f, std::fmin(0.3f, n.length * 0.5f)) *
                                (0.6f + 0.4f * dsp::decay(u, 0.25f));
                         }
                         return s;
                       }),
                peak);
}

// The engine: a firing pulse of 60 Hz with its harmonics and a rasp of noise that follows
// the firing. Whole seconds hold whole cycles of everything, so the loop has no seam; the
// source's pitch turns it into the car's revs.
Pcm engineNote(double seconds) {
  constexpr float kHz = 60;
  constexpr double kWarm = 1.0;  // the filters settle over a first second that is left out
  Noise noise(5);
  Biquad rasp = Biquad::bandPass(kRate, 900, 1.2f);
  Biquad body = Biquad::lowPass(kRate, 1600);
  Pcm p = render(kWarm + std::max(1.0, std::round(seconds)), [&](float t) {
    float phase = kHz * t;
    float s = 0;
    for (int k = 1; k <= 18; ++k) {
      float amp = 1.0f / std::pow(static_cast<float>(k), 0.9f);
      if (k % 2 == 0) amp *= 1.6f;  // the firing of four cylinders over two turns
      s += amp * std::sin(dsp::kTau * phase * static_cast<float>(k) + 0.7f * static_cast<float>(k * k));
    }
    float firing = 0.5f + 0.5f * std::sin(dsp::kTau * 2 * phase);
    s += 1.2f * rasp(noise()) * firing;
    return body(s);
  });
  p.samples.erase(p.samples.begin(), p.samples.begin() + static_cast<std::ptrdiff_t>(kWarm * kRate));
  dsp::normalize(p.samples, 0.7f);  // a loop: no fades at its ends
  return p;
}

// Tyres letting go: a squeal (a wavering tone and its rough band of noise), looped over
// whole seconds.
Pcm tyreSqueal(double seconds) {
  Noise noise(9);
  Biquad band = Biquad::bandPass(kRate, 1700, 6);
  Pcm p = render(std::max(1.0, std::round(seconds)) + 0.05, [&](float t) {
    float wobble = 0.02f * std::sin(dsp::kTau * 6 * t);
    float tone = dsp::sine(1050 * t * (1 + wobble)) + 0.4f * dsp::sine(2100 * t * (1 + wobble));
    return 0.5f * tone + 2.5f * band(noise());
  });
  dsp::closeLoop(p.samples, static_cast<std::size_t>(0.05 * kRate));
  dsp::normalize(p.samples, 0.5f);
  return p;
}

// The nitrous: a hiss that bursts open, with a rumble under it.
Pcm nitrousBurst(double seconds) {
  Noise noise(31);
  Biquad hiss = Biquad::highPass(kRate, 1800);
  Biquad rumble = Biquad::lowPass(kRate, 140);
  const float len = static_cast<float>(seconds);
  return finish(render(seconds,
                       [&](float t) {
                         float n = noise();
                         float env = dsp::envelope(t, len, 0.04f, len * 0.7f);
                         return env * (0.8f * hiss(n) + 2.5f * rumble(n) + 0.3f * dsp::sine(55 * t));
                       }),
                0.75f);
}

// A hit: a thump, a crash of noise and a ring of bent metal.
Pcm carHit(double seconds) {
  Noise noise(41);
  Biquad crash = Biquad::bandPass(kRate, 2200, 0.8f);
  return finish(render(seconds,
                       [&](float t) {
                         float thump = std::sin(dsp::kTau * (70 * t - 40 * t * t)) * dsp::decay(t, 0.09f);
                         float metal = 0;
                         for (float hz : {431.0f, 687.0f, 1173.0f, 1759.0f}) metal += dsp::sine(hz * t);
                         return 1.2f * thump + 1.5f * crash(noise()) * dsp::decay(t, 0.07f) +
                                0.15f * metal * dsp::decay(t, 0.18f);
                       }),
                0.9f);
}

// Something blowing up: a deep thump, a roar of noise that dies slowly, and crackle in it.
Pcm explosion(double seconds) {
  Noise noise(53), crackle(59);
  Biquad roar = Biquad::lowPass(kRate, 500);
  Biquad bright = Biquad::bandPass(kRate, 2500, 1.0f);
  return finish(render(seconds,
                       [&](float t) {
                         float thump = std::sin(dsp::kTau * (45 * t - 15 * t * t)) * dsp::decay(t, 0.25f);
                         float pop = crackle() > 0.985f ? 1.0f : 0.0f;
                         return 1.4f * thump + 2.2f * roar(noise()) * dsp::decay(t, 0.6f) +
                                0.6f * bright(pop) * dsp::decay(t, 0.9f);
                       }),
                0.9f);
}

// A truck hit: a heavier thump and a long ring of big panels.
Pcm truckCrash(double seconds) {
  Noise noise(61);
  Biquad crash = Biquad::bandPass(kRate, 1200, 0.7f);
  return finish(render(seconds,
                       [&](float t) {
                         float thump = std::sin(dsp::kTau * (48 * t - 20 * t * t)) * dsp::decay(t, 0.15f);
                         float metal = 0;
                         for (float hz : {211.0f, 347.0f, 563.0f, 911.0f, 1409.0f}) metal += dsp::sine(hz * t);
                         return 1.3f * thump + 1.6f * crash(noise()) * dsp::decay(t, 0.12f) +
                                0.18f * metal * dsp::decay(t, 0.35f);
                       }),
                0.9f);
}

// Someone knocked down: a dull thud, no ring.
Pcm civilianHit(double seconds) {
  Noise noise(67);
  Biquad dull = Biquad::lowPass(kRate, 350);
  return finish(render(seconds,
                       [&](float t) {
                         return std::sin(dsp::kTau * (90 * t - 60 * t * t)) * dsp::decay(t, 0.06f) +
                                2.0f * dull(noise()) * dsp::decay(t, 0.05f);
                       }),
                0.7f);
}

Pcm pickup(double seconds) {
  return finish(render(seconds,
                       [](float t) {
                         float s = 0;
                         const float notes[3] = {84, 88, 91};  // a major chord upward
                         for (int i = 0; i < 3; ++i) {
                           float u = t - 0.07f * static_cast<float>(i);
                           if (u >= 0) s += bell(u, dsp::noteHz(notes[i])) * dsp::decay(u, 0.25f);
                         }
                         return s;
                       }),
                0.55f);
}

Pcm objectiveAchieved(double seconds) {
  return finish(
      render(seconds,
             [](float t) { return bell(t, dsp::noteHz(88)) + bell(t - 0.16f, dsp::noteHz(95)) * (t >= 0.16f); }),
      0.55f);
}

Pcm levelComplete(double seconds) {
  // Up the major chord, then the chord held.
  return melody(seconds,
                {{0.00f, 72, 0.16f},
                 {0.16f, 76, 0.16f},
                 {0.32f, 79, 0.16f},
                 {0.48f, 84, 1.6f},
                 {0.48f, 79, 1.6f},
                 {0.48f, 76, 1.6f}},
                0.004f, 0.6f);
}

Pcm levelFailed(double seconds) {
  // Three steps down and a long low note that wavers.
  return melody(seconds, {{0.0f, 67, 0.3f}, {0.32f, 66, 0.3f}, {0.64f, 65, 0.3f}, {0.96f, 64, 1.3f}}, 0.012f, 0.55f);
}

Pcm fallbackTone(double seconds) {
  const float len = static_cast<float>(seconds);
  return finish(render(seconds, [len](float t) { return dsp::sine(330 * t) * dsp::envelope(t, len, 0.02f, 0.05f); }),
                0.2f);
}

struct Recipe {
  std::string_view name;
  std::function<Pcm(double)> make;
};

const std::vector<Recipe>& recipes() {
  static const std::vector<Recipe> r = {
      {"ui_click", [](double s) { return click(s, 1900); }},
      {"button_click", [](double s) { return click(s, 1500); }},
      {"garage_zoom", whoosh},
      {"objective_achieved", objectiveAchieved},
      {"countdown_three", [](double s) { return voice("three", s); }},
      {"countdown_two", [](double s) { return voice("two", s); }},
      {"countdown_one", [](double s) { return voice("one", s); }},
      {"countdown_go", [](double s) { return voice("go", s); }},
      {"level_complete", levelComplete},
      {"level_failed", levelFailed},
      {"engine_note", engineNote},
      {"tyre_squeal", tyreSqueal},
      {"nitrous_burst", nitrousBurst},
      {"car_hit", carHit},
      {"pickup", pickup},
      {"explosion", explosion},
      {"truck_crash", truckCrash},
      {"civilian_hit", civilianHit},
  };
  return r;
}

// "menu_track_2" -> 2; -1 when name is not prefix followed by a number.
int trackNumber(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix || name.size() == prefix.size()) return -1;
  int n = 0;
  for (char c : name.substr(prefix.size())) {
    if (c < '0' || c > '9' || n > 1000) return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The background tracks: their tune's seed and kind.
bool tuneOf(std::string_view name, int& seed, bool& menu) {
  if (int n = trackNumber(name, "menu_track_"); n >= 0) return seed = n, menu = true, true;
  if (int n = trackNumber(name, "gameplay_track_"); n >= 0) return seed = 100 + n, menu = false, true;
  return false;
}

}  // namespace

bool hasRecipe(std::string_view name) {
  for (const Recipe& r : recipes())
    if (r.name == name) return true;
  int seed = 0;
  bool menu = false;
  return tuneOf(name, seed, menu);
}

Pcm synthesize(std::string_view name, double seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds)) seconds = 0.1;
  for (const Recipe& r : recipes())
    if (r.name == name) return r.make(seconds);
  int seed = 0;
  bool menu = false;
  if (tuneOf(name, seed, menu)) return music(seed, menu, seconds);
  return fallbackTone(seconds);
}

std::unique_ptr<MusicMaker> sliced(std::string_view name, double seconds) {
  int seed = 0;
  bool menu = false;
  if (!tuneOf(name, seed, menu) || !(seconds > 0) || !std::isfinite(seconds)) return nullptr;
  return std::make_unique<MusicMaker>(seed, menu, seconds);
}

}  // namespace client::sound
