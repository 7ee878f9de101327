/*
 * Sells upgrades for the shown car and keeps stored values and labels in step. The four Get
 * operations all go through purchase, which checks the price and current level against the gem
 * balance and the limits, writes the new values to the store and then calls UpdateLevel to reload
 * and show the levels. The percentages take another route: update copies them from the store into
 * members every frame, and purchase relies on those members for two of its limits.
 */
#include "game/menu/boostManager.h"

#include <array>
#include <string>

#include "engine/core/AtEnd.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/game_state/StoredAmount.h"
#include "game/game_state/StoredKeys.h"
#include "game/gameplay/TopSpeedTable.h"
#include "game/menu/MenuSupport.h"
#include "game/menu/PlayerSelection.h"

namespace game {
namespace {

// The table order must match the Category enum, because purchase passes the enum value as the
// index. There is no range check: only 0 to 3 are valid.
const keys::KeyFamily<int>& levelKey(int category) {
  static const keys::KeyFamily<int>* const kKeys[] = {&keys::kAccLevel, &keys::kSpeedLevel, &keys::kNosLevel,
                                                      &keys::kHandlingLevel};
  return *kKeys[category];
}

std::string percentText(int per) { return std::to_string(per) + " %"; }
// The zero is fixed text, so level 3 reads "LEVEL 03".
std::string levelText(int level) { return "LEVEL 0" + std::to_string(level); }

}  // namespace

void boostManager::start() {
  // Overwrites whatever the registered price fields held before, so a price is changed through
  // upgrades.price, not through those fields.
  AccPrice = BoostPrice = NOSPrice = HandlingPrice = upgrades.price;
  UpdateLevel();
}

void boostManager::update() {
  AccPer = keys::get(keys::kAcc);
  TopPer = keys::get(keys::kTop);
  NOSper = keys::get(keys::kNosss);
  HandPer = keys::get(keys::kHand);
  menu::setText(AccBoost, percentText(AccPer));
  menu::setText(TopSpeedBoost, percentText(TopPer));
  menu::setText(NitrousBoost, percentText(NOSper));
  menu::setText(HandlingBoost, percentText(HandPer));
}

void boostManager::UpdateLevel() {
  menu::CarLevels l = menu::shownCarLevels();
  // With no car shown, the alone() keys keep their previous values, while kMaxNos and the four
  // labels are still written from l.
  if (menu::shownCar()) {
    keys::set(keys::kAccLevel.alone(), l.acceleration);
    keys::set(keys::kSpeedLevel.alone(), l.topSpeed);
    keys::set(keys::kNosLevel.alone(), l.nitrous);
    keys::set(keys::kHandlingLevel.alone(), l.handling);
  }
  keys::set(keys::kMaxNos, l.nitrous);
  menu::setText(AccLevel, levelText(l.acceleration));
  menu::setText(SpeedLevel, levelText(l.topSpeed));
  menu::setText(NosLevel, levelText(l.nitrous));
  menu::setText(HandlingLevel, levelText(l.handling));
}

void boostManager::purchase(Category c) {
  const int cat = static_cast<int>(c);
  const int price = c == Category::Acceleration ? AccPrice
                    : c == Category::TopSpeed   ? BoostPrice
                    : c == Category::Nitrous    ? NOSPrice
                                                : HandlingPrice;
  engine::GameObject* car = menu::shownCar();
  const std::string carName = car ? car->name() : std::string();
  menu::CarLevels levels = menu::shownCarLevels();
  // This is the level before the purchase. The top-speed raise below is calculated from it, so it
  // has to be read before raiseLevel runs.
  const int level = c == Category::Acceleration ? levels.acceleration
                    : c == Category::TopSpeed   ? levels.topSpeed
                    : c == Category::Nitrous    ? levels.nitrous
                                                : levels.handling;

  // The last sale is made at maxLevel - 1 and brings the car to maxLevel: with a cap of 5, level 4
  // can still buy and level 5 cannot.
  bool allowed = menu::gems() >= price && level <= upgrades.maxLevel - 1;
  // NOSper and HandPer are the copies made by the latest update, not fresh reads of the store. At
  // 100 percent the sale is refused even if the level is below its cap.
  if (c == Category::Nitrous) allowed = allowed && NOSper < 100;
  if (c == Category::Handling) allowed = allowed && HandPer < 100;

  if (allowed) {
    menu::addGems(-price);
    auto raiseLevel = [&] {
      if (car) addToStoredInt(levelKey(cat).of(carName), 1);
    };
    if (c == Category::TopSpeed) {
      int carNo = keys::get(keys::kCurrentCarNo);
      addToStoredInt(keys::kTotal_Speed, upgrades.totalSpeedRaise);
      const auto key = keys::topSpeedOf(carNo);
      // The raise grows with the level already held: level 0 adds topSpeedRaise alone, level 2
      // adds twice topSpeedRaisePerLevel on top of it. A car without a stored top speed starts
      // from defaultspeed, which GetBoost sets just before calling purchase.
      keys::set(key, saturatingAdd(keys::get(key, defaultspeed),
                                   upgrades.topSpeedRaisePerLevel * level + upgrades.topSpeedRaise));
    }
    // Must come before UpdateLevel, which reads the levels again; in the other order the labels
    // would show the level from before the purchase.
    raiseLevel();
    UpdateLevel();
    if (c == Category::Nitrous) menu::setCurrentNos(saturatingAdd(menu::currentNos(), 1));
    // Indexed by category like levelKey, so Arrow1 to Arrow4 stand for acceleration, top speed,
    // nitrous and handling.
    const engine::Ref<engine::GameObject>* arrows[] = {&Arrow1, &Arrow2, &Arrow3, &Arrow4};
    menu::show(*arrows[cat], true);
    startCoroutine(&boostManager::FadeOut);
  }
  if (menu::gems() < price) startCoroutine(&boostManager::Flikker);
  if (auto* garage = world().findObjectOfType<PlayerSelection>()) garage->SpecsPannelShow();
}

void boostManager::GetAcceleration() { purchase(Category::Acceleration); }

void boostManager::GetBoost() {
  // If the table has no base for the current car number, defaultspeed keeps its earlier value.
  if (auto base = baseTopSpeed(topSpeeds, keys::get(keys::kCurrentCarNo))) defaultspeed = *base;
  purchase(Category::TopSpeed);
}

void boostManager::GetNos() { purchase(Category::Nitrous); }
void boostManager::GetHandelling() { purchase(Category::Handling); }

void boostManager::SpeedSetting() {
  auto base = baseTopSpeed(topSpeeds, keys::get(keys::kCurrentCarNo));
  // Only ever raises the stored total to the car's base; a total already at or above it, for
  // instance through purchases, is left alone.
  if (base && keys::get(keys::kTotal_Speed) < *base) keys::set(keys::kTotal_Speed, *base);
}

// Both hide what they showed when their wait is over, or when they end early (the garage
// closed meanwhile), so the garage never opens again with a marker or the notice left up.
engine::Routine boostManager::Flikker() {
  if (nOMONEY.live()) nOMONEY->setEnabled(true);
  // The guard lives in the coroutine's frame, so it runs both after the wait and when the frame is
  // destroyed early. It holds its own copy of the reference and does not read the component's
  // members by then.
  auto hide = engine::atEnd([notice = nOMONEY] {
    if (notice.live()) notice->setEnabled(false);
  });
  co_await engine::wait::seconds(kNoticeSeconds);
}

engine::Routine boostManager::FadeOut() {
  // The routine is not told which arrow was lit, so it hides all four.
  auto hide = engine::atEnd([arrows = std::array{Arrow1, Arrow2, Arrow3, Arrow4}] {
    for (const auto& a : arrows) menu::show(a, false);
  });
  co_await engine::wait::seconds(kArrowSeconds);
}

KESTREL_REGISTER(boostManager) {
  r.field(MEMBER(AccBoost))
      .field(MEMBER(AccLevel))
      .field(MEMBER(TopSpeedBoost))
      .field(MEMBER(SpeedLevel))
      .field(MEMBER(NitrousBoost))
      .field(MEMBER(NosLevel))
      .field(MEMBER(HandlingBoost))
      .field(MEMBER(HandlingLevel))
      .field(MEMBER(AccPrice))
      .field(MEMBER(BoostPrice))
      .field(MEMBER(NOSPrice))
      .field(MEMBER(HandlingPrice))
      .field(MEMBER(AccPer))
      .field(MEMBER(TopPer))
      .field(MEMBER(NOSper))
      .field(MEMBER(HandPer))
      .field(MEMBER(Arrow1))
      .field(MEMBER(Arrow2))
      .field(MEMBER(Arrow3))
      .field(MEMBER(Arrow4))
      .field(MEMBER(nOMONEY))
      .field(MEMBER(defaultspeed))
      .op(MEMBER(UpdateLevel))
      .op(MEMBER(GetAcceleration))
      .op(MEMBER(GetBoost))
      .op(MEMBER(GetNos))
      .op(MEMBER(GetHandelling))
      .op(MEMBER(SpeedSetting))
      .routine(MEMBER(Flikker))
      .routine(MEMBER(FadeOut));
}

}  // namespace game
