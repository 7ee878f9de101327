/*
 * Runs two simulated ad networks on a clock that moves only when a frame advances it. A call such
 * as load() or show() never answers at once: it queues an event in the one Network both services
 * share, and a later beginFrame() delivers that event. Events read the network's state under its
 * lock, then release it before calling game handlers, so those handlers can load or show again.
 * Both services put their full-screen ads on the same screen slot, so an ad of one blocks a show
 * of the other. AdSystem owns the network and its thread, while ads and services hold weak
 * references and go quiet once it is gone.
 */
#include "engine/ads/Ads.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace engine::ads {

namespace detail {

// The shared core of both simulated networks: the ad clock, what is due when, the state the
// two services share, and the ad thread's loop.
//
// Handing over: the main thread advances the clock at the start of a frame and waits while
// the ad thread runs every notification that has come due (notifications asked for during
// the current frame wait for the next one, so a handler that asks again cannot loop). Outside
// that wait the ad thread sleeps. Every piece of shared state is read and written under `m`;
// notifications run without it, so they may call back into the services.
class Network {
 public:
  struct Event {
    double due;
    std::uint64_t epoch;  // the frame it was asked for in
    // Rises by one with each request. It breaks ties between events due at the same moment, and
    // closeScreen() finds a show's ending by it.
    std::uint64_t id;
    std::function<void()> fire;
  };
  // The full-screen ad now on screen.
  struct Show {
    std::uint64_t endEvent = 0;
    // Set when the ad opens, but read only when the end event fires, so closeScreen() can still
    // change it in between.
    Outcome outcome = Outcome::Watched;
  };
  struct Placement {
    bool ready = false;
    bool loading = false;
  };

  mutable std::mutex m;
  std::condition_variable work;  // the ad thread waits on it
  std::condition_variable idle;  // the frame waits on it
  std::vector<Event> events;
  double clock = 0;
  std::uint64_t epoch = 0;
  std::uint64_t nextId = 1;
  // True while a handler runs without the lock. Its event has already left the queue by then, so
  // an empty queue alone does not mean the work is done.
  bool delivering = false;
  bool stopping = false;
  bool ownThread = true;  // false: advance() delivers on the calling (main) thread

  Simulation sim;
  AdScreen screen;
  double screenOpened = 0;
  std::shared_ptr<Show> show;

  bool aInitialized = false;
  std::vector<std::weak_ptr<FullScreenAd>> aAds;
  std::vector<std::weak_ptr<BannerView>> aBanners;

  bool bInitialized = false;
  bool bTestMode = false;
  std::map<std::string, Placement, std::less<>> placements;
  std::vector<std::weak_ptr<ServiceB::Listener>> listeners;

  // ---- scheduling (lock held) ----
  std::uint64_t scheduleLocked(double delay, std::function<void()> fire) {
    std::uint64_t id = nextId++;
    // A negative delay counts as none. The current epoch is stamped on the event, so even a zero
    // delay waits for the next advance(): asked for in epoch 7 at clock 10.0, it is due at 10.0
    // but delivered in epoch 8.
    events.push_back({clock + std::max(0.0, delay), epoch, id, std::move(fire)});
    return id;
  }
  // Scans the whole list for the earliest due time, and for the lowest id among equals, so events
  // due together keep the order they were asked for. The iterator holds only until events changes,
  // so use it before adding, erasing or unlocking.
  std::vector<Event>::iterator nextDueLocked() {
    auto best = events.end();
    for (auto it = events.begin(); it != events.end(); ++it) {
      // The small margin absorbs rounding in the summed frame times. Ten steps of 0.1 add up to
      // 0.9999999999999999, and without it an event due at 1.0 would slip to the next frame.
      if (it->epoch >= epoch || it->due > clock + 1e-9) continue;
      if (best == events.end() || it->due < best->due || (it->due == best->due && it->id < best->id)) best = it;
    }
    return best;
  }
  void schedule(double delay, std::function<void()> fire) {
    std::lock_guard lock(m);
    scheduleLocked(delay, std::move(fire));
  }

  // ---- the two threads ----
  void advance(double dt) {
    std::unique_lock lock(m);
    clock += std::max(0.0, dt);
    // Must come before the search for due events. It releases what was asked for up to now, while
    // requests made by handlers during this delivery carry the new number and stay behind.
    ++epoch;
    if (nextDueLocked() == events.end()) return;
    if (!ownThread) {
      // The same loop as the ad thread's, run here: one notification at a time, in due order.
      while (nextDueLocked() != events.end()) deliverNextLocked(lock);
      return;
    }
    work.notify_one();
    // Waiting gives up the lock, which the ad thread needs to deliver. The main thread stands
    // still here until the last due handler returns, so a handler that waits for the main thread
    // would hang both.
    idle.wait(lock, [&] { return !delivering && nextDueLocked() == events.end(); });
  }

  void run() {
    std::unique_lock lock(m);
    for (;;) {
      // The condition is tested before sleeping, so one wake-up is enough for several due events:
      // the loop takes them one by one and sleeps only when none is left.
      work.wait(lock, [&] { return stopping || nextDueLocked() != events.end(); });
      // Stopping wins over events that are still due; they are dropped undelivered.
      if (stopping) return;
      deliverNextLocked(lock);
    }
  }

  // Runs the earliest notification that is due, without the lock (so that it may call back
  // into the services); the lock is held again when it returns.
  void deliverNextLocked(std::unique_lock<std::mutex>& lock) {
    auto it = nextDueLocked();
    // The callers have checked that an event is due. It is moved out and erased before the lock is
    // released, because a handler may queue new events and so invalidate the iterator.
    std::function<void()> fire = std::move(it->fire);
    events.erase(it);
    delivering = true;
    lock.unlock();
    // An exception leaving the ad thread would end the program, and delivering would stay true. A
    // failed handler is logged instead, and the next event still runs.
    try {
      fire();
    } catch (const std::exception& e) {
      log::error(cat("An ad notification failed: ", e.what()));
    } catch (...) {
      log::error("An ad notification failed");
    }
    fire = nullptr;  // what it holds goes on this thread, before the frame goes on
    lock.lock();
    delivering = false;
    idle.notify_all();
  }

  void stop() {
    // The flag changes under the lock so that run() cannot miss the wake-up between testing its
    // condition and falling asleep. A handler already running is allowed to finish.
    std::lock_guard lock(m);
    stopping = true;
    work.notify_all();
  }

  // ---- the screen (lock held) ----
  void openScreenLocked(char service, std::string format, std::string id, Outcome outcome,
                        std::function<void(Outcome)> end) {
    // With a duration of 5, a skipping viewer leaves after 2.5 seconds.
    double stay = outcome == Outcome::Skipped ? sim.duration / 2 : sim.duration;
    screen = AdScreen{true, service, std::move(format), std::move(id), 0, stay};
    screenOpened = clock;
    auto s = std::make_shared<Show>();
    s->outcome = outcome;
    show = s;
    // The ending is queued like any other event and owns its Show, which outlives the network's
    // own pointer to it.
    s->endEvent = scheduleLocked(stay, [this, s, end = std::move(end)] {
      Outcome o;
      {
        std::lock_guard lock(m);
        o = s->outcome;
        // The screen is freed before end() runs, so a handler that shows the next ad on closing
        // does not find this one in its way. The comparison keeps an ending from clearing a
        // different show.
        if (show == s) {
          show.reset();
          screen = AdScreen{};
        }
      }
      end(o);
    });
  }

  void closeScreen() {
    std::lock_guard lock(m);
    if (!show) return;
    // Brings the queued ending forward instead of running it here, so the handlers are still
    // called from the next delivery. An ending that is already due keeps its outcome. An ad closed
    // in the frame that opened it still reports its opening first, as that event has the lower id.
    for (auto& e : events)
      if (e.id == show->endEvent && e.due > clock) {
        // An ad opened at 10 for 5 seconds and closed at 12 gets due 12, outcome Skipped and
        // duration 2.
        e.due = clock;
        show->outcome = Outcome::Skipped;
        screen.duration = clock - screenOpened;
      }
  }

  // ---- service B (lock held) ----
  void loadPlacementLocked(const std::string& name) {
    auto it = placements.find(name);
    // Unknown names are ignored, and a placement that is ready or already loading is not asked for
    // again, so each has at most one load under way.
    if (it == placements.end() || it->second.ready || it->second.loading) return;
    it->second.loading = true;
    scheduleLocked(sim.loadDelay, [this, name] {
      bool filled = false;
      {
        std::lock_guard lock(m);
        auto p = placements.find(name);
        if (p == placements.end()) return;
        p->second.loading = false;
        // Fill is read when the result is due, not when the load began. A load without fill leaves
        // the placement idle and tells the listeners nothing.
        filled = p->second.ready = sim.fillB;
      }
      if (filled) notifyListeners([&](ServiceB::Listener& l) { l.onReady(name); });
    });
  }

  // Whether l is registered (lock held).
  bool listeningLocked(const ServiceB::Listener* l) const {
    // An expired entry locks to null, so l must not be null when this is used as a test for
    // registration.
    return std::any_of(listeners.begin(), listeners.end(), [l](const auto& w) { return w.lock().get() == l; });
  }
  // Calls every listener that is still registered and still owned when its turn comes (ad thread).
  template <class Fn>
  void notifyListeners(Fn&& fn) {
    // Handlers may add or remove listeners while the round goes on, which would upset a loop over
    // the live list. One added during the round is first called in the next.
    std::vector<std::weak_ptr<ServiceB::Listener>> snapshot;
    {
      std::lock_guard lock(m);
      snapshot = listeners;
    }
    for (const auto& w : snapshot) {
      // Holds the listener for the length of its call, even if its owner lets go of it meanwhile.
      std::shared_ptr<ServiceB::Listener> l = w.lock();
      if (!l) continue;
      {
        std::lock_guard lock(m);
        // Checked again just before each call: if the first listener removes the second, the
        // second is not called in this round.
        if (!listeningLocked(l.get())) continue;
      }
      fn(*l);
    }
  }
};

}  // namespace detail

namespace {
const char* formatName(Format f) {
  switch (f) {
    case Format::Interstitial:
      return "interstitial";
    case Format::Rewarded:
      return "rewarded";
    case Format::Native:
      return "native";
    case Format::Banner:
      return "banner";
  }
  return "?";
}

// For calls that ask for work, where a missing network deserves a log line; the plain queries lock
// the weak reference themselves and quietly return false. The returned pointer keeps the network
// alive while the caller uses it.
std::shared_ptr<detail::Network> reach(const std::weak_ptr<detail::Network>& w, const char* who) {
  auto n = w.lock();
  if (!n) log::error(cat("Ad service gone: ", who, " ignored"));
  return n;
}
// Why service A cannot fill an ad of this unit now (empty: it fills). Called with the network locked.
std::string loadErrorA(const detail::Network& n, const std::string& unit) {
  // The first reason found is the one reported, so an empty unit on a service that has not started
  // reads as an invalid unit id.
  if (unit.empty()) return "Invalid ad unit id.";
  if (!n.aInitialized) return "Ad service A is not initialised.";
  if (!n.sim.fillA) return "No fill.";
  return {};
}

}  // namespace

bool checkSettings(const Settings& s) {
  const std::pair<const char*, const std::string*> required[] = {
      {"appId", &s.appId},
      {"mediationKey", &s.mediationKey},
      {"interstitialUnit", &s.interstitialUnit},
      {"rewardedUnit", &s.rewardedUnit},
      {"bannerUnit", &s.bannerUnit},
      {"nativeUnit", &s.nativeUnit},
      {"gameIdAndroid", &s.gameIdAndroid},
      {"gameIdIos", &s.gameIdIos},
  };
  bool ok = true;
  // Goes on after the first empty value, so one run names every gap.
  for (const auto& [name, value] : required)
    if (value->empty()) {
      log::error(cat("Ad settings: '", name, "' is empty"));
      ok = false;
    }
  return ok;
}

// ---------------- service A: full-screen ads ----------------

FullScreenAd::FullScreenAd(std::weak_ptr<detail::Network> net, std::string unitId, Format f)
    : net_(std::move(net)), unit_(std::move(unitId)), format_(f) {}

void FullScreenAd::load() {
  auto net = reach(net_, "load");
  if (!net) return;
  // Only logged here: the request still goes through, and the handler hears of the failure after
  // the usual delay.
  if (unit_.empty()) log::error(cat("Ad service A: the ", formatName(format_), " ad has no ad unit id"));
  std::lock_guard lock(net->m);
  if (loading_ || loaded_) return;
  loading_ = true;
  // Keeps the ad alive until its result arrives, even if the game drops its own pointer. The ad
  // must be owned by a shared_ptr, or this call throws.
  auto self = shared_from_this();
  // The network is captured as a plain pointer because it owns the queue holding this event; a
  // shared_ptr would make it own itself and never be freed.
  net->scheduleLocked(net->sim.loadDelay, [n = net.get(), self] {
    std::string error;
    {
      std::lock_guard lock(n->m);
      self->loading_ = false;
      // Judged when the result is due, so a service started during the delay still fills the ad.
      error = loadErrorA(*n, self->unit_);
      if (error.empty()) self->loaded_ = true;
    }
    if (error.empty()) {
      if (self->OnAdLoaded) self->OnAdLoaded();
    } else if (self->OnAdFailedToLoad) {
      self->OnAdFailedToLoad(error);
    }
  });
}

bool FullScreenAd::isLoaded() const {
  auto net = net_.lock();
  if (!net) return false;
  std::lock_guard lock(net->m);
  return loaded_;
}

void FullScreenAd::show() {
  auto net = reach(net_, "show");
  if (!net) return;
  std::lock_guard lock(net->m);
  if (!loaded_) {
    log::error(cat("Ad service A: the ", formatName(format_), " ad '", unit_, "' was shown before it loaded"));
    return;
  }
  // Spent before the checks below, so a show that fails also uses up the ad and needs another
  // load().
  loaded_ = false;  // an ad shows once
  auto self = shared_from_this();
  // Builds the event instead of calling the handler, since show() holds the lock here and the
  // handler may call back into the network.
  auto failed = [self](std::string why) {
    return [self, why] {
      if (self->OnAdFailedToShow) self->OnAdFailedToShow(why);
    };
  };
  if (net->screen.showing) {
    net->scheduleLocked(0, failed("Another ad is showing."));
    return;
  }
  if (net->sim.outcome == Outcome::Failed) {
    net->scheduleLocked(0, failed("The ad failed to show."));
    return;
  }
  // Queued before the ending, so the lower id keeps opening ahead of closing even for an ad of
  // zero seconds.
  net->scheduleLocked(0, [self] {
    if (self->OnAdOpening) self->OnAdOpening();
  });
  // Copied as the ad opens; changing the simulation during the show does not alter what it pays.
  Reward reward{net->sim.rewardType, net->sim.rewardAmount};
  net->openScreenLocked('A', formatName(format_), unit_, net->sim.outcome, [self, reward](Outcome o) {
    if (o == Outcome::Watched) self->earned(reward);
    if (self->OnAdClosed) self->OnAdClosed();
  });
}

// ---------------- service A: native and banner ----------------

void NativeAd::registerIconView(GameObject& view) {
  // Registering the same object again counts nothing, while changing objects does: X, X, Y gives
  // two impressions.
  if (view_.get() == &view) return;
  view_ = Ref<GameObject>(&view);
  ++impressions_;
}

void NativeAdLoader::load() {
  auto net = reach(net_, "load");
  if (!net) return;
  if (unit_.empty()) log::error("Ad service A: the native ad loader has no ad unit id");
  std::lock_guard lock(net->m);
  auto self = shared_from_this();
  // No loading flag guards this, so two calls in a row give two results. The ads delivered are not
  // tracked, and switching fill off later does not withdraw them.
  net->scheduleLocked(net->sim.loadDelay, [n = net.get(), self] {
    std::string error;
    std::shared_ptr<NativeAd> ad;
    {
      std::lock_guard lock(n->m);
      if (self->unit_.empty())
        error = "Invalid ad unit id.";
      else if (!n->aInitialized)
        error = "Ad service A is not initialised.";
      else if (!n->sim.fillA)
        error = "No fill.";
      else
        ad = std::make_shared<NativeAd>(self->unit_, n->sim.nativeIcon);
    }
    if (ad) {
      if (self->OnNativeAdLoaded) self->OnNativeAdLoaded(std::move(ad));
    } else if (self->OnAdFailedToLoad) {
      self->OnAdFailedToLoad(error);
    }
  });
}

bool BannerView::usable(const char* what) const {
  if (destroyed_) {
    log::error(cat("Ad service A: ", what, " on the destroyed banner '", unit_, "'"));
    return false;
  }
  return true;
}

void BannerView::load() {
  if (!usable("load")) return;
  auto net = reach(net_, "load");
  if (!net) return;
  if (unit_.empty()) log::error("Ad service A: the banner has no ad unit id");
  std::lock_guard lock(net->m);
  auto self = shared_from_this();
  // Each call queues its own result. A banner destroyed in the meantime still gets its callback,
  // but destroyed_ keeps it from showing.
  net->scheduleLocked(net->sim.loadDelay, [n = net.get(), self] {
    std::string error;
    {
      std::lock_guard lock(n->m);
      error = loadErrorA(*n, self->unit_);
      if (error.empty()) self->loaded_ = true;
    }
    if (error.empty()) {
      if (self->OnAdLoaded) self->OnAdLoaded();
    } else if (self->OnAdFailedToLoad) {
      self->OnAdFailedToLoad(error);
    }
  });
}

void BannerView::show() {
  // Only lifts the hiding: a banner shown before it has loaded appears once the load succeeds.
  if (usable("show")) hidden_ = false;
}
void BannerView::hide() {
  if (usable("hide")) hidden_ = true;
}
void BannerView::destroy() {
  // Final, because usable() now refuses show() and nothing else clears hidden_.
  destroyed_ = true;
  hidden_ = true;
}

bool BannerView::isLoaded() const {
  auto net = net_.lock();
  if (!net) return false;
  std::lock_guard lock(net->m);
  return loaded_;
}

// isLoaded() takes the network's lock, so this must not be called with that lock held.
bool BannerView::isShowing() const { return !destroyed_ && !hidden_ && isLoaded(); }

// ---------------- service A ----------------

bool ServiceA::initialize(const std::string& appId, std::function<void()> onComplete) {
  if (appId.empty()) {
    log::error("Ad service A can't start: the application id is empty");
    return false;
  }
  auto net = reach(net_, "initialise");
  if (!net) return false;
  appId_ = appId;
  std::lock_guard lock(net->m);
  // Takes effect at once, without waiting for onComplete, so ads can be loaded straight after this
  // call.
  net->aInitialized = true;
  if (onComplete) net->scheduleLocked(0, std::move(onComplete));
  return true;
}

bool ServiceA::initialize(const Settings& s, std::function<void()> onComplete) {
  // Every setting counts, including those service A does not use itself: an empty game id of
  // service B is enough to keep it from starting.
  if (!checkSettings(s)) {
    log::error("Ad service A can't start: its settings are incomplete");
    return false;
  }
  return initialize(s.appId, std::move(onComplete));
}

bool ServiceA::initialized() const {
  auto net = net_.lock();
  if (!net) return false;
  std::lock_guard lock(net->m);
  return net->aInitialized;
}

namespace {
// Remembers a full-screen ad, so that switching fill off can withdraw it once loaded.
void track(std::shared_ptr<FullScreenAd> ad, std::vector<std::weak_ptr<FullScreenAd>>& list) {
  // Drops the ads already gone, so the list does not grow with every ad created. The entries are
  // weak, so being tracked keeps no ad alive.
  std::erase_if(list, [](const auto& x) { return x.expired(); });
  list.push_back(std::move(ad));
}
}  // namespace

std::shared_ptr<InterstitialAd> ServiceA::createInterstitial(const std::string& unitId) {
  // The ad is returned even when the network is gone; its load() and show() then write an error
  // line and do nothing more.
  auto ad = std::make_shared<InterstitialAd>(net_, unitId);
  if (auto net = net_.lock()) {
    std::lock_guard lock(net->m);
    track(ad, net->aAds);
  }
  return ad;
}

std::shared_ptr<RewardedAd> ServiceA::createRewarded(const std::string& unitId) {
  auto ad = std::make_shared<RewardedAd>(net_, unitId);
  if (auto net = net_.lock()) {
    std::lock_guard lock(net->m);
    track(ad, net->aAds);
  }
  return ad;
}

std::shared_ptr<NativeAdLoader> ServiceA::createNativeLoader(const std::string& unitId) {
  return std::make_shared<NativeAdLoader>(net_, unitId);
}

std::shared_ptr<BannerView> ServiceA::createBanner(const std::string& unitId, BannerSize size, BannerPosition pos) {
  auto b = std::make_shared<BannerView>(net_, unitId, size, pos);
  if (auto net = net_.lock()) {
    std::lock_guard lock(net->m);
    std::erase_if(net->aBanners, [](const auto& x) { return x.expired(); });
    net->aBanners.push_back(b);
  }
  return b;
}

// ---------------- service B ----------------

void ServiceB::addListener(const std::shared_ptr<Listener>& l) {
  auto net = reach(net_, "addListener");
  if (!net || !l) return;
  std::lock_guard lock(net->m);
  std::erase_if(net->listeners, [](const auto& w) { return w.expired(); });
  if (!net->listeningLocked(l.get())) net->listeners.push_back(l);
}

void ServiceB::removeListener(const Listener* l) {
  auto net = net_.lock();
  if (!net) return;
  std::lock_guard lock(net->m);
  std::erase_if(net->listeners, [l](const auto& w) { return w.expired() || w.lock().get() == l; });
}

bool ServiceB::initialize(const std::string& gameId, bool testMode) {
  if (gameId.empty()) {
    log::error("Ad service B can't start: the game id is empty");
    return false;
  }
  auto net = reach(net_, "initialise");
  if (!net) return false;
  gameId_ = gameId;
  std::lock_guard lock(net->m);
  // A repeated call still updates the game id and the test mode, but starts no new loads.
  net->bTestMode = testMode;
  if (net->bInitialized) return true;
  net->bInitialized = true;
  // The entries come first because loadPlacementLocked() ignores names it cannot find. The names
  // are taken over only here, so a later setSimulation() with other names adds no placements.
  for (const auto& p : net->sim.placements) net->placements.emplace(p, detail::Network::Placement{});
  for (const auto& p : net->sim.placements) net->loadPlacementLocked(p);
  return true;
}

bool ServiceB::initialized() const {
  auto net = net_.lock();
  if (!net) return false;
  std::lock_guard lock(net->m);
  return net->bInitialized;
}

bool ServiceB::testMode() const {
  auto net = net_.lock();
  if (!net) return false;
  std::lock_guard lock(net->m);
  return net->bTestMode;
}

std::string ServiceB::defaultPlacement() const {
  auto net = net_.lock();
  if (!net) return {};
  std::lock_guard lock(net->m);
  // Read from the simulation rather than the placement map, so it has an answer before the service
  // starts.
  return net->sim.placements.empty() ? std::string() : net->sim.placements.front();
}

bool ServiceB::isReady(const std::string& placement) const {
  auto net = net_.lock();
  if (!net) return false;
  std::lock_guard lock(net->m);
  auto it = net->placements.find(placement);
  return it != net->placements.end() && it->second.ready;
}

void ServiceB::show(const std::string& placement) {
  auto net = reach(net_, "show");
  if (!net) return;
  detail::Network* n = net.get();
  std::lock_guard lock(n->m);
  // Failures are reported in two full rounds: with listeners X and Y, both get onError before
  // either gets onFinish. Needs the lock held, like every call to scheduleLocked().
  auto fail = [n, placement](std::string why) {
    n->scheduleLocked(0, [n, placement, why] {
      n->notifyListeners([&](Listener& l) { l.onError(why); });
      n->notifyListeners([&](Listener& l) { l.onFinish(placement, ShowResult::Failed); });
    });
  };
  auto it = n->placements.find(placement);
  // Tested before the lookup result, because until the service starts the map is empty and each
  // name would be reported as unknown.
  if (!n->bInitialized) return fail("Ad service B is not initialised.");
  if (it == n->placements.end()) {
    log::error(cat("Ad service B has no placement '", placement, "'"));
    return fail(cat("No placement '", placement, "'."));
  }
  if (!it->second.ready) return fail(cat("Placement '", placement, "' is not ready."));
  if (n->screen.showing) return fail("Another ad is showing.");
  it->second.ready = false;  // each ad shows once; the next one loads after the show
  if (n->sim.outcome == Outcome::Failed) {
    fail("The ad failed to show.");
    // Queued after the failure, so even with no load delay onError and onFinish come before the
    // next onReady.
    n->loadPlacementLocked(placement);
    return;
  }
  n->scheduleLocked(0, [n, placement] { n->notifyListeners([&](Listener& l) { l.onStart(placement); }); });
  n->openScreenLocked('B', "placement", placement, n->sim.outcome, [n, placement](Outcome o) {
    ShowResult r = o == Outcome::Watched ? ShowResult::Finished : ShowResult::Skipped;
    n->notifyListeners([&](Listener& l) { l.onFinish(placement, r); });
    // Taken only after the listeners have been told, because notifyListeners() locks the same
    // mutex itself. The next load thus starts from the end of the show: an ad ending at 5 with a
    // delay of 0.5 is due again at 5.5.
    std::lock_guard lock(n->m);
    n->loadPlacementLocked(placement);
  });
}

// ---------------- the engine service ----------------

namespace {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
Delivery g_delivery = Delivery::MainThread;  // this build cannot start a thread
#else
Delivery g_delivery = Delivery::AdThread;
#endif
}  // namespace

void setDelivery(Delivery d) { g_delivery = d; }
Delivery delivery() { return g_delivery; }

AdSystem::AdSystem() : net_(std::make_shared<detail::Network>()), a_(net_), b_(net_) {
  // Handlers on the ad thread post to the main thread's queue: make sure it is there, so that
  // they never create it from the wrong thread.
  world().system<MainThreadQueue>();
  // Fixed before the thread starts and not changed afterwards, so a later setDelivery() does not
  // reach this system.
  net_->ownThread = g_delivery == Delivery::AdThread;
  // The plain pointer is enough because the destructor joins the thread before net_ is released.
  if (net_->ownThread) thread_ = std::thread([n = net_.get()] { n->run(); });
}

AdSystem::~AdSystem() {
  // Must come before the join, which would otherwise wait for a loop that never ends. With
  // delivery on the main thread there is nothing to join.
  net_->stop();
  if (thread_.joinable()) thread_.join();
}

void AdSystem::beginFrame() { net_->advance(world().time().unscaledDeltaTime); }

Simulation AdSystem::simulation() const {
  std::lock_guard lock(net_->m);
  return net_->sim;
}

void AdSystem::setFill(char service, bool on) {
  std::lock_guard lock(net_->m);
  if (service == 'A') {
    net_->sim.fillA = on;
    if (on) return;
    // Withdraws ads already loaded; loads under way fail by themselves when they read fillA.
    // Switching fill on again loads nothing for service A, so the game has to call load().
    for (auto& w : net_->aAds)
      if (auto ad = w.lock()) ad->loaded_ = false;
  } else if (service == 'B') {
    net_->sim.fillB = on;
    // Switching off leaves loading as it is, so a pending load runs out unfilled. Switching on
    // starts the idle placements, since an unfilled load is not retried by itself.
    for (auto& [name, p] : net_->placements) {
      if (!on)
        p.ready = false;
      else if (net_->bInitialized)
        net_->loadPlacementLocked(name);
    }
  } else {
    log::error(cat("There is no ad service '", std::string(1, service), "' (A or B)"));
  }
}

void AdSystem::setOutcome(Outcome o) {
  std::lock_guard lock(net_->m);
  // Applies to shows that start from now on; the ad on screen keeps the outcome it opened with.
  net_->sim.outcome = o;
}

void AdSystem::setDuration(double seconds) {
  // Written as a negated test so that NaN fails it too, as every comparison with NaN is false. An
  // infinite duration would hold the screen for ever.
  if (!(seconds >= 0) || !std::isfinite(seconds)) {
    log::error(cat("An ad can't last ", seconds, " s"));
    return;
  }
  std::lock_guard lock(net_->m);
  net_->sim.duration = seconds;
}

void AdSystem::setLoadDelay(double seconds) {
  if (!(seconds >= 0) || !std::isfinite(seconds)) {
    log::error(cat("An ad can't take ", seconds, " s to load"));
    return;
  }
  std::lock_guard lock(net_->m);
  // Loads already queued keep the due time they were given.
  net_->sim.loadDelay = seconds;
}

void AdSystem::setSimulation(const Simulation& s) {
  bool fillA = s.fillA, fillB = s.fillB;
  {
    std::lock_guard lock(net_->m);
    net_->sim = s;
  }
  // The flags are already stored; these calls add their effects, withdrawing loaded ads or
  // starting loads. They come after the block because setFill() takes the same lock.
  setFill('A', fillA);
  setFill('B', fillB);
}

AdScreen AdSystem::screen() const {
  std::lock_guard lock(net_->m);
  AdScreen s = net_->screen;
  // Worked out on each request instead of being stored. The cap matters when the clock has passed
  // the end: 5.2 seconds into a 5 second ad reads as 5.
  if (s.showing) s.elapsed = std::min(s.duration, net_->clock - net_->screenOpened);
  return s;
}

void AdSystem::closeAd() { net_->closeScreen(); }

ModalOverlay AdSystem::overlay() const {
  // One copy serves all the fields, so the time left and the close control belong to the same
  // moment. At 2 seconds into a 5 second ad, 3 are left and the control appears.
  const AdScreen ad = screen();
  if (!ad.showing) return {};
  return {true, "Test ad", std::string(1, ad.service ? ad.service : '?') + " " + ad.format + " - " + ad.id,
          std::max(0.0, ad.duration - ad.elapsed), ad.elapsed >= kCloseDelay};
}

double AdSystem::clock() const {
  std::lock_guard lock(net_->m);
  return net_->clock;
}

}  // namespace engine::ads
