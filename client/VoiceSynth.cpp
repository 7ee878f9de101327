// The countdown voice: "three", "two", "one", "go", spoken by a small formant synthesiser.
// A voiced buzz (the glottis: a band-limited sawtooth at the voice's pitch) goes through
// three resonators in a row (the vocal tract's formants F1..F3), and a noise source through a
// band of its own makes the consonants (the "th" of three, the bursts of t and g). Each word
// is a few key frames of formants, loudness and pitch, joined by straight lines.
#include <cmath>
#include <vector>

#include "client/Dsp.h"
#include "client/SoundBank.h"

namespace client::sound {
namespace {

constexpr int kRate = 44100;

struct Frame {
  float t;           // seconds into the word
  float f1, f2, f3;  // formants, Hz
  float voiced;      // loudness of the buzz, 0..1
  float noise;       // loudness of the noise, 0..1
  float noiseHz;     // centre of the noise band
  float pitch;       // Hz
};

// The words, as key frames (formant values from the usual vowel charts).
const std::vector<Frame>& wordFrames(std::string_view word) {
  static const std::vector<Frame> three = {
      {0.00f, 350, 1100, 1600, 0.0f, 0.00f, 5500, 128},  // "th": a soft hiss
      {0.02f, 350, 1100, 1600, 0.0f, 0.35f, 5500, 128}, {0.10f, 350, 1100, 1600, 0.0f, 0.30f, 5000, 128},
      {0.13f, 350, 1100, 1600, 0.6f, 0.05f, 3000, 126},  // "r": a low third formant
      {0.21f, 300, 1800, 2300, 1.0f, 0.00f, 3000, 122}, {0.30f, 270, 2300, 3000, 1.0f, 0.00f, 3000, 118},  // "ee"
      {0.46f, 270, 2300, 3000, 0.6f, 0.00f, 3000, 108}, {0.54f, 270, 2300, 3000, 0.0f, 0.00f, 3000, 104},
  };
  static const std::vector<Frame> two = {
      {0.000f, 350, 1600, 2600, 0.0f, 0.0f, 4000, 128},
      {0.010f, 350, 1600, 2600, 0.0f, 1.0f, 4200, 128},  // the burst of "t"
      {0.025f, 350, 1600, 2600, 0.0f, 0.4f, 2600, 128},  // its breath
      {0.080f, 350, 1600, 2600, 0.3f, 0.1f, 2600, 126},
      {0.140f, 310, 1000, 2300, 1.0f, 0.0f, 2600, 122},  // "oo"
      {0.440f, 300, 900, 2250, 0.7f, 0.0f, 2600, 108},
      {0.520f, 300, 900, 2250, 0.0f, 0.0f, 2600, 104},
  };
  static const std::vector<Frame> one = {
      {0.00f, 300, 650, 2200, 0.2f, 0.0f, 2000, 126},  // "w": lips rounded
      {0.06f, 300, 650, 2200, 0.8f, 0.0f, 2000, 126},   {0.16f, 620, 1200, 2500, 1.0f, 0.0f, 2000, 122},  // "u" of "up"
      {0.32f, 600, 1250, 2500, 1.0f, 0.0f, 2000, 116},  {0.38f, 280, 1600, 2500, 0.5f, 0.0f, 2000, 110},  // "n": a hum
      {0.50f, 280, 1600, 2500, 0.35f, 0.0f, 2000, 104}, {0.56f, 280, 1600, 2500, 0.0f, 0.0f, 2000, 102},
  };
  static const std::vector<Frame> go = {
      {0.000f, 300, 1500, 2200, 0.0f, 0.0f, 1500, 160},
      {0.015f, 300, 1500, 2200, 0.0f, 0.9f, 1500, 160},  // the burst of "g"
      {0.030f, 300, 1500, 2200, 0.3f, 0.2f, 1500, 165},
      {0.090f, 520, 950, 2400, 1.0f, 0.0f, 1500, 180},  // "o", called out
      {0.300f, 450, 850, 2400, 1.0f, 0.0f, 1500, 160},
      {0.480f, 340, 750, 2300, 0.8f, 0.0f, 1500, 130},  // gliding to "oo"
      {0.580f, 340, 750, 2300, 0.0f, 0.0f, 1500, 120},
  };
  if (word == "three") return three;
  if (word == "two") return two;
  if (word == "one") return one;
  return go;
}

Frame at(const std::vector<Frame>& frames, float t) {
  if (t <= frames.front().t) return frames.front();
  for (std::size_t i = 1; i < frames.size(); ++i) {
    const Frame& a = frames[i - 1];
    const Frame& b = frames[i];
    if (t > b.t) continue;
    float u = (t - a.t) / (b.t - a.t);
    auto mix = [u](float x, float y) { return x + (y - x) * u; };
    return {t,
            mix(a.f1, b.f1),
            mix(a.f2, b.f2),
            mix(a.f3, b.f3),
            mix(a.voiced, b.voiced),
            mix(a.noise, b.noise),
            mix(a.noiseHz, b.noiseHz),
            mix(a.pitch, b.pitch)};
  }
  Frame last = frames.back();
  last.voiced = last.noise = 0;
  return last;
}

// One formant: a two-pole resonator of unit gain at its centre.
class Resonator {
 public:
  float operator()(float x, float hz, float bandwidth) {
    float r = std::exp(-dsp::kPi * bandwidth / kRate);
    float c = -r * r;
    float b = 2 * r * std::cos(dsp::kTau * hz / kRate);
    float a = 1 - b - c;
    float y = a * x + b * y1_ + c * y2_;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  float y1_ = 0, y2_ = 0;
};

}  // namespace

Pcm voice(std::string_view word, double seconds) {
  const std::vector<Frame>& frames = wordFrames(word);
  Pcm p;
  p.rate = kRate;
  p.samples.resize(static_cast<std::size_t>(std::max(1.0, seconds * kRate)));
  dsp::Noise noise(static_cast<std::uint32_t>(word.size() * 97 + 3));
  dsp::Biquad noiseBand = dsp::Biquad::bandPass(kRate, 3000, 1.5f);
  Resonator r1, r2, r3, r4;
  float phase = 0;
  for (std::size_t i = 0; i < p.samples.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    Frame f = at(frames, t);
    phase += f.pitch / kRate;
    phase -= std::floor(phase);
    int harmonics = static_cast<int>(4000 / f.pitch);
    float buzz = dsp::saw(phase, harmonics) * f.voiced;
    // A little breath in the buzz keeps it from sounding like a machine.
    buzz += 0.03f * noise() * f.voiced;
    float tract = r4(r3(r2(r1(buzz, f.f1, 80), f.f2, 100), f.f3, 150), 3500, 250);
    noiseBand.retune(kRate, f.noiseHz, 1.5f);
    float hiss = noiseBand(noise()) * f.noise;
    p.samples[i] = tract + 0.6f * hiss;
  }
  dsp::normalize(p.samples, 0.8f);
  dsp::fadeEnds(p.samples, p.rate);
  return p;
}

}  // namespace client::sound
