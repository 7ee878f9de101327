#pragma once
// The ride controller: turns the stored ride setup into a running ride. At scene load it
// creates the chosen car, the environment and places both by the level; when first enabled
// (after the objective panel's OK) it sets the time limit, refills the nitrous and, 0.55 s
// later, counts down 3, 2, 1, "Go" before handing the car to the player. While driving it keeps
// the HUD current and serves its buttons; on the first ride it runs the steering hint.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class AICars;
class LevelController;
class PlayerPosition;

// Where a level is played: the environment template and the spawn point.
struct RidePlacement {
  int environment = 0;
  int spawnPoint = 0;
};
// The placement of level 0..19 under drift mode and snow.
RidePlacement placementFor(int level, bool driftMode, bool snow);
// The time limit of a level, in seconds, from a table by level whose last entry holds for every
// later level (and whose first for a level below 0); none when the table is empty.
std::optional<float> timeLimitFor(const std::vector<float>& limits, int level);
// The time-left text for `seconds` left: "Time Left\nMM : SS".
std::string timeLeftText(float seconds);

class gameplayController : public engine::Component {
 public:
  static inline engine::Ref<gameplayController> instance;

  std::vector<engine::Ref<engine::GameObject>> Levels;
  std::vector<engine::Template> Cars;
  std::vector<engine::Ref<engine::GameObject>> LevelPositions;
  std::vector<engine::Template> Env;
  int SelectedLevel = 0;
  int CarPref = 0;
  int Environment = 0;
  engine::Ref<engine::GameObject> SelectedCar;
  engine::Ref<engine::Button> MainCamera;
  engine::Ref<engine::Image> NOSImage;
  std::vector<engine::Ref<AICars>> AiArray;  // the opponents
  engine::Ref<engine::Text> CountingText;
  engine::Ref<engine::Text> PlayerPosition;
  engine::Ref<engine::Button> NosButton;
  engine::Ref<engine::Button> GasButton;
  engine::Ref<engine::Button> RightButton;
  engine::Ref<engine::Button> LeftButton;
  engine::Ref<engine::Text> NosValue;
  bool tutorialOk = false;
  bool SecondOk = false;
  bool firstOk = false;
  engine::Ref<engine::GameObject> CameraAnim;
  engine::Ref<LevelController> levelcontroller;
  engine::Ref<::game::PlayerPosition> Ppos;
  engine::Ref<engine::GameObject> raindrops;
  engine::Ref<engine::GameObject> snow;
  engine::MaterialPtr nightsky;
  engine::MaterialPtr daysky;
  engine::Ref<engine::GameObject> timer;
  float time = 300;               // the scene's value: above 0 until the time limit is set
  std::vector<float> timeLimits;  // seconds, by level; set by the scene

  static constexpr double kCountdownDelay = 0.55;
  static constexpr double kCountdownStep = 1.5;

  void awake() override;
  void start() override;
  void update() override;

  void ManageCars();
  void SpawnPosition();
  void SetWaether();
  void SetTime();
  void MapActive();
  engine::Routine StartCounting();
  void ChangeCamera();
  void UpdateTimer(float seconds);
  void GasOn();
  void GasOff();
  void Zooooooooooom();
  void NosAvtive();
  void NosDeactive();
  void ResetCar();
  void ObjectivePannelCheck();
  void ManageLevels();
  engine::Routine Tutorial();
  engine::Routine Tutorial2();
  void FirstOff();
  void SecondOff();

 private:
  void refillNitrous();
  void setAlpha(engine::Ref<engine::Button>& b, float a);
};

}  // namespace game
