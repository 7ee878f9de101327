/*
 * Keeps a set of OpenAL sources matched to the engine's sound sources, one pass per frame. sync
 * places the listener, hands each live source to syncSource, then frees the voices of sources that
 * have gone. syncSource asks buffer for a clip's samples and takes a voice only once they are
 * ready, so a clip still being made is simply tried again next frame. Voices come from a shared
 * pool that takeSource draws on and release refills. The device and context must be started before
 * any of this, and are torn down last.
 */
#include "client/AudioOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace client {
namespace {

constexpr double kDriftSeconds = 0.2;     // a voice further from its source's time is moved back
constexpr double kThreadedSeconds = 5.0;  // clips longer than this are made on a thread
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;  // the browser build starts no thread: long clips are made a slice a frame
#else
constexpr bool kThreads = true;
#endif
constexpr std::size_t kSliceSamples = 22050 * 6;  // the notes of a tune made in one frame without a thread

ALCdevice* dev(void* d) { return static_cast<ALCdevice*>(d); }
ALCcontext* ctx(void* c) { return static_cast<ALCcontext*>(c); }

// Clamping comes first because a sample beyond full scale would not fit in 16 bits. 1.0 becomes
// 32767, -1.0 becomes -32767 and 0.5 becomes 16384, since lround rounds halves away from zero.
std::vector<std::int16_t> toShorts(const std::vector<float>& s) {
  std::vector<std::int16_t> out(s.size());
  for (std::size_t i = 0; i < s.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(s[i], -1.0f, 1.0f) * 32767.0f));
  return out;
}

ALint state(ALuint src) {
  ALint st = AL_INITIAL;
  alGetSourcei(src, AL_SOURCE_STATE, &st);
  return st;
}

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::open(std::string& why) {
  ALCdevice* d = alcOpenDevice(nullptr);
  if (!d) {
    why = "no sound device could be opened";
    return nullptr;
  }
  std::unique_ptr<AudioOutput> out(new AudioOutput());
  // When start fails it has already closed the device or cleared device_, so dropping the
  // half-built object here does not close it twice.
  if (!out->start(d, false, 0, why)) return nullptr;
  return out;
}

std::unique_ptr<AudioOutput> AudioOutput::openLoopback(int sampleRate, std::string& why) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    why = "this OpenAL has no loopback device";
    return nullptr;
  }
  auto openLoop =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  ALCdevice* d = openLoop ? openLoop(nullptr) : nullptr;
  if (!d) {
    why = "the loopback device could not be opened";
    return nullptr;
  }
  std::unique_ptr<AudioOutput> out(new AudioOutput());
  if (!out->start(d, true, sampleRate, why)) return nullptr;
  return out;
}

// Takes over the device: it is closed here if no context can be made, otherwise by the destructor.
bool AudioOutput::start(void* device, bool loopback, int rate, std::string& why) {
  device_ = device;
  loopback_ = loopback;
  std::vector<ALCint> attrs;
  if (loopback) {
    attrs = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, rate};
  }
  // OpenAL reads the attributes up to a zero. For a system device the list is that zero alone,
  // which asks for the default settings.
  attrs.push_back(0);
  ALCcontext* c = alcCreateContext(dev(device), attrs.data());
  if (!c) {
    why = "the sound device would not start";
    alcCloseDevice(dev(device));
    device_ = nullptr;
    return false;
  }
  context_ = c;
  alcMakeContextCurrent(c);
  // Starts at the requested rate, then takes the rate the device really runs at.
  ALCint freq = rate;
  alcGetIntegerv(dev(device), ALC_FREQUENCY, 1, &freq);
  rate_ = freq;
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  // Turns off Doppler shift, so a voice's pitch comes only from its source's effectivePitch.
  alDopplerFactor(0);
  return true;
}

// The order matters. Releasing the voices detaches their buffers and puts every source in
// freeSources_, so the next loop deletes them all; a buffer still attached to a source could not
// be deleted. The context goes after the objects made in it, and the device after the context.
AudioOutput::~AudioOutput() {
  for (auto& [s, t] : tracked_) releaseAll(t);
  tracked_.clear();
  for (unsigned src : freeSources_) alDeleteSources(1, &src);
  for (auto& [c, clip] : clips_) {
    // A clip may still be in the making on its thread, so that work is let finish before its entry
    // goes.
    if (clip.making.valid()) clip.making.wait();
    if (clip.buffer) alDeleteBuffers(1, &clip.buffer);
  }
  if (context_) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(ctx(context_));
  }
  if (device_) alcCloseDevice(dev(device_));
}

std::string AudioOutput::deviceName() const {
  const ALCchar* n = device_ ? alcGetString(dev(device_), ALC_DEVICE_SPECIFIER) : nullptr;
  return n ? n : "";
}

std::vector<float> AudioOutput::render(int frames) {
  std::vector<float> out;
  if (!loopback_ || frames <= 0) return out;
  auto renderSamples =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(dev(device_), "alcRenderSamplesSOFT"));
  // Two samples per frame, left and right: 100 frames need 200 values.
  std::vector<std::int16_t> raw(static_cast<std::size_t>(frames) * 2);
  renderSamples(dev(device_), raw.data(), frames);
  out.resize(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) out[i] = static_cast<float>(raw[i]) / 32768.0f;
  return out;
}

// Released sources are kept rather than deleted, so with 10 made and 3 free, 7 are in use.
int AudioOutput::voicesInUse() const { return sourcesMade_ - static_cast<int>(freeSources_.size()); }

// ---------------- clips ----------------

void AudioOutput::prepare(const engine::AudioClip* clip) {
  if (!clip) return;
  Clip& c = clips_[clip];
  if (c.buffer && c.length == clip->length) return;
  // A deferred future runs inside get(), so the buffer call below makes the samples on the calling
  // thread, even for a long clip.
  if (!c.making.valid()) c.making = std::async(std::launch::deferred, sound::synthesize, clip->name, clip->length);
  buffer(clip);
}

// Returns 0 until the samples are ready, and callers ask again on a later frame. Finished samples
// always arrive through c.making, whether from a thread, a deferred call or the slices, so the
// upload below is the same for each.
unsigned AudioOutput::buffer(const engine::AudioClip* clip) {
  Clip& c = clips_[clip];
  if (c.buffer && c.length == clip->length) return c.buffer;
  if (!kThreads && !c.making.valid() && clip->length > kThreadedSeconds) {
    // No thread: a tune is made a slice at a time, one slice each frame it is asked for.
    if (!c.slices || c.slicesLength != clip->length) {
      c.slices = sound::sliced(clip->name, clip->length);
      c.slicesLength = clip->length;
    }
    if (c.slices) {
      if (!c.slices->step(kSliceSamples)) return 0;
      // Wraps the finished tune in a deferred future, so that it passes through the same steps as
      // other clips.
      c.making = std::async(std::launch::deferred, [tune = c.slices->take()]() mutable { return std::move(tune); });
      c.slices.reset();
    }
  }
  if (!c.making.valid()) {
    // A clip whose length changed is made again.
    auto policy = kThreads && clip->length > kThreadedSeconds ? std::launch::async : std::launch::deferred;
    c.making = std::async(policy, sound::synthesize, clip->name, clip->length);
    if (policy == std::launch::async) return 0;
  }
  // A zero wait only polls. A thread still at work reports timeout, while a deferred future
  // reports deferred, falls through and is made by get() here. get() also leaves c.making invalid,
  // so a later change of length can start anew.
  if (c.making.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return 0;
  sound::Pcm pcm = c.making.get();
  if (!sound::hasRecipe(clip->name))
    engine::log::warning("Sound: no recipe for the clip '" + clip->name + "', a tone stands in");
  std::vector<std::int16_t> samples = toShorts(pcm.samples);
  if (c.buffer) alDeleteBuffers(1, &c.buffer);
  alGenBuffers(1, &c.buffer);
  alBufferData(c.buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
               pcm.rate);
  c.length = clip->length;
  return c.buffer;
}

// ---------------- voices ----------------

unsigned AudioOutput::takeSource() {
  if (!freeSources_.empty()) {
    unsigned s = freeSources_.back();
    freeSources_.pop_back();
    return s;
  }
  if (sourcesMade_ >= kMaxVoices) {
    if (!warnedFull_) engine::log::warning("Sound: every voice is in use; a sound is left out");
    warnedFull_ = true;
    return 0;
  }
  ALuint s = 0;
  // Clears any earlier error, so the check below sees only what alGenSources did.
  alGetError();
  alGenSources(1, &s);
  if (alGetError() != AL_NO_ERROR || !s) return 0;
  ++sourcesMade_;
  return s;
}

void AudioOutput::release(Voice& v) {
  if (v.source) {
    alSourceStop(v.source);
    // Detaching the buffer lets it be deleted later and leaves the source empty for its next user.
    alSourcei(v.source, AL_BUFFER, 0);
    freeSources_.push_back(v.source);
  }
  // The source is now 0, so releasing the same voice again does nothing.
  v = Voice{};
}

void AudioOutput::releaseAll(Tracked& t) {
  release(t.main);
  for (Voice& v : t.shots) release(v);
  t.shots.clear();
}

// ---------------- each frame ----------------

void AudioOutput::syncListener(engine::World& world) {
  engine::AudioListener* l = world.findObjectOfType<engine::AudioListener>();
  engine::Vec3 p(0), f(0, 0, 1), u(0, 1, 0);
  if (l) {
    const engine::Transform& t = l->transform();
    p = t.position();
    f = t.forward();
    u = t.up();
  }
  // The engine's space is left-handed (looking along +z, x to the right); OpenAL's is
  // right-handed (looking along -z): z is mirrored.
  alListener3f(AL_POSITION, p.x, p.y, -p.z);
  const ALfloat orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

void AudioOutput::sync(engine::World& world) {
  if (!context_) return;
  // OpenAL calls act on the current context, which another output may have changed since the last
  // frame.
  alcMakeContextCurrent(ctx(context_));
  syncListener(world);
  // Clears the marks; sources met below are marked again, and whatever stays unmarked is released
  // and erased in the last loop.
  for (auto& [s, t] : tracked_) t.seen = false;
  if (auto* sys = world.findSystem<engine::AudioSystem>()) {
    for (engine::AudioSource* s : sys->sources()) {
      if (!s || s->destroyed()) continue;
      Tracked& t = tracked_[s];
      if (t.ref.get() != s) {  // a new source, perhaps where a destroyed one was
        releaseAll(t);
        t.ref = engine::Ref<engine::AudioSource>(s);
      }
      t.seen = true;
      syncSource(*s, t);
    }
  }
  for (auto it = tracked_.begin(); it != tracked_.end();) {
    if (it->second.seen) {
      ++it;
      continue;
    }
    releaseAll(it->second);
    it = tracked_.erase(it);
  }
}

void AudioOutput::syncSource(engine::AudioSource& s, Tracked& t) {
  const bool on = s.isActiveAndEnabled();
  const bool held = s.isPaused() || s.heldByListener();
  // Muting only sets the gain to 0, so the voice keeps running and is in the right place when
  // unmuted.
  const float gain = s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f);
  const bool spatial = s.isSpatial();
  const engine::Vec3 pos = spatial ? s.transform().position() : engine::Vec3(0);

  auto place = [&](ALuint src, float g) {
    alSourcef(src, AL_GAIN, g);
    alSourcef(src, AL_PITCH, s.effectivePitch());
    // A source that is not spatial sits at the origin relative to the listener with no rolloff, so
    // it sounds the same wherever the listener goes.
    alSourcei(src, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
    alSource3f(src, AL_POSITION, pos.x, pos.y, -pos.z);
    alSourcef(src, AL_ROLLOFF_FACTOR, spatial ? 1.0f : 0.0f);
    alSourcef(src, AL_REFERENCE_DISTANCE, std::max(0.01f, s.minDistance));
    // Keeps the maximum from falling below the minimum: a minimum of 5 with a maximum of 3 gives
    // 5.
    alSourcef(src, AL_MAX_DISTANCE, std::max(s.minDistance, s.maxDistance));
  };
  // Starts, holds or resumes a voice as the source says; offset: where the source is.
  auto run = [&](Voice& v, double offset) {
    ALint st = state(v.source);
    if (held) {
      if (st == AL_PLAYING) alSourcePause(v.source);
      return;
    }
    if (st == AL_PLAYING) return;
    if (st == AL_PAUSED) {
      alSourcePlay(v.source);
      return;
    }
    if (v.started) return;  // it has played to its end; the model ends it in a moment
    // The offset is set before playing, so a clip whose samples came late joins at its source's
    // time instead of at its beginning.
    alSourcef(v.source, AL_SEC_OFFSET, static_cast<float>(offset));
    alSourcePlay(v.source);
    v.started = true;
  };

  // The clip.
  Voice& m = t.main;
  if (on && s.clipStarted() && s.clip) {
    ALuint buf = buffer(s.clip);
    if (buf && !m.source) m.source = takeSource();
    if (buf && m.source) {
      // A new play count restarts the voice even when the clip is the same. It is stopped first
      // because OpenAL refuses to change the buffer of a playing or paused source.
      if (m.clip != s.clip || m.playCount != s.playCount()) {
        alSourceStop(m.source);
        alSourcei(m.source, AL_BUFFER, static_cast<ALint>(buf));
        m.clip = s.clip;
        m.playCount = s.playCount();
        m.started = false;
      }
      place(m.source, gain);
      alSourcei(m.source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
      run(m, s.time());
      if (!held && state(m.source) == AL_PLAYING) {
        ALfloat at = 0;
        alGetSourcef(m.source, AL_SEC_OFFSET, &at);
        double d = std::abs(at - s.time());
        // Measures the gap the short way round a loop. In a 10 s loop with the voice at 9.95 and
        // the source at 0.05, the plain gap of 9.9 becomes 0.1, below the limit, so passing the
        // loop point causes no jump.
        if (s.loop && s.clip->length > 0) d = std::min(d, s.clip->length - d);
        if (d > kDriftSeconds) alSourcef(m.source, AL_SEC_OFFSET, static_cast<float>(s.time()));
      }
    }
  } else if (m.source) {
    release(m);
  }

  // The one-shots, each on its own voice.
  const auto& shots = on ? s.oneShots() : std::vector<engine::AudioSource::OneShot>{};
  // Frees the voices of one-shots the source no longer lists. When the source is off the list is
  // empty, so all of them go.
  std::erase_if(t.shots, [&](Voice& v) {
    bool still = std::any_of(shots.begin(), shots.end(), [&](const auto& o) { return o.id == v.shot; });
    if (!still) release(v);
    return !still;
  });
  for (const auto& o : shots) {
    auto it = std::find_if(t.shots.begin(), t.shots.end(), [&](const Voice& v) { return v.shot == o.id; });
    if (it == t.shots.end()) {
      ALuint buf = buffer(o.clip);
      // Nothing is recorded for this shot yet, so the next frame tries again for as long as the
      // source lists it.
      if (!buf) continue;
      Voice v;
      v.source = takeSource();
      if (!v.source) continue;
      v.clip = o.clip;
      v.shot = o.id;
      alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buf));
      alSourcei(v.source, AL_LOOPING, AL_FALSE);
      t.shots.push_back(v);
      // push_back may move the vector's storage, so the iterator is taken afresh.
      it = t.shots.end() - 1;
    }
    // The shot's own scale multiplies the source's gain: volume 0.5 with scale 0.5 plays at 0.25,
    // and a muted source silences its shots too.
    place(it->source, gain * std::clamp(o.volumeScale, 0.0f, 1.0f));
    run(*it, o.time);
  }
}

}  // namespace client
