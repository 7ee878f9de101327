#pragma once
// Animation clips, particle effects and the video player.
//
// Like sound, these keep the state of what they play and the desktop client draws it:
// which clip runs and how far in, whether an effect emits, which video frame is up.
// Animations and particle effects run on scaled time (they freeze with the game); the video
// runs on unscaled time, as the player watches it.
#include <string>
#include <vector>

#include "engine/core/Callbacks.h"
#include "engine/core/Object.h"

namespace engine {

class Animation : public Component {
 public:
  struct Clip {
    std::string name;
    double length = 1;  // seconds
    bool loop = false;
  };

  std::vector<Clip> clips;
  std::string clip;               // the default clip's name
  bool playAutomatically = true;  // plays the default clip whenever the component is enabled

  // Adds a clip, or changes the one of that name. A first clip becomes the default.
  void addClip(const std::string& name, double length, bool loop = false);
  const Clip* findClip(const std::string& name) const;

  // Starts the named clip from its beginning, in place of whatever was playing. An unknown
  // name writes an error line, returns false and leaves playback as it was.
  bool play(const std::string& name);
  bool play();  // the default clip
  void stop();
  bool isPlaying() const { return !current_.empty(); }
  bool isPlaying(const std::string& name) const { return !current_.empty() && current_ == name; }
  const std::string& current() const { return current_; }  // empty when stopped
  double time() const { return time_; }

  void onEnable() override;
  void onDisable() override { stop(); }
  void update() override;

 private:
  std::string current_;
  double time_ = 0;
};

class ParticleEffect : public Component {
 public:
  double duration = 5;      // seconds of one cycle
  bool loop = true;         // a looping effect emits until stopped
  bool playOnAwake = true;  // plays whenever the component is enabled

  // Starts the effect from the beginning of its cycle; playing on, it keeps going.
  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  double time() const { return time_; }

  void onEnable() override;
  void onDisable() override { stop(); }
  void update() override;

 private:
  bool playing_ = false;
  double time_ = 0;
};

class VideoPlayer : public Component {
 public:
  std::string clip;           // the video's name
  std::string targetTexture;  // the picture (a RawImage's texture) its frames are shown in
  double length = 0;          // seconds
  bool playOnAwake = true;    // plays whenever its object is shown
  bool isLooping = false;
  // Runs when the video reaches its end (each time round, when looping).
  CallbackList<VideoPlayer&> loopPointReached;

  // Starts from the beginning, or resumes a paused video. Without a clip or a length an
  // error line, and nothing plays.
  void play();
  void pause();
  void stop();  // back to the beginning
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  double time() const { return time_; }

  void onEnable() override;
  void onDisable() override { stop(); }
  void update() override;

 private:
  bool playing_ = false;
  bool paused_ = false;
  double time_ = 0;
};

}  // namespace engine
