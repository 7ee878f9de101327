/*
 * Runs the playback clocks of animation clips, particle effects and videos. Enabling a component
 * can start it, update adds the frame's time to its clock, and at the end the clock either wraps
 * round or playback ends. Disabling goes through stop(), so a component enabled again begins at
 * zero rather than where it left off.
 */
#include "engine/media/Media.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

// ---------------- animation ----------------

void Animation::addClip(const std::string& name, double length, bool loopClip) {
  // Written as !(length > 0) so that NaN is refused too. A zero length would make the fmod in
  // update give NaN.
  if (name.empty() || !(length > 0) || !std::isfinite(length)) {
    log::error(cat("Animation clip '", name, "' on '", this->name(), "' needs a name and a positive length"));
    return;
  }
  for (auto& c : clips)
    if (c.name == name) {
      // Changed in place: if this clip is playing, its clock runs on and the next update measures
      // it against the new length.
      c.length = length;
      c.loop = loopClip;
      return;
    }
  clips.push_back({name, length, loopClip});
  if (clip.empty()) clip = name;
}

// The pointer goes into clips, so adding a clip can invalidate it; playback therefore keeps the
// name instead.
const Animation::Clip* Animation::findClip(const std::string& name) const {
  for (const auto& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

bool Animation::play(const std::string& name) {
  if (!findClip(name)) {
    log::error(cat("The animation on '", this->name(), "' has no clip '", name, "' to play"));
    return false;
  }
  current_ = name;
  time_ = 0;
  return true;
}

bool Animation::play() {
  if (clip.empty()) {
    log::error(cat("The animation on '", name(), "' has no default clip to play"));
    return false;
  }
  return play(clip);
}

void Animation::stop() {
  current_.clear();
  time_ = 0;
}

void Animation::onEnable() {
  // Looks the clip up first because play() would write an error line each time a component without
  // a default clip is enabled.
  if (playAutomatically && findClip(clip)) play(clip);
}

void Animation::update() {
  // Looked up afresh every frame, so a playing clip that has been removed from clips simply stops.
  const Clip* c = current_.empty() ? nullptr : findClip(current_);
  if (!c) {
    stop();
    return;
  }
  time_ += time::deltaTime();
  if (time_ < c->length) return;
  // The remainder carries the overshoot into the next round: with a length of 2, a clock at 2.1
  // goes on from 0.1.
  if (c->loop)
    time_ = std::fmod(time_, c->length);
  else
    stop();
}

// ---------------- particle effect ----------------

void ParticleEffect::play() {
  if (playing_) return;
  playing_ = true;
  time_ = 0;
}

void ParticleEffect::stop() {
  playing_ = false;
  time_ = 0;
}

void ParticleEffect::onEnable() {
  if (playOnAwake) play();
}

void ParticleEffect::update() {
  if (!playing_) return;
  time_ += time::deltaTime();
  if (time_ < duration) return;
  // A duration of zero cannot be wrapped, so such an effect stops at its first update even when
  // loop is set.
  if (loop && duration > 0)
    time_ = std::fmod(time_, duration);
  else
    stop();
}

// ---------------- video ----------------

void VideoPlayer::play() {
  if (clip.empty() || !(length > 0)) {
    log::error(cat("The video player on '", name(), "' has no video to play"));
    return;
  }
  // Only a paused video keeps its position; play() on a running one falls through and restarts it,
  // unlike ParticleEffect::play().
  if (playing_ && paused_) {
    paused_ = false;
    return;
  }
  playing_ = true;
  paused_ = false;
  time_ = 0;
}

void VideoPlayer::pause() {
  // Pausing a stopped video does nothing, so paused_ is never set without playing_.
  if (playing_) paused_ = true;
}

void VideoPlayer::stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
}

void VideoPlayer::onEnable() {
  if (playOnAwake) play();
}

void VideoPlayer::update() {
  if (!playing_ || paused_) return;
  time_ += time::unscaledDeltaTime();
  if (time_ < length) return;
  if (isLooping) {
    time_ = std::fmod(time_, length);
  } else {
    playing_ = false;
    time_ = length;  // the last frame stays up
  }
  // Comes last, so that a play() or stop() made by a handler is not overwritten here. It runs once
  // per update, however many rounds a long frame covers: length 1 and a clock at 2.5 give one call
  // and 0.5.
  loopPointReached.invoke(*this);
}

KESTREL_REGISTER(Animation) {
  r.field("clip", &Animation::clip)
      .field("playAutomatically", &Animation::playAutomatically)
      .prop("time", &Animation::time)
      .op("play", static_cast<bool (Animation::*)(const std::string&)>(&Animation::play))
      .op("play", static_cast<bool (Animation::*)()>(&Animation::play))
      .op("stop", &Animation::stop)
      .op("isPlaying", static_cast<bool (Animation::*)(const std::string&) const>(&Animation::isPlaying))
      .op("isPlaying", static_cast<bool (Animation::*)() const>(&Animation::isPlaying));
}

KESTREL_REGISTER(ParticleEffect) {
  r.field("duration", &ParticleEffect::duration)
      .field("loop", &ParticleEffect::loop)
      .field("playOnAwake", &ParticleEffect::playOnAwake)
      .prop("isPlaying", &ParticleEffect::isPlaying)
      .op("play", &ParticleEffect::play)
      .op("stop", &ParticleEffect::stop);
}

KESTREL_REGISTER(VideoPlayer) {
  r.field("clip", &VideoPlayer::clip)
      .field("targetTexture", &VideoPlayer::targetTexture)
      .field("length", &VideoPlayer::length)
      .field("playOnAwake", &VideoPlayer::playOnAwake)
      .field("isLooping", &VideoPlayer::isLooping)
      .prop("isPlaying", &VideoPlayer::isPlaying)
      .prop("time", &VideoPlayer::time)
      .op("play", &VideoPlayer::play)
      .op("pause", &VideoPlayer::pause)
      .op("stop", &VideoPlayer::stop);
}

}  // namespace engine
