/*
 * Hands the designer's constants to the game's components: each overload of `tune` takes one kind
 * of component, and the argument's type picks which settings it receives. The values come from the
 * constants of the tuning headers and, for the cars' prices, top speeds and stat bars, from the
 * car catalogue. The overloads share no mutable state and don't call one another, so they can run
 * in any order. Each one overwrites what the component held, so values set by hand must be written
 * after the call.
 */
#include "content/tuning/Tune.h"

#include <string>

#include "content/cars/CarCatalog.h"
#include "content/tuning/BoosterStore.h"
#include "content/tuning/Collisions.h"
#include "content/tuning/DailyBonus.h"
#include "content/tuning/DeveloperTools.h"
#include "content/tuning/HiddenGrant.h"
#include "content/tuning/LevelRewards.h"
#include "content/tuning/Nitrous.h"
#include "content/tuning/Parking.h"
#include "content/tuning/Presentation.h"
#include "content/tuning/RatePrompt.h"
#include "content/tuning/Recovery.h"
#include "content/tuning/Sound.h"
#include "content/tuning/TimeLimits.h"
#include "content/tuning/Upgrades.h"
#include "content/tuning/VideoRewards.h"
#include "engine/vehicles/VehicleAudio.h"
#include "game/gameplay/CarRecovery.h"
#include "game/gameplay/CollisionDetectionManager.h"
#include "game/gameplay/GameplayScript.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/ReverseParkCheck.h"
#include "game/gameplay/audios.h"
#include "game/gameplay/gameplayController.h"
#include "game/levels/ObjectivePanel_ViewPresenter.h"
#include "game/levels/_UIController.h"
#include "game/menu/MyMenuScript.h"
#include "game/menu/PlayerSelection.h"
#include "game/menu/Store_Item.h"
#include "game/menu/Store_ViewPresenter.h"
#include "game/menu/boostManager.h"
#include "game/presentation/DeveloperOverlay.h"
#include "game/presentation/RandomCurve.h"
#include "game/presentation/TakingScreenShots.h"
#include "game/presentation/followPosition.h"
#include "game/rewards/AdCalls.h"
#include "game/rewards/DailyBonusManager.h"
#include "game/rewards/RatePrompt.h"
#include "game/rewards/ratursScript.h"

namespace content::tuning {

void tune(game::boostManager& upgrades) {
  upgrades.upgrades = kUpgrades;
  // The same catalogue call feeds `LevelController` below, so the upgrades and the ride start from
  // one list of top speeds.
  upgrades.topSpeeds = cars::topSpeeds();
}

void tune(game::PlayerSelection& garage) {
  garage.UnicornPrice = cars::prices();
  garage.statBarOffsets = cars::barOffsets();
}

void tune(game::Store_ViewPresenter& store) {
  store._healthMultiplier = kBoosterStore.healthMultiplier;
  store._speedMultiplier = kBoosterStore.speedMultiplier;
  store._enemyDamageMultiplier = kBoosterStore.enemyDamageMultiplier;
  store._useShieldBooster = kBoosterStore.useShieldBooster;
  store._useTimerBooster = kBoosterStore.useTimerBooster;
}

// The offer's `_type` must be set before this call, as it is the index into the price table and
// nothing checks its range. A type of value 3, for instance, gives 1000 coins.
void tune(game::Store_Item& offer) { offer.price = boosterPrice(offer._type); }

void tune(game::MyMenuScript& menu) { menu.grant = kHiddenGrant; }

void tune(game::LevelController& car) {
  car.boost = kNitrousBoost;
  car.topSpeeds = cars::topSpeeds();
}

void tune(game::audios& nitrous) { nitrous.nitrous = kNitrousPickups; }

void tune(game::gameplayController& ride) { ride.timeLimits = kTimeLimits; }

// These are the announced amounts; the pass rewards assigned below are a separate table, so a
// change to one level's pay may need both. Level 1, for example, has 1229 coins here and 1230
// there.
void tune(game::ObjectivePanel_ViewPresenter& p) { p.rideRewards = kRideRewards; }

void tune(game::_UIController& results) { results.passRewards = kPassRewards; }

void tune(game::AdCalls& ads) {
  ads.videoCoins = kVideoRewards.coins;
  ads.videoGems = kVideoRewards.gems;
}

void tune(game::DailyBonusManager& bonus) {
  bonus._useDailyBonus = kUseDailyBonus;
  // Emptied first, so that tuning the same manager twice still leaves five bonuses and not ten.
  bonus._dailyBonuses.clear();
  for (const auto& row : kDailyBonuses) {
    game::BonusItem item;
    item._dayForBonus = row.day;
    // Rows switched off are passed on too, flag included, so the list keeps the table's length and
    // order.
    item._useBonus = row.use;
    item._coinsReward = row.coins;
    bonus._dailyBonuses.push_back(item);
  }
}

void tune(game::ratursScript& stars) { stars.storeLink = std::string(kRateStoreLink); }

void tune(game::RatePrompt& prompt) {
  prompt.askFirstAtPass = kAskFirstAtPass;
  prompt.askAgainEvery = kAskAgainEvery;
}

void tune(game::followPosition& mapCamera) { mapCamera.offset = kMapCameraOffset; }

void tune(game::RandomCurve& bend) {
  bend.MaxUp = kBendMaxUp;
  bend.MaxRight = kBendMaxRight;
  // A blend factor (0.5), not a duration, despite the field's name.
  bend.LertpTime = kBendFactor;
}

void tune(game::TakingScreenShots& shots) {
  shots.setSuperSize(kScreenshotSize);
  shots.fileStem = std::string(kScreenshotStem);
}

void tune(game::DeveloperOverlay& overlay) { overlay.toggleKey = std::string(kOverlayKey); }

void tune(game::CollisionDetectionManager& life) {
  // With 100 life and 15 a hit, six counted hits leave 10 and the seventh uses it up.
  life.startLife = kTrafficLife.start;
  life.damagePerHit = kTrafficLife.perHit;
  life.hitGuardSeconds = kTrafficLife.guardSeconds;
}

void tune(game::CarRecovery& recovery) {
  recovery.belowHeight = kCarRecovery.belowHeight;
  recovery.offRoadDistance = kCarRecovery.offRoadDistance;
  recovery.lostSeconds = kCarRecovery.lostSeconds;
}

void tune(game::GameplayScript& rules) { rules.coinValue = kCoinValue; }

void tune(game::ReverseParkCheck& parking) {
  const auto& p = kParking;
  // The targets are a fixed array in the settings, hence the element-by-element copy; position is
  // the level number, so the order must stay.
  parking.targetScores.assign(p.targets.begin(), p.targets.end());
  parking.closeCoins = p.closeCoins;
  parking.pickupCoins = p.pickupCoins;
  parking.passCoins = p.passCoins;
  parking.turnOnDelay = p.turnOnDelay;
  parking.lockDelay = p.lockDelay;
  parking.popupSeconds = p.popupSeconds;
}

void tune(engine::VehicleAudio& sound, bool player) {
  const CarSound& c = kCarSound;
  sound.idlePitch = c.idlePitch;
  sound.topPitch = c.topPitch;
  sound.throttlePitch = c.throttlePitch;
  sound.idleVolume = c.idleVolume;
  sound.fullVolume = c.fullVolume;
  sound.slideStart = c.slideStart;
  sound.slideFull = c.slideFull;
  sound.hitSpeed = c.hitSpeed;
  // The player's car gets 12 metres and an opponent's 6, the one setting here that differs between
  // them.
  const float heardFrom = player ? c.playerHeardFrom : c.opponentHeardFrom;
  // A source that doesn't exist yet is skipped without notice and keeps its own distance, so the
  // sources must be in place before this call.
  for (engine::AudioSource* s : {sound.engineSource.get(), sound.tyreSource.get(), sound.effectSource.get()})
    if (s) s->minDistance = heardFrom;
}

}  // namespace content::tuning
