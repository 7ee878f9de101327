/*
 * Plays a simulated career through the levels of the real game and tabulates what each level pays
 * and costs. The career travels as a plain list of store entries: an attempt opens a Session on
 * it, visits the garage, runs one race and returns the entries as they then stand. When the best
 * owned car loses, other cars within reach are tried from the same starting entries, and only the
 * attempt that is kept moves the career on. Each table row is worked out by comparing the entries
 * before and after a level. Seed and clock are set globally, so sessions must run one after
 * another.
 */
#include "tools/economy/EconomyPlayer.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <stdexcept>

#include "content/Scenes.h"
#include "content/cars/CarCatalog.h"
#include "content/tuning/Upgrades.h"
#include "engine/automation/Scenario.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/store/BoolArray.h"
#include "engine/ui/Button.h"
#include "game/game_state/StoredKeys.h"
#include "game/game_state/StoredRanges.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/gameplayController.h"
#include "game/levels/_UIController.h"
#include "game/menu/PlayerSelection.h"

namespace economy {
namespace {

namespace keys = game::keys;
using Store = std::vector<engine::StoreEntry>;
using content::cars::kCarCount;

constexpr double kFrame = 1.0 / 60.0;
// Counted in game time: the race loop waits half a second a turn, so it gives up after 800 turns.
constexpr double kRaceLimitSeconds = 400;
// Every session starts at this same moment, so nothing that reads the game's clock depends on when
// the tool is run.
constexpr const char* kClock = "2025-06-02 12:00:00";

// The upgrade categories in the order the player buys them: what reaches the ride first.
struct Category {
  const char* button;
  // Composes the store key of this upgrade's level for one car; levels are kept per car, so a
  // newly bought car has its own.
  keys::ComposedKey<int> (*key)(std::string_view carName);
};
// The order also fixes the meaning of LevelRow::levels: index 0 is top speed, 1 nitrous, 2
// acceleration, 3 handling. The headers in csv and markdown follow it, so a change here must be
// made there too.
const std::array<Category, 4> kCategories = {{
    {"UpgradeTopSpeedButton", keys::speedLevelOf},
    {"UpgradeNitrousButton", keys::nosLevelOf},
    {"UpgradeAccelerationButton", keys::accLevelOf},
    {"UpgradeHandlingButton", keys::handlingLevelOf},
}};

int price(int car) { return content::cars::car(car).price; }
std::string_view carName(int car) { return content::cars::car(car).objectName; }

// Turns the entries back into a store, so that typed keys can be read from a saved career without
// opening a world.
std::unique_ptr<engine::KeyValueStore> storeOf(const Store& s) {
  auto m = engine::makeMemoryStore();
  for (const auto& e : s) e.isString ? m->setString(e.key, e.sval) : m->setInt(e.key, e.ival);
  return m;
}

// An entry of that name holding a string is passed over, so it gives the fallback just as a
// missing one does.
int intOf(const Store& s, std::string_view key, int fallback = 0) {
  for (const auto& e : s)
    if (e.key == key && !e.isString) return e.ival;
  return fallback;
}

std::vector<bool> owned(const Store& s) {
  std::vector<bool> o = keys::get(*storeOf(s), keys::kOwned);
  // A fresh career has no ownership entry yet; the catalogue's starting cars stand in for it.
  if (o.empty()) o = content::cars::initialOwnership();
  // Callers index this by car number up to kCarCount, so a shorter stored list is filled up with
  // unowned cars.
  o.resize(kCarCount, false);
  return o;
}

// Compares the catalogue's base top speed, not the upgraded one. On a tie the lower car number
// stays, and -1 comes back only when no car is owned.
int bestOwned(const Store& s) {
  const auto o = owned(s);
  int best = -1;
  for (int c = 0; c < kCarCount; ++c)
    if (o[static_cast<std::size_t>(c)] &&
        (best < 0 || content::cars::car(c).baseTopSpeed > content::cars::car(best).baseTopSpeed))
      best = c;
  return best;
}

// One session of the game: a world of its own from a saved store, driven through the same
// commands a scenario uses.
class Session {
 public:
  Session(const Store& start, std::uint64_t seed) {
    // Seeded before the scenes are installed, so that random draws made from then on repeat: two
    // attempts with the same entries, car and level start alike.
    engine::random::seed(seed);
    engine::LocalDateTime t;
    engine::LocalDateTime::parse(kClock, t);
    engine::clock::set(t);
    world_.setFrameDelta(kFrame);
    world_.setStore(game::keys::checked(engine::makeMemoryStore()));  // as the game opens its store
    content::installScenes(world_);
    for (const auto& e : start) e.isString ? store().setString(e.key, e.sval) : store().setInt(e.key, e.ival);
  }
  // The fixed clock belongs to the whole process, not to this world, so it is given back when the
  // session ends.
  ~Session() { engine::clock::useSystem(); }

  engine::World& world() { return world_; }
  engine::KeyValueStore& store() { return world_.store(); }
  template <class K>
  int get(const K& key) {
    return keys::get(store(), key);
  }
  // Returned by value, so the entries outlive the session and its world.
  Store save() const { return world_.store().entries(); }

  // A scenario line that fails throws, which ends the whole simulation rather than letting a wrong
  // figure into the table.
  void run(const std::string& text) {
    std::ostringstream err;
    if (engine::automation::runScenarioText(world_, text, {.fileName = "economy"}, err) != 0)
      throw std::runtime_error("the game did not follow the player: " + err.str());
  }

 private:
  engine::World world_;
};

// The garage: shows `car`, buys it when it is not owned, then spends the gems on it.
void visitGarage(Session& g, int car) {
  g.run("load 0\nframes 2\nload MyMenu\nframes 1\nclick GarageButton\nframes 1\n");
  auto* ps = g.world().findObjectOfType<game::PlayerSelection>();
  if (!ps) throw std::runtime_error("no garage in the menu");
  // One click moves towards the wanted car; the guard stops the loop if the garage does not
  // respond, and the check below reports it.
  for (int guard = 0; ps->currentMaterial != car && guard < kCarCount * 2; ++guard)
    g.run(ps->currentMaterial < car ? "click NextButton\n" : "click PreviousButton\n");
  if (ps->currentMaterial != car) throw std::runtime_error("the garage did not reach car " + std::to_string(car));
  if (!owned(g.save())[static_cast<std::size_t>(car)]) {
    const int before = g.get(keys::kCoins);
    g.run("click BuyButton\nframes 1\n");
    // The coins must fall by exactly the car's price, which catches a click that did nothing as
    // well as a wrong charge.
    if (g.get(keys::kCoins) != before - price(car)) throw std::runtime_error("the purchase did not go through");
  }
  const int upgrade = content::tuning::kUpgrades.price;
  for (const Category& c : kCategories) {
    const auto key = c.key(carName(car));
    // Fills one category to its maximum before looking at the next. With gems for two and a half
    // upgrades and room for two levels of top speed, both go there and the half stays in the
    // store.
    while (g.get(keys::kCash) >= upgrade && g.get(key) < content::tuning::kUpgrades.maxLevel) {
      const int before = g.get(keys::kCash);
      g.run(std::string("click ") + c.button + "\n");
      // Without this check a button that does nothing would keep the loop running for ever, as
      // neither the gems nor the level would change.
      if (g.get(keys::kCash) != before - upgrade) throw std::runtime_error(std::string(c.button) + " bought nothing");
    }
  }
  g.run("frames 1\n");
}

// A classic race of `level`, the computer driver at the wheel and the nitrous pressed whenever
// a charge is left; then, with videos, the double reward. True when the race was won.
bool race(Session& g, int level, bool videos) {
  // The menu's ride setup as it stores it: a classic race in the sun.
  keys::set(g.store(), keys::kCurrentLevelNo, level);
  // The false flags are written too, so the mode and weather do not depend on what the
  // carried-over store already holds.
  const std::pair<const keys::Key<bool>*, bool> setup[] = {
      {&keys::kFreeRide, false}, {&keys::kClassicRace, true}, {&keys::kTimerMode, false}, {&keys::kDriftMode, false},
      {&keys::kSunnyView, true}, {&keys::kNightView, false},  {&keys::kRainView, false},  {&keys::kSnowView, false},
  };
  for (const auto& [key, value] : setup) keys::set(g.store(), *key, value);
  g.run("load Scene_Gameplay\nautopilot on\nclick ObjectiveOK\n");
  auto* ui = game::_UIController::Instance.get();
  auto* gpc = game::gameplayController::instance.get();
  if (!ui || !gpc) throw std::runtime_error("no ride");
  // "Go" comes after the countdown's delay and its three steps; the nitrous is kept until then.
  const double go = game::gameplayController::kCountdownDelay + 3 * game::gameplayController::kCountdownStep;
  for (double t = 0; t < kRaceLimitSeconds && ui->rideResult().empty(); t += 0.5) {
    auto* car = game::LevelController::instance.get();
    auto* nos = gpc->NosButton.get();
    // Pressed only when the nitrous is not already on, the button accepts a press and the store
    // still shows a charge.
    if (t > go && car && !car->nosBool() && nos && nos->canPress() && g.get(keys::kCurrentNos) > 0) nos->press();
    g.run("wait 0.5\n");
  }
  const std::string result = ui->rideResult();
  if (result.empty()) throw std::runtime_error("the race of level " + std::to_string(level) + " never ended");
  g.run("wait 1\nautopilot off\n");
  if (videos) {
    const std::string x2 = result == "passed" ? "Passed_DoubleReward" : "Failed_DoubleReward";
    // Lost rides have a double reward as well, on a button of their own. The button must be gone
    // after the wait, otherwise the run throws.
    g.run("click " + x2 + "\nwait 7\nexpect-active " + x2 + " false\n");
  }
  return result == "passed";
}

struct Attempt {
  bool passed = false;
  Store store;
};

// The garage comes first so that the race is driven with the new car and upgrades. The starting
// entries are left untouched, which lets the caller try another car from the same point.
Attempt attempt(const Store& from, int level, int car, const Settings& s, Career& career) {
  Session g(from, s.seed);
  visitGarage(g, car);
  Attempt a;
  a.passed = race(g, level, s.videos);
  a.store = g.save();
  ++career.races;
  return a;
}

LevelRow rowAfter(const Store& before, const Store& after, int level, int tries, bool passed, int car, int bought) {
  LevelRow r;
  r.level = level;
  r.tries = tries;
  r.passed = passed;
  r.car = car;
  r.bought = bought;
  r.coins = intOf(after, keys::kCoins.name);
  r.gems = intOf(after, keys::kCash.name);
  r.spentCoins = bought >= 0 ? price(bought) : 0;
  int levelsBefore = 0, levelsAfter = 0;
  for (std::size_t k = 0; k < kCategories.size(); ++k) {
    r.levels[k] = intOf(after, kCategories[k].key(carName(car)).name);
    levelsAfter += r.levels[k];
    levelsBefore += intOf(before, kCategories[k].key(carName(car)).name);
  }
  const int upgrade = content::tuning::kUpgrades.price;
  r.spentGems = (levelsAfter - levelsBefore) * upgrade;
  // Income is worked back from the balance: 9000 coins before, a car for 5000 and 4300 left give
  // 4300 - 9000 + 5000 = 300 earned. Gems are treated the same way.
  r.earnedCoins = r.coins - intOf(before, keys::kCoins.name) + r.spentCoins;
  r.earnedGems = r.gems - intOf(before, keys::kCash.name) + r.spentGems;
  // The catalogue's base speed is used while the store has no top speed for this car.
  r.topSpeed = intOf(after, keys::topSpeedOf(car).name, content::cars::car(car).baseTopSpeed);
  r.gemsToMax = (static_cast<int>(kCategories.size()) * content::tuning::kUpgrades.maxLevel - levelsAfter) * upgrade;
  const auto o = owned(after);
  // Zero means no price found yet, and it stays zero when every car is owned, which markdown
  // prints as "all owned".
  for (int c = 0; c < kCarCount; ++c)
    if (!o[static_cast<std::size_t>(c)] && (r.nextCarPrice == 0 || price(c) < r.nextCarPrice))
      r.nextCarPrice = price(c);
  return r;
}

}  // namespace

Career play(const Settings& s) {
  Career career;
  career.settings = s;
  // A player who has entered a name and seen the intro, on a fresh install otherwise.
  Store store = {{std::string(keys::kNameEnable.name), false, 1, ""},
                 {std::string(keys::kPlayerNameString.name), true, 0, "Economy"},
                 {std::string(keys::kSPLASH_VIDEO.name), false, 1, ""},
                 {std::string(keys::kTUTORIAL.name), false, 1, ""},
                 {std::string(keys::kCoins.name), false, s.coins, ""}};
  // The upper bound is exclusive: firstLevel 16 with levels 17 plays level 16 alone.
  for (int level = s.firstLevel; level < s.levels; ++level) {
    const Store before = store;
    int tries = 0;
    bool passed = false;
    int car = bestOwned(store), bought = -1;
    while (!passed && tries < s.maxTries) {
      // Counts rounds, not races: the other cars tried within a round add to career.races only.
      ++tries;
      car = bestOwned(store);
      Attempt a = attempt(store, level, car, s, career);
      if (!a.passed) {
        // The cheapest car in reach that wins instead: the first that does is the one bought.
        std::vector<int> candidates;
        const auto o = owned(store);
        // Reach is judged by the coins held before the lost race, because the candidates start
        // from those same entries.
        for (int c = 0; c < kCarCount; ++c)
          if (!o[static_cast<std::size_t>(c)] && price(c) <= intOf(store, keys::kCoins.name)) candidates.push_back(c);
        // Stable, so cars of equal price are tried in catalogue order.
        std::stable_sort(candidates.begin(), candidates.end(), [](int x, int y) { return price(x) < price(y); });
        for (int c : candidates) {
          Attempt b = attempt(store, level, c, s, career);
          if (b.passed) {
            // The winner's entries replace those of the lost race, so what that race paid is
            // dropped along with the losing candidates.
            a = std::move(b);
            car = bought = c;
            break;
          }
        }
      }
      passed = a.passed;
      // If no candidate won, these are the entries of the lost race in the player's own car, so
      // its earnings and upgrades carry into the next try.
      store = std::move(a.store);
    }
    // Added before the check for a stall, so the level that stopped the career still has its row.
    career.rows.push_back(rowAfter(before, store, level, tries, passed, car, bought));
    if (!passed) {
      career.stalledAt = level;
      break;
    }
  }
  return career;
}

// Fields are not quoted, so display names must hold no comma. A level without a purchase shows -1
// for bought and 0 for its price.
std::string csv(const std::vector<Career>& careers) {
  std::ostringstream o;
  o << "videos,level,tries,passed,car,car_name,bought,bought_price,coins,gems,earned_coins,earned_gems,"
       "spent_coins,spent_gems,top_speed_level,nitrous_level,acceleration_level,handling_level,top_speed,"
       "next_car_price,gems_to_max,upgrade_price\n";
  for (const Career& c : careers)
    for (const LevelRow& r : c.rows)
      o << (c.settings.videos ? 1 : 0) << "," << r.level << "," << r.tries << "," << (r.passed ? 1 : 0) << "," << r.car
        << "," << content::cars::car(r.car).displayName << "," << r.bought << ","
        << (r.bought >= 0 ? price(r.bought) : 0) << "," << r.coins << "," << r.gems << "," << r.earnedCoins << ","
        << r.earnedGems << "," << r.spentCoins << "," << r.spentGems << "," << r.levels[0] << "," << r.levels[1] << ","
        << r.levels[2] << "," << r.levels[3] << "," << r.topSpeed << "," << r.nextCarPrice << "," << r.gemsToMax << ","
        << content::tuning::kUpgrades.price << "\n";
  return o.str();
}

std::string markdown(const std::vector<Career>& careers) {
  std::ostringstream o;
  for (const Career& c : careers) {
    // The blank line separates this career's heading from the table before it.
    o << "\n"
      << (c.settings.videos ? "With the double-reward video after every ride" : "Without videos") << " (" << c.races
      << " races run, tries of other cars included";
    if (c.stalledAt >= 0)
      o << "; stopped at level " << c.stalledAt << " after " << c.settings.maxTries << " lost races";
    o << "):\n\n";
    o << "| level | races | car driven (price) | bought | coins after | gems after | earned coins / gems | "
         "upgrades (speed, nitrous, acc., handling) | top speed | next car costs | gems to max the car |\n";
    o << "|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const LevelRow& r : c.rows) {
      const auto& car = content::cars::car(r.car);
      o << "| " << r.level << (r.passed ? "" : " (lost)") << " | " << r.tries << " | " << car.displayName << " ("
        << car.price << ") | " << (r.bought >= 0 ? std::string(content::cars::car(r.bought).displayName) : "") << " | "
        << r.coins << " | " << r.gems << " | " << r.earnedCoins << " / " << r.earnedGems << " | " << r.levels[0] << ", "
        << r.levels[1] << ", " << r.levels[2] << ", " << r.levels[3] << " | " << r.topSpeed << " | "
        << (r.nextCarPrice ? std::to_string(r.nextCarPrice) : "all owned") << " | " << r.gemsToMax << " |\n";
    }
  }
  return o.str();
}

std::string prices() {
  std::ostringstream o;
  o << "car,name,price,top_speed,upgrade_price\n";
  for (int c = 0; c < kCarCount; ++c) {
    const auto& info = content::cars::car(c);
    o << c << "," << info.displayName << "," << info.price << "," << info.baseTopSpeed << ","
      << content::tuning::kUpgrades.price << "\n";
  }
  return o.str();
}

}  // namespace economy
