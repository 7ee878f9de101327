/*
 * Tracks the playback state of sounds without producing any. A source joins the AudioSystem's list
 * in awake and leaves it in onDestroy; in between, beginFrame hands unscaled frame time to
 * advance, which moves the clip and the one-shots along. Clips sit in one registry, and sources
 * point into it. The listener's pause is a single flag in the AudioSystem, separate from each
 * source's own paused_.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

namespace audio {
namespace {
// Built on first use, so static initialisers elsewhere can register clips safely. Entries are not
// erased and each AudioClip keeps its address, so the raw pointers held by sources and one-shots
// stay valid.
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& clips() {
  static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> c;
  return c;
}
}  // namespace

const AudioClip* addClip(std::string_view name, double lengthSeconds) {
  // Written as !(x > 0) so that NaN is refused too. The fmod in advance relies on a positive,
  // finite length.
  if (name.empty() || !(lengthSeconds > 0) || !std::isfinite(lengthSeconds)) {
    log::error(cat("Audio clip '", name, "' needs a name and a positive length, got ", lengthSeconds));
    return nullptr;
  }
  auto& all = clips();
  auto it = all.find(name);
  if (it == all.end())
    it = all.emplace(std::string(name), std::make_unique<AudioClip>(AudioClip{std::string(name), 0})).first;
  // A known clip is changed in place, so sources already holding it get the new length.
  it->second->length = lengthSeconds;
  return it->second.get();
}

const AudioClip* findClip(std::string_view name) {
  auto& all = clips();
  auto it = all.find(name);
  return it == all.end() ? nullptr : it->second.get();
}

void setListenerPaused(bool paused) { world().system<AudioSystem>().setPaused(paused); }
bool listenerPaused() {
  auto* s = world().findSystem<AudioSystem>();
  return s && s->paused();
}
std::vector<AudioSource*> allSources() { return world().findObjectsOfType<AudioSource>(true); }
AudioListener* listener() { return world().findObjectOfType<AudioListener>(); }

}  // namespace audio

// ---------------- source ----------------

namespace {
// Shared by all sources; starting at 1 leaves 0 to a OneShot that was never queued.
std::uint64_t g_nextOneShot = 1;
}

bool AudioSource::canPlay(const char* what) const {
  if (destroyed() || !isActiveAndEnabled()) {
    log::error(cat("Can't ", what, " on the sound source of '", name(), "': it is disabled or its object is hidden"));
    return false;
  }
  return true;
}

void AudioSource::play() {
  if (!canPlay("play")) return;
  if (!clip) return;
  // Resuming needs both flags. A source paused while only one-shots ran has playing_ false and
  // starts its clip afresh, and one already playing unpaused restarts from 0.
  if (paused_ && playing_) {
    paused_ = false;
    return;
  }
  paused_ = false;
  playing_ = true;
  time_ = 0;
  ++playCount_;
}

void AudioSource::playOneShot(const AudioClip* c, float volumeScale) {
  if (!canPlay("play a one-shot")) return;
  if (!c) return;
  oneShots_.push_back({c, 0, volumeScale, g_nextOneShot++});
}

void AudioSource::pause() {
  // An idle source is not marked paused, otherwise a one-shot queued later would hang at 0 until
  // unPause, play or stop.
  if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::unPause() { paused_ = false; }

void AudioSource::stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
  oneShots_.clear();
}

void AudioSource::setTime(double t) {
  if (!clip || !(t >= 0) || t > clip->length) {
    log::error(cat("Sound source '", name(), "': time ", t, " is outside its clip"));
    return;
  }
  time_ = t;
}

bool AudioSource::heldByListener() const { return !ignoreListenerPause && audio::listenerPaused(); }

float AudioSource::effectivePitch() const {
  // NaN compares false with both bounds, so clamp can't bring it into range, and it would spoil
  // time_ for good.
  if (std::isnan(pitch)) return 1;
  return std::clamp(pitch, kPitchMin, kPitchMax);
}

bool AudioSource::audible() const {
  return isPlaying() && !mute && volume > 0 && isActiveAndEnabled() && !heldByListener();
}

void AudioSource::advance(double dt) {
  if (paused_ || dt <= 0) return;
  // Pitch scales the one-shots too: at pitch 2, a 0.1 s frame moves everything on by 0.2 s.
  dt *= effectivePitch();
  if (playing_) {
    if (!clip) {
      playing_ = false;
      time_ = 0;
    } else {
      time_ += dt;
      if (time_ >= clip->length) {
        if (loop) {
          // Keeps the overshoot, even when a step spans several loops: with length 2, time 1.9 and
          // a step of 4.5, 6.4 wraps to 0.4.
          time_ = std::fmod(time_, clip->length);
        } else {
          playing_ = false;
          time_ = 0;
        }
      }
    }
  }
  for (auto& s : oneShots_) s.time += dt;
  std::erase_if(oneShots_, [](const OneShot& s) { return s.time >= s.clip->length; });
}

void AudioSource::awake() { world().system<AudioSystem>().add(*this); }

void AudioSource::onEnable() {
  if (playOnAwake && clip) play();
}

// A source that is switched off or hidden goes quiet and starts over when enabled again.
void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
  if (auto* s = world().findSystem<AudioSystem>()) s->remove(*this);
}

// ---------------- listener ----------------

bool AudioListener::paused() const { return audio::listenerPaused(); }
void AudioListener::setPaused(bool on) { audio::setListenerPaused(on); }

// ---------------- system ----------------

void AudioSystem::add(AudioSource& s) {
  // A source listed twice would be advanced twice a frame.
  if (std::find(sources_.begin(), sources_.end(), &s) == sources_.end()) sources_.push_back(&s);
}

void AudioSystem::remove(AudioSource& s) { std::erase(sources_, &s); }

void AudioSystem::beginFrame() {
  double dt = world().time().unscaledDeltaTime;
  // The listener's pause only skips the step and leaves paused_ alone, so lifting it does not
  // resume sources that were paused on their own.
  for (auto* s : sources_)
    if (!s->destroyed() && s->isActiveAndEnabled() && (!paused_ || s->ignoreListenerPause)) s->advance(dt);
}

KESTREL_REGISTER(AudioSource) {
  r.field("clip", &AudioSource::clip)
      .field("loop", &AudioSource::loop)
      .field("mute", &AudioSource::mute)
      .field("volume", &AudioSource::volume)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("pitch", &AudioSource::pitch)
      .field("spatialBlend", &AudioSource::spatialBlend)
      .field("minDistance", &AudioSource::minDistance)
      .field("maxDistance", &AudioSource::maxDistance)
      .field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
      .prop("isPlaying", &AudioSource::isPlaying)
      .prop("isPaused", &AudioSource::isPaused)
      .prop("time", &AudioSource::time)
      .op("play", &AudioSource::play)
      .op("playOneShot", static_cast<void (AudioSource::*)(const AudioClip*)>(&AudioSource::playOneShot))
      .op("playOneShot", static_cast<void (AudioSource::*)(const AudioClip*, float)>(&AudioSource::playOneShot))
      .op("pause", &AudioSource::pause)
      .op("unPause", &AudioSource::unPause)
      .op("stop", &AudioSource::stop);
}

KESTREL_REGISTER(AudioListener) { r.prop("pause", &AudioListener::paused, &AudioListener::setPaused); }

}  // namespace engine
