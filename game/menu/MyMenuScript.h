#pragma once
// The main menu controller: start-up, the ride setup steps (mode, environment, weather, time
// of day, traffic; the traffic step starts the ride), name entry, links, ad requests, the
// consent popups, the garage/mode close control and a hidden coin grant. At start it also
// makes sure the selected car is one the player owns (PlayerSelection::SelectOwnedCar).
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace game {

class MyMenuScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> MenuScene;       // the main menu page
  engine::Ref<engine::GameObject> LevelSelection;  // the ride-setup page
  engine::Ref<engine::GameObject> ModeSelection;
  engine::Ref<engine::GameObject> EnvironmentSelection;
  engine::Ref<engine::GameObject> TrafficSelection;
  // Lock overlays of environments 1 to 3 at indices 1 to 3, each a child of its button.
  std::vector<engine::Ref<engine::GameObject>> ChapterLocks;
  engine::Ref<engine::GameObject> SettingsPopup;
  engine::Ref<engine::GameObject> GDPRPopup;
  engine::Ref<engine::GameObject> AccetptButton;
  engine::Ref<engine::GameObject> AfterAccetpt;
  engine::Ref<engine::GameObject> OkButton;
  engine::Ref<engine::GameObject> AfterOk;
  engine::Ref<engine::GameObject> NameInputPannel;
  engine::Ref<engine::InputField> NameField;
  engine::Ref<engine::Text> NameText;
  std::vector<engine::Ref<engine::AudioSource>> _audioSource;
  std::vector<engine::Ref<engine::GameObject>> DummyCars;  // display cars, at least 4
  engine::Ref<engine::GameObject> Temp;                    // the one chosen at start
  engine::Ref<engine::GameObject> mainscreen;
  engine::Ref<engine::GameObject> modescreen;
  std::string choosescreen;
  int count = 0;  // presses of the hidden grant control in this menu visit

  // Presses of the hidden grant control that start paying, and what each pays from then on;
  // set by the scene (a menu built without them pays nothing).
  struct HiddenGrant {
    int presses = 0, coins = 0, gems = 0, levels = 0;
  };
  HiddenGrant grant;
  // The maker's page in the store.
  static constexpr const char* kDeveloperPage = "market://dev?id=Kestrel+Games";

  void start() override;

  void SetModes(std::string btnname);
  void SetMode(int mode);
  void SetEnvironment(int env);
  void SetWeather(std::string btnname);
  void SetTime(int Daytime);
  void SetTraffic(int traffic);
  void Play();
  void Back();
  void NameEntered();
  void carbackchoice(std::string btnname);
  void closeoption();
  void CarChanging();
  void TurnOff();
  void RateUS();
  void MoreApps();
  void CallLink(std::string link);
  void RewardedVideo(std::string Reward);
  void InterstitialAd();
  void OnWithdrawButtonClicked();
  void OnSettingsYesClicked();
  void OnSettingsNoClicked();
  void GiveFreeCoins();
  void ShowLeaderBoard() {}
  void RewardedVideo_Completed() {}

  // The first level of an environment: 0, 5, 10, 15; -1 for a number outside 0..3.
  static int firstLevelOf(int env);
  // The level a ride in the environment starts at, with `unlocked` the highest unlocked level.
  static int startLevelFor(int env, int unlocked);
};

}  // namespace game
