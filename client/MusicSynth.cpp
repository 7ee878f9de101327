// The background tracks: a tune generated from a seed, written as notes and drum hits and
// then played by a few small instruments.
//
// A tune holds whole four-bar phrases that fill the clip's length exactly (the tempo bends a
// little to make them fit), so it loops without a seam: the notes sounding over the end
// carry on into the start. Menu tunes are calmer (major keys, around 100 beats a minute,
// no lead over the first phrase); ride tunes drive on (minor keys, around 130, four on the
// floor). Every eighth bar of the ride tunes drops the drums for a breath.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "client/Dsp.h"
#include "client/SoundBank.h"

namespace client::sound {
namespace {

constexpr int kRate = 22050;

enum class Instrument { Pad, Bass, Pluck, Lead, Kick, Snare, Hat };

struct Event {
  double start;    // seconds
  double length;   // seconds
  float midi;      // note (drums: unused)
  float velocity;  // 0..1
  Instrument instrument;
};

// One sample of an instrument, u seconds into a note of the given length.
float play(const Event& e, float u, dsp::Noise& noise) {
  const float len = static_cast<float>(e.length);
  const float hz = dsp::noteHz(e.midi);
  switch (e.instrument) {
    case Instrument::Pad: {
      float s = dsp::triangle(hz * u) + dsp::triangle(hz * 1.003f * u) + 0.5f * dsp::triangle(hz * 2.002f * u);
      return 0.18f * s * dsp::envelope(u, len, 0.25f, 0.4f);
    }
    case Instrument::Bass:
      return 0.55f * dsp::saw(hz * u, 6) * dsp::envelope(u, len, 0.005f, 0.05f) *
             (0.55f + 0.45f * dsp::decay(u, 0.15f));
    case Instrument::Pluck:
      return 0.22f * (dsp::sine(hz * u) + 0.3f * dsp::sine(2 * hz * u)) * dsp::decay(u, 0.14f) *
             dsp::envelope(u, len, 0.002f, 0.02f);
    case Instrument::Lead: {
      float f = hz * (1 + 0.006f * std::sin(dsp::kTau * 5 * u) * std::min(1.0f, u * 3));
      float s = dsp::sine(f * u) + 0.33f * dsp::sine(3 * f * u) + 0.2f * dsp::sine(5 * f * u);
      return 0.2f * s * dsp::envelope(u, len, 0.02f, 0.08f);
    }
    case Instrument::Kick:
      return 0.9f * std::sin(dsp::kTau * (55 * u + 90 * (1 - std::exp(-u / 0.03f)) * 0.03f)) * dsp::decay(u, 0.12f);
    case Instrument::Snare:
      return (0.35f * noise() + 0.2f * dsp::sine(190 * u)) * dsp::decay(u, 0.07f);
    case Instrument::Hat:
      return 0.12f * noise() * dsp::decay(u, 0.018f);
  }
  return 0;
}

// Scale steps of the modes used.
const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// Chord progressions by scale degree (0 = the key's own chord), one chord a bar.
const int kMajorProgressions[3][4] = {{0, 4, 5, 3}, {0, 5, 3, 4}, {5, 3, 0, 4}};
const int kMinorProgressions[3][4] = {{0, 5, 2, 6}, {0, 6, 5, 6}, {0, 3, 5, 4}};

struct Key {
  int root;          // midi note of the key's tonic (octave 4)
  const int* scale;  // 7 steps
  // The note `degree` steps up the scale from the tonic (any whole number), plus octaves.
  float note(int degree, int octave = 0) const {
    int o = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    int d = degree - o * 7;
    return static_cast<float>(root + scale[d] + 12 * (o + octave));
  }
};

std::vector<Event> compose(int seed, bool menu, double seconds, double& barSeconds, int& bars) {
  dsp::Noise rng(static_cast<std::uint32_t>(seed * 7919 + 17));
  const double nominalBpm = menu ? 96 + 6 * (seed % 3) : 126 + 5 * (seed % 4);
  const double nominalBar = 4 * 60 / nominalBpm;
  bars = std::max(4, 4 * static_cast<int>(std::lround(seconds / (4 * nominalBar))));
  barSeconds = seconds / bars;
  const double beat = barSeconds / 4;

  const int roots[5] = {57, 60, 62, 55, 64};
  Key key{roots[rng.below(5)], menu ? kMajor : kMinor};
  const int* progression = menu ? kMajorProgressions[rng.below(3)] : kMinorProgressions[rng.below(3)];
  // The arpeggio's figure over a bar: chord tones 0..2 and the octave (3).
  const int figures[3][8] = {{0, 1, 2, 3, 2, 1, 0, 1}, {0, 2, 1, 3, 0, 2, 1, 2}, {0, 1, 2, 1, 3, 2, 1, 2}};
  const int* figure = figures[rng.below(3)];

  std::vector<Event> ev;
  auto add = [&](double at, double len, float midi, float vel, Instrument in) {
    ev.push_back({at, len, midi, vel, in});
  };
  int leadDegree = 4;
  // One bar past the end: the start again, so that what sounds over the end carries on into it.
  for (int bar = 0; bar <= bars; ++bar) {
    const int b = bar % bars;
    const double t0 = bar * barSeconds;
    const int chord = progression[b % 4];
    const bool intro = b < 4;
    const bool breath = !menu && b % 8 == 7;
    // Pad: the chord held over the bar.
    for (int tone = 0; tone < 3; ++tone) add(t0, barSeconds + 0.1, key.note(chord + 2 * tone, 0), 1, Instrument::Pad);
    // Bass: the chord's root, in quarters (menu) or eighths (ride).
    const int steps = menu ? 4 : 8;
    for (int i = 0; i < steps; ++i) {
      if (intro && menu) break;
      add(t0 + i * barSeconds / steps, barSeconds / steps * 0.9, key.note(chord, -2), 1, Instrument::Bass);
    }
    // Arpeggio: eighths over the chord.
    for (int i = 0; i < 8; ++i) {
      int tone = figure[i];
      float midi = tone == 3 ? key.note(chord, 2) : key.note(chord + 2 * tone, 1);
      add(t0 + i * beat / 2, beat / 2, midi, 1, Instrument::Pluck);
    }
    // Lead: after the first phrase, a tune that walks the scale and rests on chord tones.
    if (!intro && !(menu && b % 8 >= 6)) {
      const double rhythm[2][4] = {{1, 1, 1.5, 0.5}, {2, 1, 0.5, 0.5}};
      const double* r = rhythm[(b + seed) % 2];
      double at = t0;
      for (int i = 0; i < 4; ++i) {
        int stepBy = rng.below(5) - 2;  // -2..2 scale steps
        leadDegree = std::clamp(leadDegree + stepBy, 0, 9);
        if (i == 0) leadDegree = chord + 2 * rng.below(3);  // the bar opens on a chord tone
        add(at, r[i] * beat * 0.95, key.note(leadDegree, 1), 1, Instrument::Lead);
        at += r[i] * beat;
      }
    }
    // Drums.
    if (intro || breath) continue;
    for (int i = 0; i < 4; ++i) {
      if (!menu || i % 2 == 0) add(t0 + i * beat, 0.4, 0, 1, Instrument::Kick);
      if (i % 2 == 1) add(t0 + i * beat, 0.25, 0, 1, Instrument::Snare);
    }
    for (int i = 0; i < 8; ++i) add(t0 + i * beat / 2, 0.08, 0, i % 2 ? 1.0f : 0.6f, Instrument::Hat);
  }
  return ev;
}

}  // namespace

struct MusicMaker::State {
  std::vector<Event> events;
  std::size_t next = 0;
  std::size_t overlap = 0;
  std::vector<float> mix;
  dsp::Noise noise;
  bool whole = false;
  explicit State(int seed) : noise(static_cast<std::uint32_t>(seed + 1)) {}
};

MusicMaker::MusicMaker(int seed, bool menu, double seconds) : state_(std::make_unique<State>(seed)) {
  double barSeconds = 0;
  int bars = 0;
  state_->events = compose(seed, menu, seconds, barSeconds, bars);
  const std::size_t loop = static_cast<std::size_t>(std::lround(seconds * kRate));
  state_->overlap = static_cast<std::size_t>(std::lround(barSeconds * kRate));
  state_->mix.assign(loop + state_->overlap, 0.0f);
}

MusicMaker::~MusicMaker() = default;

bool MusicMaker::step(std::size_t samples) {
  State& st = *state_;
  std::size_t made = 0;
  // The notes in their order (the noise of the drums is drawn in it), as many as the slice holds.
  while (st.next < st.events.size() && made < samples) {
    const Event& e = st.events[st.next++];
    const std::size_t from = static_cast<std::size_t>(std::lround(e.start * kRate));
    const std::size_t to = std::min(st.mix.size(), from + static_cast<std::size_t>(std::lround(e.length * kRate)));
    for (std::size_t i = from; i < to; ++i)
      st.mix[i] += e.velocity * play(e, static_cast<float>(i - from) / kRate, st.noise);
    made += to > from ? to - from : 1;
  }
  if (st.next < st.events.size()) return false;
  if (!st.whole) {
    for (float& s : st.mix) s = dsp::soft(s * 0.8f);
    dsp::closeLoop(st.mix, st.overlap);
    dsp::normalize(st.mix, 0.7f);
    st.whole = true;
  }
  return true;
}

Pcm MusicMaker::take() {
  Pcm p;
  p.rate = kRate;
  p.samples = std::move(state_->mix);
  return p;
}

Pcm music(int seed, bool menu, double seconds) {
  MusicMaker maker(seed, menu, seconds);
  while (!maker.step(static_cast<std::size_t>(-1))) {}
  return maker.take();
}

}  // namespace client::sound
