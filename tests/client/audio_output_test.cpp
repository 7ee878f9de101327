// What a player hears, rendered by OpenAL's software mixer into memory (a loopback device)
// or into a file (its file-writing backend): no sound card is needed. The engine's sound
// model is played for real: a one-shot over a playing loop, mute, pause, the listener's
// pause, where a sound sits, and the engine note of a car climbing with its speed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "client/AudioOutput.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicles/VehicleAudio.h"
#include "engine/vehicles/VehicleController.h"
#include "support/TempDir.h"

namespace {

using engine::AudioSource;
using engine::Vec3;

constexpr int kRate = 44100;
constexpr int kFrameSamples = 882;  // a frame of 1/50 s
constexpr double kFrame = static_cast<double>(kFrameSamples) / kRate;

struct Stereo {
  std::vector<float> left, right;
  std::vector<float> mono() const {
    std::vector<float> m(left.size());
    for (std::size_t i = 0; i < m.size(); ++i) m[i] = 0.5f * (left[i] + right[i]);
    return m;
  }
};

double rms(const std::vector<float>& s) {
  if (s.empty()) return 0;
  double e = 0;
  for (float v : s) e += static_cast<double>(v) * v;
  return std::sqrt(e / static_cast<double>(s.size()));
}

// The strength of one frequency in the samples (Goertzel), per sample.
double strength(const std::vector<float>& s, double hz) {
  const double w = 2 * std::numbers::pi * hz / kRate, c = 2 * std::cos(w);
  double a = 0, b = 0;
  for (float v : s) {
    double n = v + c * a - b;
    b = a;
    a = n;
  }
  return std::sqrt(a * a + b * b - c * a * b) / static_cast<double>(s.size());
}

// Sign changes a second: it doubles when the same sound plays an octave higher.
double crossingsPerSecond(const std::vector<float>& s) {
  int n = 0;
  for (std::size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n * static_cast<double>(kRate) / static_cast<double>(s.size());
}

class Heard : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    out = client::AudioOutput::openLoopback(kRate, why);
    ASSERT_TRUE(out) << why;
    loop = engine::audio::addClip("engine_note", 1.0);
    bell = engine::audio::addClip("objective_achieved", 1.2);
    out->prepare(loop);
    out->prepare(bell);
  }
  AudioSource& source(const engine::AudioClip* clip, Vec3 at = Vec3(0)) {
    auto& o = w.createObject("Speaker");
    o.transform().setPosition(at);
    auto& s = o.addComponent<AudioSource>();
    s.playOnAwake = false;
    s.clip = clip;
    s.loop = true;
    return s;
  }
  // What was heard over `seconds`, once a change made just before has reached the mixer
  // (it answers a frame later, with a short fade).
  Stereo settled(double seconds) {
    hear(2 * kFrame);
    return hear(seconds);
  }
  // Runs the world for `seconds` and returns what was heard meanwhile.
  Stereo hear(double seconds) {
    Stereo st;
    int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int f = 0; f < frames; ++f) {
      w.step(kFrame);
      out->sync(w);  // as the frame loop does after each frame
      std::vector<float> lr = out->render(kFrameSamples);
      for (std::size_t i = 0; i + 1 < lr.size(); i += 2) {
        st.left.push_back(lr[i]);
        st.right.push_back(lr[i + 1]);
      }
    }
    return st;
  }

  engine::World w;
  std::unique_ptr<client::AudioOutput> out;
  const engine::AudioClip* loop = nullptr;
  const engine::AudioClip* bell = nullptr;
};

TEST_F(Heard, AOneShotSoundsOverAPlayingLoopWithoutCuttingIt) {
  auto& s = source(loop);
  s.play();
  hear(0.3);
  std::vector<float> before = hear(0.2).mono();
  s.playOneShot(bell);
  std::vector<float> during = hear(0.2).mono();
  hear(1.2);  // the bell has rung out
  std::vector<float> after = hear(0.2).mono();

  const double bellHz = 1318.5;  // its first note
  EXPECT_GT(strength(during, bellHz), 8 * strength(before, bellHz)) << "the bell is heard";
  // The engine's 120 Hz firing goes on under the bell, as loud as before and after.
  EXPECT_NEAR(strength(during, 120), strength(before, 120), 0.25 * strength(before, 120));
  EXPECT_NEAR(strength(after, 120), strength(before, 120), 0.25 * strength(before, 120));
  EXPECT_GT(rms(after), 0.02);
}

TEST_F(Heard, AMutedSourceIsSilentAndSoundsAgainWhereItHasGotTo) {
  auto& s = source(loop);
  s.play();
  EXPECT_GT(rms(hear(0.2).mono()), 0.02);
  s.mute = true;
  EXPECT_LT(rms(settled(0.2).mono()), 1e-4);
  EXPECT_TRUE(s.isPlaying());
  s.mute = false;
  EXPECT_GT(rms(settled(0.2).mono()), 0.02);
}

TEST_F(Heard, PauseHoldsASourceAndStopSilencesIt) {
  auto& s = source(loop);
  s.play();
  hear(0.2);
  s.pause();
  EXPECT_LT(rms(settled(0.2).mono()), 1e-4);
  s.play();
  EXPECT_GT(rms(settled(0.2).mono()), 0.02);
  s.stop();
  EXPECT_LT(rms(settled(0.2).mono()), 1e-4);
  EXPECT_EQ(out->voicesInUse(), 0);
}

TEST_F(Heard, TheListenerPauseSilencesEverythingButWhatIgnoresIt) {
  auto& music = source(loop);
  music.play();
  music.playOneShot(bell);
  auto& jingle = source(bell);
  jingle.loop = false;
  jingle.ignoreListenerPause = true;
  hear(0.1);
  engine::audio::setListenerPaused(true);
  EXPECT_LT(rms(settled(0.2).mono()), 1e-4) << "all sound stops";
  jingle.play();
  std::vector<float> held = settled(0.2).mono();
  EXPECT_GT(strength(held, 1318.5), 1e-3) << "the jingle plays over the pause";
  EXPECT_LT(strength(held, 120), 0.1 * strength(held, 1318.5)) << "the engine stays silent";
  engine::audio::setListenerPaused(false);
  EXPECT_GT(strength(settled(0.2).mono(), 120), 1e-3) << "the music is back";
}

TEST_F(Heard, ASpatialSoundComesFromWhereItSitsAndFadesWithDistance) {
  auto& ears = w.createObject("Camera");
  ears.addComponent<engine::AudioListener>();
  ears.transform().setPosition({0, 0, 0});
  auto& right = source(loop, {10, 0, 0});  // to the listener's right: it looks along +z
  right.spatialBlend = 1;
  right.minDistance = 5;
  right.play();
  Stereo near = hear(0.3);
  EXPECT_GT(rms(near.right), 1.5 * rms(near.left));
  right.transform().setPosition({80, 0, 0});
  Stereo far = hear(0.3);
  EXPECT_LT(rms(far.mono()), 0.3 * rms(near.mono()));
}

TEST_F(Heard, ADestroyedSourceGivesItsVoicesBack) {
  auto& s = source(loop);
  s.play();
  s.playOneShot(bell);
  hear(0.1);
  EXPECT_EQ(out->voicesInUse(), 2);
  w.destroy(&s.gameObject());
  EXPECT_LT(rms(settled(0.2).mono()), 1e-4);
  EXPECT_EQ(out->voicesInUse(), 0);
}

// ---------------- a car's engine note ----------------

TEST_F(Heard, ACarsEngineNoteClimbsWithItsSpeed) {
  auto& ground = w.createObject("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<engine::BoxCollider>().size = {4000, 1, 4000};
  engine::VehicleController* vc = nullptr;
  engine::VehicleAudio* sound = nullptr;
  w.build([&] {
    auto& car = w.createObject("Car");
    car.transform().setPosition({0, 0.6f, -1500});
    car.addComponent<engine::RigidBody>();
    vc = &car.addComponent<engine::VehicleController>();
    vc->topSpeed = 150;
    auto& cols = w.createObject("Colliders", &car);
    auto& box = cols.addComponent<engine::BoxCollider>();
    box.size = {1.8f, 0.7f, 4.2f};
    box.center = {0, 0.35f, 0};
    auto& engineObj = w.createObject("EngineSound", &car);
    auto& note = engineObj.addComponent<AudioSource>();
    note.clip = loop;
    note.playOnAwake = false;
    sound = &car.addComponent<engine::VehicleAudio>();
    sound->engineSource = &note;
  });
  hear(1.0);  // settled on its wheels, idling
  std::vector<float> idle = hear(0.5).mono();
  const float idlePitch = sound->engineSource->pitch;
  vc->throttleInput = 1;
  hear(6);
  ASSERT_GT(vc->currentSpeed, 90);
  std::vector<float> fast = hear(0.5).mono();
  const float fastPitch = sound->engineSource->pitch;

  EXPECT_NEAR(idlePitch, sound->idlePitch, 0.02);
  EXPECT_GT(fastPitch, idlePitch * 2.5f);
  // What is heard climbs with the pitch the car gives its note.
  double ratio = crossingsPerSecond(fast) / crossingsPerSecond(idle);
  EXPECT_NEAR(ratio, fastPitch / idlePitch, 0.2 * fastPitch / idlePitch);
}

// ---------------- the file-writing device ----------------

// The wave backend as a player's machine would use the sound card: the device is the
// system's default, chosen by OpenAL's configuration. It runs in a fresh copy of this test
// program (which runs the test again from its start), so the configuration is read anew.
TEST(SoundDevice, TheFileWriterRecordsWhatThePlayerWouldHear) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  std::unique_ptr<testing_support::TempDir> owned;
  std::filesystem::path folder;
  if (const char* given = std::getenv("KESTREL_WAVE_TEST_DIR")) {
    folder = given;  // the copy that runs the device: the folder of the test that started it
  } else {
    owned = std::make_unique<testing_support::TempDir>();
    folder = owned->path();
    setenv("KESTREL_WAVE_TEST_DIR", folder.c_str(), 1);
  }
  const std::filesystem::path wav = folder / "heard.wav", conf = folder / "alsoft.conf";
  std::ofstream(conf) << "[wave]\nfile = " << wav.string() << "\n";
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  EXPECT_EXIT(
      {
        std::string why;
        auto dev = client::AudioOutput::open(why);
        if (!dev) std::_Exit(3);
        engine::World w;
        auto& s = w.createObject("Speaker").addComponent<AudioSource>();
        s.playOnAwake = false;
        s.clip = engine::audio::addClip("engine_note", 1.0);
        s.loop = true;
        s.play();
        for (int i = 0; i < 20; ++i) {  // the writer mixes in real time
          w.step(0.02);
          dev->sync(w);
          usleep(20000);
        }
        dev.reset();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  unsetenv("ALSOFT_DRIVERS");
  unsetenv("ALSOFT_CONF");
  unsetenv("KESTREL_WAVE_TEST_DIR");
  // A RIFF file of 16-bit samples, not silent.
  std::ifstream in(wav, std::ios::binary);
  ASSERT_TRUE(in) << "no file was written";
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 44u + 4000u);
  EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
  int loudest = 0;
  for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
    int v = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                      (static_cast<unsigned char>(bytes[i + 1]) << 8));
    loudest = std::max(loudest, std::abs(v));
  }
  EXPECT_GT(loudest, 1000);
}

}  // namespace
