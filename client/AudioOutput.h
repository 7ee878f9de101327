#pragma once
// What a player hears: the engine's sound model (engine/audio/Audio.h) played through
// OpenAL. After every frame (the frame loop's, client/FrameLoop.h) each sound source of the
// world is brought in line:
//
//   * the clip that plays on it (from its start, or where a paused source holds), looping or
//     not, at its volume and pitch, silent while muted (its time still runs);
//   * every one-shot over it on a voice of its own, so a click never cuts the music;
//   * pause, stop, a hidden or disabled source, the listener's global pause (a source that
//     ignores it plays on);
//   * where it sits: a spatial source sounds from its object, heard from the listener's
//     object (the camera) with the distance fading of its min and max distance.
//
// The model's time leads: a voice that drifts from its source's time (a slow frame) is put
// back where the source is. Clips are made by client/SoundBank.h the first time they play;
// long ones (music) are made on a thread of their own (in the browser build, which has no
// thread, a slice each frame: client/SoundBank.h's MusicMaker) and start, at the source's
// time, once ready.
//
//   std::string why;
//   auto out = client::AudioOutput::open(why);      // the system's sound device
//   if (!out) log(why);                             // no device: the game plays silent
//   ... each frame: world.advance(dt); out->sync(world); ...
//
// Tests open a loopback device instead, which makes no sound and renders what a player would
// hear into memory on request (openLoopback, render).
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/SoundBank.h"
#include "engine/core/Ref.h"

namespace engine {
class World;
class AudioSource;
struct AudioClip;
}  // namespace engine

namespace client {

class AudioOutput {
 public:
  // The system's default sound device; none (and why) when there is no device to open.
  static std::unique_ptr<AudioOutput> open(std::string& why);
  // A device that renders into memory, stereo at sampleRate (tests).
  static std::unique_ptr<AudioOutput> openLoopback(int sampleRate, std::string& why);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Brings every voice in line with the world's sources and listener; the frame loop calls it
  // after each frame. The voices still playing stop when the output goes.
  void sync(engine::World& world);

  // Loopback only: the next `frames` sample frames, left and right interleaved, -1..1.
  std::vector<float> render(int frames);
  // Makes the clip's samples now (instead of on a thread), so that it can start at once.
  void prepare(const engine::AudioClip* clip);

  int sampleRate() const { return rate_; }
  std::string deviceName() const;
  int voicesInUse() const;  // OpenAL sources playing or held for the model's sources
  static constexpr int kMaxVoices = 64;

 private:
  struct Voice {
    unsigned source = 0;  // the OpenAL source, 0 for none
    const engine::AudioClip* clip = nullptr;
    std::uint64_t playCount = 0;
    std::uint64_t shot = 0;  // the one-shot's id (one-shot voices)
    bool started = false;    // told to play since it took this clip or start
  };
  struct Tracked {
    engine::Ref<engine::AudioSource> ref;
    Voice main;
    std::vector<Voice> shots;
    bool seen = false;
  };
  struct Clip {
    unsigned buffer = 0;
    double length = 0;
    std::future<sound::Pcm> making;
    std::unique_ptr<sound::MusicMaker> slices;  // a tune made a slice a frame (no thread to make it on)
    double slicesLength = 0;                    // the length it is made for
  };

  AudioOutput() = default;
  bool start(void* device, bool loopback, int rate, std::string& why);
  void syncSource(engine::AudioSource& s, Tracked& t);
  void syncListener(engine::World& world);
  // The clip's buffer, 0 while it is being made.
  unsigned buffer(const engine::AudioClip* clip);
  unsigned takeSource();
  void release(Voice& v);
  void releaseAll(Tracked& t);

  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
  bool loopback_ = false;
  int rate_ = 0;
  std::map<const engine::AudioSource*, Tracked> tracked_;
  std::map<const engine::AudioClip*, Clip> clips_;
  std::vector<unsigned> freeSources_;
  int sourcesMade_ = 0;
  bool warnedFull_ = false;
};

}  // namespace client
