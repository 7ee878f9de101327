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

// Without an ad thread (the browser build) the game hears the same notifications in the same
// frames and order, and they run on the main thread.
TEST(AdDeliveryOrder, OnTheMainThreadIsTheSameAsOnTheAdThread) {
  const std::vector<std::string> threaded = deliveries(1);
  engine::ads::setDelivery(engine::ads::Delivery::MainThread);
  std::vector<std::string> inline_;
  std::thread::id deliveredOn;
  {
    engine::World w;
    deliveredOn = w.system<engine::ads::AdSystem>().threadId();
  }
  inline_ = deliveries(1);
  engine::ads::setDelivery(engine::ads::Delivery::AdThread);
  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
  ASSERT_EQ(threaded.size(), 14u);
  EXPECT_EQ(inline_, threaded);
}

TEST(AdDeliveryOrder, OnTheMainThreadAHandlerThatLoadsAgainHearsBackInTheNextFrame) {
  engine::ads::setDelivery(engine::ads::Delivery::MainThread);
  std::vector<std::int64_t> loadedIn;
  std::thread::id heardOn;
  {
    engine::World w;
    auto& ads = w.system<engine::ads::AdSystem>();
    ads.setLoadDelay(0);
    ads.setFill('A', false);  // every load fails at once, and the handler asks again
    ads.serviceA().initialize("test-app");
    auto ad = ads.serviceA().createInterstitial("unit");
    std::weak_ptr<engine::ads::InterstitialAd> weak = ad;
    ad->OnAdFailedToLoad = [&loadedIn, &heardOn, &w, weak](const std::string&) {
      heardOn = std::this_thread::get_id();
      loadedIn.push_back(w.time().frameCount);
      if (auto again = weak.lock()) again->load();  // asks again from inside the notification
    };
    ad->load();
    for (int f = 0; f < 5; ++f) w.step(kFrame);
  }
  engine::ads::setDelivery(engine::ads::Delivery::AdThread);
  EXPECT_EQ(heardOn, std::this_thread::get_id());
  ASSERT_GE(loadedIn.size(), 3u);
  for (std::size_t i = 1; i < loadedIn.size(); ++i) EXPECT_EQ(loadedIn[i], loadedIn[i - 1] + 1);
}

}  // namespace
