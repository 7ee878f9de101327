#pragma once
// Small building blocks for the sounds made in code (client/SoundBank.h): a noise source
// that gives the same numbers on every run, filters, envelopes and a few oscillators.
//
//   client::dsp::Noise noise(7);
//   client::dsp::Biquad band = client::dsp::Biquad::bandPass(44100, 1800, 4);
//   float s = band(noise()) * client::dsp::decay(t, 0.2f);
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace client::dsp {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTau = 2.0f * kPi;

// White noise in -1..1 from a seed: the same sequence on every machine and run.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {
    if (state_ == 0) state_ = 1;
  }
  float operator()() { return static_cast<float>(next()) / 2147483648.0f - 1.0f; }
  // A whole number from 0 to n - 1 (n > 0).
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

 private:
  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  std::uint32_t state_;
};

// A second-order filter (the usual cookbook forms).
class Biquad {
 public:
  static Biquad lowPass(float rate, float freq, float q = 0.707f) { return make(rate, freq, q, Kind::Low); }
  static Biquad highPass(float rate, float freq, float q = 0.707f) { return make(rate, freq, q, Kind::High); }
  static Biquad bandPass(float rate, float freq, float q) { return make(rate, freq, q, Kind::Band); }

  // Moves the corner (or centre) frequency, keeping what the filter holds.
  void retune(float rate, float freq, float q) {
    Biquad b = make(rate, freq, q, kind_);
    b0_ = b.b0_, b1_ = b.b1_, b2_ = b.b2_, a1_ = b.a1_, a2_ = b.a2_;
  }

  float operator()(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  enum class Kind { Low, High, Band };
  static Biquad make(float rate, float freq, float q, Kind kind) {
    Biquad b;
    b.kind_ = kind;
    freq = std::fmin(std::fmax(freq, 10.0f), rate * 0.45f);
    float w = kTau * freq / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    float a0 = 1 + alpha;
    switch (kind) {
      case Kind::Low:
        b.b0_ = (1 - c) / 2, b.b1_ = 1 - c, b.b2_ = (1 - c) / 2;
        break;
      case Kind::High:
        b.b0_ = (1 + c) / 2, b.b1_ = -(1 + c), b.b2_ = (1 + c) / 2;
        break;
      case Kind::Band:
        b.b0_ = alpha, b.b1_ = 0, b.b2_ = -alpha;
        break;
    }
    b.b0_ /= a0, b.b1_ /= a0, b.b2_ /= a0;
    b.a1_ = -2 * c / a0;
    b.a2_ = (1 - alpha) / a0;
    return b;
  }
  Kind kind_ = Kind::Low;
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// exp(-t / tau): a struck or plucked sound dying away.
inline float decay(float t, float tau) { return t < 0 ? 0 : std::exp(-t / tau); }

// Rises over attack seconds, holds, falls over release seconds before length.
inline float envelope(float t, float length, float attack, float release) {
  if (t < 0 || t > length) return 0;
  float a = attack > 0 ? std::fmin(1.0f, t / attack) : 1.0f;
  float r = release > 0 ? std::fmin(1.0f, (length - t) / release) : 1.0f;
  return a * r;
}

inline float sine(float phase) { return std::sin(kTau * phase); }
// A triangle wave over one cycle of phase (0..1).
inline float triangle(float phase) {
  float p = phase - std::floor(phase);
  return p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
}
// A band-limited sawtooth: its first `harmonics` partials.
inline float saw(float phase, int harmonics) {
  float s = 0;
  for (int k = 1; k <= harmonics; ++k) s += std::sin(kTau * phase * static_cast<float>(k)) / static_cast<float>(k);
  return s * 0.6f;
}

// The frequency of a note: 69 is the A of 440 Hz, one step a semitone.
inline float noteHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// Soft limiting into -1..1.
inline float soft(float x) { return std::tanh(x); }

// Scales the samples so that the loudest reaches peak.
inline void normalize(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::fmax(m, std::fabs(v));
  if (m <= 0) return;
  for (float& v : s) v *= peak / m;
}

// Short fades at both ends, so a sound starts and stops without a click.
inline void fadeEnds(std::vector<float>& s, int rate, float seconds = 0.004f) {
  std::size_t n = std::min(s.size() / 2, static_cast<std::size_t>(static_cast<float>(rate) * seconds));
  for (std::size_t i = 0; i < n; ++i) {
    float g = static_cast<float>(i) / static_cast<float>(n);
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
}

// Folds the last `overlap` samples into the first ones and drops them, so that a loop
// joins its end to its start without a seam.
inline void closeLoop(std::vector<float>& s, std::size_t overlap) {
  if (overlap == 0 || s.size() <= 2 * overlap) return;
  std::size_t start = s.size() - overlap;
  for (std::size_t i = 0; i < overlap; ++i) {
    float g = static_cast<float>(i) / static_cast<float>(overlap);
    s[i] = s[i] * g + s[start + i] * (1 - g);
  }
  s.resize(start);
}

}  // namespace client::dsp
