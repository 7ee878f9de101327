// The ad services deliver on a thread of their own, yet what the game hears of them comes in
// one fixed order, frame by frame, whatever that thread's timing: a replay depends on it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/Ads.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Twelve interstitials asked for in one frame, loading in 0.05 s or 0.1 s, and the placements
// of service B getting ready: which notification reached the game in which frame, in order.
// Each handler first sleeps for a while picked by `jitter`, as a busy thread might.
std::vector<std::string> deliveries(unsigned jitter) {
  engine::World w;
  auto& ads = w.system<engine::ads::AdSystem>();
  auto& queue = engine::mainThreadQueue();
  std::vector<std::string> heard;
  std::mt19937 pick(jitter);
  auto note = [&](std::string what) {
    const int pause = static_cast<int>(pick() % 400);
    return [&queue, &heard, &w, what, pause] {
      std::this_thread::sleep_for(std::chrono::microseconds(pause));
      queue.post([&heard, &w, what] { heard.push_back(std::to_string(w.time().frameCount) + " " + what); });
    };
  };
  ads.serviceA().initialize("test-app");
  std::vector<std::shared_ptr<engine::ads::InterstitialAd>> keep;
  for (int i = 0; i < 12; ++i) {
    ads.setLoadDelay(i % 3 == 0 ? 0.1 : 0.05);
    auto ad = ads.serviceA().createInterstitial("unit-" + std::to_string(i));
    ad->OnAdLoaded = note("loaded " + std::to_string(i));
    ad->load();
    keep.push_back(ad);
  }
  struct Listener : engine::ads::ServiceB::Listener {
    std::function<std::function<void()>(std::string)> note;
    void onReady(const std::string& p) override { note("ready " + p)(); }
  };
  auto listener = std::make_shared<Listener>();
  listener->note = note;
  ads.serviceB().addListener(listener);
  ads.serviceB().initialize("test-game", false);
  for (int f = 0; f < 12; ++f) w.step(kFrame);
  ads.serviceB().removeListener(listener.get());
  return heard;
}

TEST(AdDeliveryOrder, IsTheSameRunAfterRunWhateverTheAdThreadsTiming) {
  const std::vector<std::string> first = deliveries(1);
  ASSERT_EQ(first.size(), 14u);
  // The short loads came due first; within a frame, in the order they were asked for.
  EXPECT_EQ(first[0].substr(first[0].find(' ')), " loaded 1");
  EXPECT_EQ(first[1].substr(first[1].find(' ')), " loaded 2");
  EXPECT_NE(first.front().substr(0, first.front().find(' ')), first.back().substr(0, first.back().find(' ')))
      << "they arrive over more than one frame";
  for (unsigned jitter = 2; jitter <= 6; ++jitter) EXPECT_EQ(deliveries(jitter), first) << "timing " << jitter;
}

}  // namespace
