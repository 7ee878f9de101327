/*
 * Runs the garage around currentMaterial, the index shared by the models, names, prices and
 * ownership flags. start loads the stored selection and ownership; Next, Previous and SetValue
 * then change the index, refresh the controls through CharacterToBuy and store the car through
 * storeCarOnShow. That store also covers cars not owned, so lastOwned_ remembers where
 * returnToOwnedCar has to go back to when the page is disabled. BuyPlayer turns the car on show
 * into an owned one, and update keeps the buy control in step with the balance.
 */
#include "game/menu/PlayerSelection.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/BoolArray.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiPointer.h"
#include "game/app_flow/SceneNames.h"
#include "game/app_flow/settingPannel.h"
#include "game/game_state/StoredKeys.h"
#include "game/game_state/StoredRanges.h"
#include "game/menu/CarBarOffsets.h"
#include "game/menu/MenuSupport.h"
#include "game/menu/boostManager.h"

namespace game {
namespace {

engine::KeyValueStore& kv() { return engine::store(); }

// Rejects negative indices first and compares as int; against an unsigned size, -1 would turn into
// a huge number.
template <class V>
bool inList(const V& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size());
}

}  // namespace

// A number outside isBuy counts as not owned, which also covers the -1 that highestOwned returns
// for none.
bool PlayerSelection::owned(int carNo) const { return inList(isBuy, carNo) && isBuy[static_cast<std::size_t>(carNo)]; }

void PlayerSelection::showModel(int carNo, bool on) {
  if (inList(_Player, carNo)) menu::show(_Player[static_cast<std::size_t>(carNo)], on);
}

// lastOwned_ moves only for owned cars: stepping from owned car 2 to unowned car 3 stores 3 but
// keeps 2 as the car to return to.
void PlayerSelection::storeCarOnShow() {
  if (owned(currentMaterial)) lastOwned_ = currentMaterial;
  menu::writeFlushed(keys::kCurrentCarNo, currentMaterial);
  engine::log::line(engine::cat("car pref Selected : ", kv().getInt(keys::kCurrentCarNo, 0)));
}

void PlayerSelection::playZoom() {
  auto* src = getComponent<engine::AudioSource>();
  if (src && Zoom) src->playOneShot(Zoom);
}

void PlayerSelection::start() {
  currentMaterial = kv().getInt(keys::kCurrentCarNo, 0);
  // An empty stored list leaves the scene's own isBuy values in force.
  std::vector<bool> stored = engine::boolarray::get(kv(), keys::kOwned, keys::kOwnedLength);
  if (!stored.empty()) isBuy = stored;
  // With nothing owned this becomes -1, and returnToOwnedCar then leaves the selection alone.
  lastOwned_ = owned(currentMaterial) ? currentMaterial : highestOwned();
  // The drive and buy controls of the car on show, owned or not (a scene's own state may be
  // either).
  CharacterToBuy(currentMaterial);
  showModel(currentMaterial, true);
  SpecsPannelShow();
  _audioSource = applyStoredSoundSetting();
  // Set last, so that onEnable and onDisable do nothing until the index and ownership are loaded.
  opened_ = true;
}

void PlayerSelection::update() {
  if (!BuyButton.live()) return;
  BuyButton->setInteractable(affordable());
  // A refused click on the greyed control says why.
  if (const auto* pointer = world().findSystem<engine::UiPointer>()) {
    const auto& refusal = pointer->lastRefusal();
    // The refusal's time tells a new click from one already answered; without it the notice would
    // come up again every frame.
    if (refusal.object.get() == &BuyButton->gameObject() && refusal.at != refusalSeen_) {
      refusalSeen_ = refusal.at;
      if (!owned(currentMaterial) && !affordable()) showNotEnoughCoins();
    }
  }
}

// A car without a price entry counts as not affordable, so its buy control stays grey.
bool PlayerSelection::affordable() const {
  return inList(UnicornPrice, currentMaterial) &&
         menu::coins() >= UnicornPrice[static_cast<std::size_t>(currentMaterial)];
}

void PlayerSelection::showNotEnoughCoins() {
  if (UnsufficientBalance.live()) UnsufficientBalance->gameObject().setActive(true);
  invoke(&PlayerSelection::NotEnoughBalance, kNoticeSeconds);
}

void PlayerSelection::onEnable() {
  if (!opened_) return;  // the first opening is the start's
  showModel(currentMaterial, true);
  CharacterToBuy(currentMaterial);
  SpecsPannelShow();
}

void PlayerSelection::onDisable() { returnToOwnedCar(); }

// Acts only when the garage has started, the car on show is not owned and an owned one is known.
// The models are swapped around the index change, because showModel is given the old number first
// and the new one after.
void PlayerSelection::returnToOwnedCar() {
  if (!opened_ || owned(currentMaterial) || !owned(lastOwned_)) return;
  showModel(currentMaterial, false);
  currentMaterial = lastOwned_;
  showModel(currentMaterial, true);
  storeCarOnShow();
}

// Searches from the top down: with cars 0 and 2 owned out of four, the result is 2.
int PlayerSelection::highestOwned() const {
  for (int car = static_cast<int>(isBuy.size()) - 1; car >= 0; --car)
    if (owned(car)) return car;
  return -1;
}

// Touches only isBuy and the stored number, not the models or currentMaterial, so it does not
// depend on start having run; a later start reads the corrected number.
void PlayerSelection::SelectOwnedCar() {
  std::vector<bool> stored = engine::boolarray::get(kv(), keys::kOwned, keys::kOwnedLength);
  if (!stored.empty()) isBuy = stored;
  int car = kv().getInt(keys::kCurrentCarNo, 0);
  if (owned(car)) return;
  int fallback = highestOwned();
  if (fallback < 0) return;  // nothing owned at all: nothing better to choose
  engine::log::warning(engine::cat("Car ", car, " is not owned; car ", fallback, " is selected"));
  menu::writeFlushed(keys::kCurrentCarNo, fallback);
}

void PlayerSelection::Next() {
  if (currentMaterial >= kLastCar) return;
  showModel(currentMaterial, false);
  ++currentMaterial;
  playZoom();
  // The slide is given to the new model before it is shown; without a marker or a model the car
  // simply appears where it stands.
  if (inList(_Player, currentMaterial) && Inner.live()) {
    auto& model = _Player[static_cast<std::size_t>(currentMaterial)];
    if (model.live()) engine::tween::move(model->transform(), Inner->transform().position(), kNextSlideSeconds);
  }
  showModel(currentMaterial, true);
  CharacterToBuy(currentMaterial);
  // Stored before the stat display is refreshed, since the upgrade panel updated there works on
  // the stored car.
  storeCarOnShow();
  SpecsPannelShow();
}

void PlayerSelection::Previous() {
  if (currentMaterial <= 0) return;
  showModel(currentMaterial, false);
  --currentMaterial;
  playZoom();
  showModel(currentMaterial, true);
  CharacterToBuy(currentMaterial);
  storeCarOnShow();
  SpecsPannelShow();
}

// Sends the chosen model to Inner and every other one to OutLeft. A number without a model is
// refused before anything moves, so index, controls and store keep their state.
void PlayerSelection::SetValue(int CarVal) {
  if (!inList(_Player, CarVal)) {
    engine::log::error(engine::cat("SetValue: no car ", CarVal, "; the garage stays on car ", currentMaterial));
    return;
  }
  for (int i = 0; i < static_cast<int>(_Player.size()); ++i) {
    auto& model = _Player[static_cast<std::size_t>(i)];
    const auto& marker = i == CarVal ? Inner : OutLeft;
    if (model.live() && marker.live())
      engine::tween::move(model->transform(), marker->transform().position(), kSetValueSlideSeconds);
  }
  currentMaterial = CarVal;
  CharacterToBuy(CarVal);
  storeCarOnShow();
}

// Ownership is looked up for index but the price for currentMaterial, so callers must set
// currentMaterial first. An unowned car without a price leaves the old price text standing.
void PlayerSelection::CharacterToBuy(int index) {
  bool isOwned = owned(index);
  if (PlayButton.live()) PlayButton->gameObject().setActive(isOwned);
  if (isOwned) {
    menu::setText(PriceText, "Owned");
  } else if (inList(UnicornPrice, currentMaterial)) {
    menu::setText(PriceText, std::to_string(UnicornPrice[static_cast<std::size_t>(currentMaterial)]));
  }
  menu::show(BuyPanel, !isOwned);
  if (BuyButton.live()) BuyButton->setInteractable(affordable());
}

// All refusals come before the first write, so a purchase that is turned down changes neither
// coins nor ownership.
void PlayerSelection::BuyPlayer() {
  if (owned(currentMaterial)) {
    engine::log::line("Resetting Boost");
    return;
  }
  if (!inList(UnicornPrice, currentMaterial)) {
    engine::log::error(engine::cat("BuyPlayer: car ", currentMaterial, " has no price; nothing is bought"));
    return;
  }
  int price = UnicornPrice[static_cast<std::size_t>(currentMaterial)];
  if (menu::coins() < price) {
    showNotEnoughCoins();
    return;
  }
  for (std::string_view k : {keys::kAcc, keys::kTop, keys::kNosss, keys::kHand}) kv().setInt(k, 0);
  // The list may be shorter than the car number: buying car 7 with five entries grows it to eight,
  // with 5 and 6 not owned.
  if (static_cast<int>(isBuy.size()) <= currentMaterial)
    isBuy.resize(static_cast<std::size_t>(currentMaterial) + 1, false);
  isBuy[static_cast<std::size_t>(currentMaterial)] = true;
  engine::boolarray::set(kv(), keys::kOwned, isBuy);
  menu::addCoins(-price);
  engine::log::line("Owned By User");
  // The car was not owned when it was shown, so storeCarOnShow did not record it; browsing on to
  // an unowned car and leaving must now return here.
  lastOwned_ = currentMaterial;
  CharacterToBuy(currentMaterial);
}

void PlayerSelection::NotEnoughBalance() {
  if (UnsufficientBalance.live()) UnsufficientBalance->gameObject().setActive(false);
}

void PlayerSelection::SpecsPannelShow() {
  if (inList(CarName, currentMaterial)) menu::setText(CarNameText, CarName[static_cast<std::size_t>(currentMaterial)]);
  menu::CarLevels l = menu::shownCarLevels();
  // Each bar is a tenth per level plus the car's own offset: level 4 with an offset of 0.15 fills
  // 0.55. A car without offsets leaves the bars as they were.
  if (auto o = barOffsets(statBarOffsets, currentMaterial)) {
    auto fill = [](const engine::Ref<engine::Image>& bar, int level, float offset) {
      if (bar.live()) bar->setFillAmount(static_cast<float>(level) / 10.0f + offset);
    };
    fill(Bar1, l.acceleration, o->acceleration);
    fill(Bar2, l.topSpeed, o->topSpeed);
    fill(Bar3, l.nitrous, o->nitrous);
    fill(Bar4, l.handling, o->handling);
  }
  kv().setInt(keys::kMaxNos, l.nitrous);
  if (auto* upgrades = world().findObjectOfType<boostManager>()) upgrades->UpdateLevel();
}

void PlayerSelection::ChangeScene(std::string sceneName) {
  startCoroutine(&PlayerSelection::loadingcircles, std::move(sceneName));
}

// Loads one fixed scene directly, without the turning indicator.
void PlayerSelection::ChangeScene() { engine::scenes::load(sceneNames::kZentra); }

engine::Routine PlayerSelection::loadingcircles(std::string sceneName) {
  auto load = world().loadSceneAsync(sceneName);
  if (!load) co_return;  // not in the build: the error line is written, the garage stays
  // Holds the new scene back so that the garage and its indicator stay up while loading runs.
  load->allowSceneActivation = false;
  menu::show(loadingcircle, true);
  while (!load->isDone()) {
    // A fixed turn per frame: the indicator spins faster at a higher frame rate.
    if (loadingcircle.live()) loadingcircle->transform().rotate(engine::Vec3(0, 0, -10));
    // Released at 0.9 instead of waiting for isDone, which ends the loop; the indicator keeps
    // turning in between.
    if (load->progress() >= 0.9f) load->allowSceneActivation = true;
    co_await engine::wait::nextFrame();
  }
}

KESTREL_REGISTER(PlayerSelection) {
  using P = PlayerSelection;
  // ChangeScene is overloaded, so its two entries need a static_cast to pick the member function
  // meant.
  r.field("_Player", &P::_Player)
      .field("CarName", &P::CarName)
      .field("currentMaterial", &P::currentMaterial)
      .field("PlayButton", &P::PlayButton)
      .field("UnicornPrice", &P::UnicornPrice)
      .field("PriceText", &P::PriceText)
      .field("CarNameText", &P::CarNameText)
      .field("isBuy", &P::isBuy)
      .field("OutLeft", &P::OutLeft)
      .field("Inner", &P::Inner)
      .field("Bar1", &P::Bar1)
      .field("Bar2", &P::Bar2)
      .field("Bar3", &P::Bar3)
      .field("Bar4", &P::Bar4)
      .field("BuyPanel", &P::BuyPanel)
      .field("BuyButton", &P::BuyButton)
      .field("loadingcircle", &P::loadingcircle)
      .field("UnsufficientBalance", &P::UnsufficientBalance)
      .field("Zoom", &P::Zoom)
      .field("_audioSource", &P::_audioSource)
      .op("Next", &P::Next)
      .op("Previous", &P::Previous)
      .op("SetValue", &P::SetValue)
      .op("SelectOwnedCar", &P::SelectOwnedCar)
      .op("BuyPlayer", &P::BuyPlayer)
      .op("SpecsPannelShow", &P::SpecsPannelShow)
      .op("CharacterToBuy", &P::CharacterToBuy)
      .op("NotEnoughBalance", &P::NotEnoughBalance)
      .op("ChangeScene", static_cast<void (P::*)(std::string)>(&P::ChangeScene))
      .op("ChangeScene", static_cast<void (P::*)()>(&P::ChangeScene))
      .routine("loadingcircles", &P::loadingcircles);
}

}  // namespace game
