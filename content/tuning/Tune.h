#pragma once
// Hands the tables of content/tuning (and the car table's per-car numbers) to the components
// that hold them, for the scene builders and for tests that build a component on its own:
//
//   auto& bm = up.addComponent<game::boostManager>();
//   content::tuning::tune(bm);  // upgrade price and cap, top-speed steps, the top-speed table
//
// Inside a scene or template build, call it before the build ends: some components read their
// numbers when they wake (the player car takes its top speed then).
namespace game {
class AdCalls;
class CarRecovery;
class CollisionDetectionManager;
class DailyBonusManager;
class DeveloperOverlay;
class GameplayScript;
class RandomCurve;
class RatePrompt;
class ReverseParkCheck;
class TakingScreenShots;
class followPosition;
class ratursScript;
class LevelController;
class MyMenuScript;
class ObjectivePanel_ViewPresenter;
class PlayerSelection;
class Store_Item;
class Store_ViewPresenter;
class _UIController;
class audios;
class boostManager;
class gameplayController;
}  // namespace game

namespace engine {
class VehicleAudio;
}

namespace content::tuning {

void tune(game::boostManager& upgrades);              // Upgrades.h, the top-speed table
void tune(game::PlayerSelection& garage);             // car prices and stat-bar offsets
void tune(game::Store_ViewPresenter& store);          // BoosterStore.h settings
void tune(game::Store_Item& offer);                   // BoosterStore.h price of the offer's type
void tune(game::MyMenuScript& menu);                  // HiddenGrant.h
void tune(game::LevelController& car);                // Nitrous.h boost, the top-speed table
void tune(game::CarRecovery& recovery);               // Recovery.h a lost car put back
void tune(game::audios& nitrous);                     // Nitrous.h pickups
void tune(game::gameplayController& ride);            // TimeLimits.h
void tune(game::ObjectivePanel_ViewPresenter& p);     // LevelRewards.h ride rewards
void tune(game::_UIController& results);              // LevelRewards.h pass rewards
void tune(game::AdCalls& ads);                        // VideoRewards.h
void tune(game::DailyBonusManager& bonus);            // DailyBonus.h records and switch
void tune(game::ratursScript& stars);                 // RatePrompt.h store link
void tune(game::RatePrompt& prompt);                  // RatePrompt.h when to ask
void tune(game::followPosition& mapCamera);           // Presentation.h the ride's map camera offset
void tune(game::RandomCurve& bend);                   // Presentation.h the ride-start bend
void tune(game::TakingScreenShots& shots);            // DeveloperTools.h
void tune(game::DeveloperOverlay& overlay);           // DeveloperTools.h
void tune(game::CollisionDetectionManager& life);     // Collisions.h traffic life
void tune(game::GameplayScript& rules);               // Collisions.h coin value
void tune(game::ReverseParkCheck& parking);           // Parking.h targets, pay and timings
void tune(engine::VehicleAudio& sound, bool player);  // Sound.h a car's engine note, tyres, hits

}  // namespace content::tuning
