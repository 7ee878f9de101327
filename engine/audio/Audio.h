#pragma once
// Sound: clips, sources that play them, the listener and its global pause.
//
// There is no sound device in the engine: sources keep the state of what they play (which
// clip, how far in, muted, volume, pitch, where they sit) and the desktop client reads it and
// makes the noise (client/AudioOutput.h). Playback time advances with unscaled frame time
// (times the pitch), so sound keeps running when the game's time scale slows or stops the
// ride; the listener's pause stops every source where it is, except a source that ignores it
// (a jingle that plays over a result panel).
//
// A source with a spatial blend of 1 sounds from its object's position, heard from the
// object of the scene's AudioListener: at full volume up to minDistance metres, fading with
// distance beyond (inverse distance, clamped at maxDistance). A blend of 0 (the default) is
// heard the same everywhere: interface sounds and music.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

// A named sound asset and its length. Clips live for the whole run in one registry, so
// scenes and scenario commands refer to them by name.
struct AudioClip {
  std::string name;
  double length = 0;  // seconds
};

namespace audio {
// Registers a clip (or updates the length of a known one) and returns it. A length that is
// not a positive number writes an error line and returns nothing.
const AudioClip* addClip(std::string_view name, double lengthSeconds);
const AudioClip* findClip(std::string_view name);  // nothing when unknown
}  // namespace audio

// Scene fields hold clips by name: a clip field reads as its clip's name (or none) and can be
// set from a known clip's name.
template <>
struct Conv<const AudioClip*> {
  static Value to(const AudioClip* c) { return c ? Value(c->name) : Value(); }
  static bool from(const Value& v, const AudioClip*& out) {
    if (v.isNone()) {
      out = nullptr;
      return true;
    }
    if (!v.is<std::string>()) return false;
    const AudioClip* c = audio::findClip(v.as<std::string>());
    if (!c) return false;
    out = c;
    return true;
  }
};

class AudioSource : public Component {
 public:
  // A clip played once over whatever the source is playing.
  struct OneShot {
    const AudioClip* clip = nullptr;
    double time = 0;
    float volumeScale = 1;
    std::uint64_t id = 0;  // unique for the run, so a reader tells one-shots apart
  };

  const AudioClip* clip = nullptr;
  bool loop = false;
  bool mute = false;                 // still plays (time runs), silently
  float volume = 1;                  // 0..1
  bool playOnAwake = true;           // starts the clip whenever the source is enabled
  float pitch = 1;                   // playback speed and pitch, kPitchMin..kPitchMax
  float spatialBlend = 0;            // 0: heard the same everywhere; 1: from the object's position
  float minDistance = 5;             // metres heard at full volume (spatial sources)
  float maxDistance = 500;           // metres beyond which it fades no further
  bool ignoreListenerPause = false;  // plays on while the listener is paused

  static constexpr float kPitchMin = 0.1f, kPitchMax = 4.0f;

  // Starts the clip from its beginning; a paused source resumes where it was instead.
  // Without a clip nothing plays. A source that is disabled or on a hidden object writes an
  // error line and does not play.
  void play();
  void playOneShot(const AudioClip* c, float volumeScale);
  void playOneShot(const AudioClip* c) { playOneShot(c, 1); }
  void pause();  // the clip and the one-shots hold where they are
  void unPause();
  void stop();  // the clip goes back to its start; one-shots end

  bool isPlaying() const { return clipPlaying() || !oneShots_.empty(); }  // paused: false
  bool clipPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  // The clip has started and not ended or been stopped (paused or not).
  bool clipStarted() const { return playing_; }
  // Whether the listener's pause holds this source now.
  bool heldByListener() const;
  // Pitch within its range (a bad value counts as 1).
  float effectivePitch() const;
  double time() const { return time_; }
  void setTime(double t);
  const std::vector<OneShot>& oneShots() const { return oneShots_; }
  // Grows each time the clip starts from its beginning, so a reader notices a restart.
  std::uint64_t playCount() const { return playCount_; }
  // Whether the client should hear the source now.
  bool audible() const;
  bool isSpatial() const { return spatialBlend >= 0.5f; }

  // Moves playback on by dt seconds (the sound system calls it once per frame).
  void advance(double dt);

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  bool canPlay(const char* what) const;
  bool playing_ = false;
  bool paused_ = false;
  double time_ = 0;
  std::uint64_t playCount_ = 0;
  std::vector<OneShot> oneShots_;
};

// The ears of the scene. Its pause (shared by the whole game, listener or not) holds every
// source where it is until lifted.
class AudioListener : public Component {
 public:
  bool paused() const;
  void setPaused(bool on);
};

// Advances every source at the start of each frame.
class AudioSystem : public System {
 public:
  int order() const override { return -500; }
  void beginFrame() override;
  void add(AudioSource& s);
  void remove(AudioSource& s);
  bool paused() const { return paused_; }
  void setPaused(bool on) { paused_ = on; }
  // Every source that woke and is not destroyed, in the order they woke.
  const std::vector<AudioSource*>& sources() const { return sources_; }

 private:
  std::vector<AudioSource*> sources_;
  bool paused_ = false;
};

namespace audio {
void setListenerPaused(bool paused);
bool listenerPaused();
// Every sound source in the loaded scenes, on hidden objects too.
std::vector<AudioSource*> allSources();
// The scene's ears: the first listener on an active object, or none.
AudioListener* listener();
}  // namespace audio

}  // namespace engine
