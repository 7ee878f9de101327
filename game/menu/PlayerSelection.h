#pragma once
// The garage controller: browses the fifteen cars (one model on show at a time), draws each
// car's stat bars and name, sells cars for coins and leads on to other scenes with a turning
// loading indicator. The car on show is stored as "CurrentCarNo", the car of the next ride.
//
// A ride only ever starts with a car the player owns. Browsing stores every car shown (the
// upgrade panel works on the stored car), but leaving the garage (the page hidden, or the
// scene left) returns the selection to the last owned car shown, and the menu's start turns a
// stored selection that is not owned (left by a run that ended in the garage) into the
// highest-numbered owned car. Whenever the garage opens, its drive and buy controls match the
// car on show, owned or not.
//
// The buy control can be pressed only while the coins cover the car's price: it is greyed out
// otherwise, from frame to frame as the balance changes. A click on it then is refused (it
// shakes) and brings up the not-enough-coins notice for its second, as a purchase with too few
// coins does.
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/CarBarOffsets.h"

namespace game {

class PlayerSelection : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> _Player;  // the car models, by car number
  std::vector<std::string> CarName;                      // display names
  int currentMaterial = 0;                               // the car on show
  engine::Ref<engine::Button> PlayButton;                // the drive control, shown for owned cars only
  std::vector<int> UnicornPrice;                         // prices in coins
  std::vector<BarOffsets> statBarOffsets;                // where each car's stat bars start
  engine::Ref<engine::Text> PriceText;
  engine::Ref<engine::Text> CarNameText;
  std::vector<bool> isBuy;                            // owned per car; the scene's values until a purchase is stored
  engine::Ref<engine::GameObject> OutLeft;            // off-stage position of a model
  engine::Ref<engine::GameObject> Inner;              // on-stage position
  engine::Ref<engine::Image> Bar1, Bar2, Bar3, Bar4;  // acceleration, top speed, nitrous, handling
  engine::Ref<engine::GameObject> BuyPanel;
  engine::Ref<engine::Button> BuyButton;  // the buy control on BuyPanel
  engine::Ref<engine::GameObject> loadingcircle;
  engine::Ref<engine::Text> UnsufficientBalance;  // the not-enough-coins notice
  const engine::AudioClip* Zoom = nullptr;
  std::vector<engine::Ref<engine::AudioSource>> _audioSource;

  static constexpr int kLastCar = 14;
  static constexpr float kNextSlideSeconds = 0.05f;
  static constexpr float kSetValueSlideSeconds = 0.75f;
  static constexpr double kNoticeSeconds = 1.0;

  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;

  void Next();
  void Previous();
  void SetValue(int CarVal);
  void BuyPlayer();
  void SpecsPannelShow();
  void CharacterToBuy(int index);
  void NotEnoughBalance();
  void ChangeScene(std::string sceneName);
  void ChangeScene();

  engine::Routine loadingcircles(std::string sceneName);

  bool owned(int carNo) const;
  // The menu's start: a stored selection that is not an owned car becomes the
  // highest-numbered owned car (stored ownership, or the scene's before any purchase).
  void SelectOwnedCar();

 private:
  void returnToOwnedCar();
  int highestOwned() const;
  void showModel(int carNo, bool on);
  void storeCarOnShow();
  void playZoom();
  bool affordable() const;  // the coins cover the price of the car on show
  void showNotEnoughCoins();

  double refusalSeen_ = -1;  // when the last refused click on the buy control was answered

  int lastOwned_ = -1;  // the last owned car shown; -1 until the garage has started
  bool opened_ = false;
};

}  // namespace game
