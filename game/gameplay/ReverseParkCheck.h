#pragma once
// The parking challenge, on the player's car (next to its rigid body, vehicle controller and
// `audios`). Volumes tagged "Close" score: entering one pays 100 coins and shows the score
// popup, leaving it scores a point (a score below 0 comes back to 0). While the stored "Mode"
// is 0, reaching the level's target score passes the level (LevelPass: the level-passed
// event, +500 coins, the controls off, the camera's listener off); any other mode never
// passes by score. A "Coins" pickup pays 10 and shows the coins popup; a "NOS" pickup shows
// the nitrous button. Touching an obstacle tagged "Body" hides it, takes a point, hides the
// score popup and fails the level (LevelFail). Three seconds after the start the car's
// `audios` is switched on (TurnOn); six seconds after the start its heading is locked and its
// rotation frozen for the rest of the ride (Lock).
//
// Target score by level: 2L + 3 for levels 0 to 8, 25 for level 9; any other level gets 0
// and the line "Exception", so its first "Close" exit passes.
//
// Popups show for 2 seconds of scaled time; a new popup does not cancel the earlier one's
// routine, so the first routine's end hides a popup shown again in between.
//
// Once the level is decided (passed or failed) the contact handlers stop: a later "Close"
// exit does not pass again (no second +500) and a later "Body" contact does not fail again.
// The revive control (ReviveButton) sends the game-over panel away and re-arms them, so the
// ride goes on. The +500 is also paid only while the ride has no result yet: if anything
// else ended the ride first, LevelPass does nothing.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class ReverseParkCheck : public engine::Component {
 public:
  engine::Ref<engine::GameObject> ScoreText;
  engine::Ref<engine::GameObject> CoinsText;
  engine::Ref<engine::GameObject> NosButton;
  int Mode = 0;
  int LevelNo = 0;
  bool FailLevel = true;
  static inline int Score = 0;
  static inline int TargetScore = 0;

  // Tuning (the scene sets them from its table).
  std::vector<int> targetScores{3, 5, 7, 9, 11, 13, 15, 17, 19, 25};  // by level 0..9
  int closeCoins = 100;
  int pickupCoins = 10;
  int passCoins = 500;
  double turnOnDelay = 3;
  double lockDelay = 6;
  double popupSeconds = 2;

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  void onCollisionEnter(const engine::Collision& c) override;

  engine::Routine Lock();
  void ShowScore();
  void ShowCoins();
  engine::Routine Fade();
  engine::Routine Faded();
  void LevelPass();
  void LevelFail();
  void ReviveButton();
  void TurnOn();

  bool decided() const { return decided_; }

 private:
  void setListener(bool on);
  bool decided_ = false;
};

}  // namespace game
