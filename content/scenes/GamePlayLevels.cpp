// "GamePlay": the level framework's twenty levels on the coast road course. The gameplay
// manager shows the stored level ("CurrentLevelNo") from the level list; each level is a hidden
// object with its time limit, environment kind, sounds, start point and checkpoint chain (see
// content/levels/LevelCatalog.h and content/tuning/Levels.h). The scene opens with the
// objective panel on screen announcing the level's reward; its OK puts the time back, slides
// the panel away and starts the level's ride (the car is the player's, the chain's first
// checkpoint announces itself). The result panels are the race's, except that next level and
// restart stay in "GamePlay" and there is no revive (a level ends by its chain or its clock).
#include <cmath>
#include <string>

#include "content/environments/RoadVolume.h"
#include "content/levels/LevelCatalog.h"
#include "content/levels/LevelDrive.h"
#include "content/levels/LevelPieces.h"
#include "content/panels/ResultPanels.h"
#include "content/scenes/Common.h"
#include "content/scenes/SceneBuilders.h"
#include "content/tuning/Levels.h"
#include "content/tuning/Tune.h"
#include "content/ui/RideHud.h"
#include "content/ui/Style.h"
#include "content/ui/Widgets.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/app_flow/SceneNames.h"
#include "game/game_state/ControllersManager.h"
#include "game/levels/Checkpoint.h"
#include "game/levels/CheckpointGate.h"
#include "game/levels/CheckpointManager_ViewPresenter.h"
#include "game/levels/Checkpoint_Behaviour.h"
#include "game/levels/GamePlayLevels.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager_ViewPresenter.h"
#include "game/levels/LevelObjectivesManager_ViewPresenter.h"
#include "game/levels/LevelRide.h"
#include "game/levels/LevelStartPoint.h"
#include "game/levels/ObjectivePanel_ViewPresenter.h"
#include "game/levels/_GameplayManager.h"
#include "game/presentation/NumberCaption.h"

namespace content::scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

constexpr float kSpawnHeight = 0.9f;  // the car drops onto its wheels
constexpr float kGateDepth = 4, kGateHeight = 5;
const Color kGateColour{1.0f, 0.45f, 0.05f, 1};
const Color kBeaconColour{0.2f, 0.9f, 1.0f, 0.8f};

// A checkpoint of level `level`: its gate across the road (the trigger, its first child, with
// posts and a banner) and the beacon over it that marks it from afar.
void addCheckpoint(World& w, GameObject& chain, const environments::Track& t, int level, int k) {
  auto& o = w.createObject("Checkpoint " + std::to_string(k + 1), &chain);
  auto& cp = o.addComponent<game::Checkpoint>();
  cp._checkpointObjective = levels::checkpointObjective(level, k);
  const float s = levels::checkpointAt(level, k);
  GameObject& gate = environments::roadVolume(w, "Gate", &o, t, s, "CheckPoint", kGateDepth, kGateHeight);
  gate.addComponent<game::Checkpoint_Behaviour>();
  gate.addComponent<game::CheckpointGate>();
  const float post = t.wallOffset() + 1.2f;
  const Vec3 at = gate.transform().position();
  const Vec3 left = t.leftAt(s);
  const float yaw = std::atan2(t.directionAt(s).x, t.directionAt(s).z);
  levels::drawnBox(w, "PostLeft", &gate, at + left * post + Vec3(0, 3, 0), {0.8f, 6, 0.8f}, kGateColour, yaw);
  levels::drawnBox(w, "PostRight", &gate, at - left * post + Vec3(0, 3, 0), {0.8f, 6, 0.8f}, kGateColour, yaw);
  levels::drawnBox(w, "Banner", &gate, at + Vec3(0, 6.2f, 0), {2 * post + 0.8f, 1, 0.4f}, kGateColour, yaw);
  cp.Checkpoint_Objectives_GO =
      &levels::drawnBox(w, "Beacon", &o, at + Vec3(0, 20, 0), {1.5f, 28, 1.5f}, kBeaconColour);
}

game::Level& addLevel(World& w, GameObject& list, const levels::LevelDrive& d, const levels::LevelPieces& pieces,
                      int level) {
  const auto& route = tuning::kLevelRoutes[static_cast<std::size_t>(level)];
  const auto& info = levels::catalog()[static_cast<std::size_t>(level)];
  const environments::Track& t = *d.course;

  auto& o = w.createObject(levels::levelName(level), &list);
  o.setActive(false);  // the gameplay manager shows the one to play
  auto& source = o.addComponent<engine::AudioSource>();
  source.playOnAwake = false;
  auto& l = o.addComponent<game::Level>();
  l.ID = level;
  l.levelTimer = route.timeLimit;
  l._environmentType = info.pieces;
  l._env_Port = pieces.port;
  l._env_Military = pieces.military;
  l._env_Water = pieces.water;
  l._clockTickSound = levels::clockTickClip();
  l._levelCompleteSound = levels::levelCompleteClip();
  l._levelFailedSound = levels::levelFailedClip();
  l._audioSource = &source;

  auto& start = w.createObject("StartPoint", &o);
  start.transform().setPositionAndRotation(t.pointAt(route.start) + Vec3(0, kSpawnHeight, 0),
                                           t.rotationAt(route.start));
  start.addComponent<game::LevelStartPoint>();

  auto& objectives = w.createObject("Objectives", &o);
  auto& holder = objectives.addComponent<game::LevelObjectivesManager_ViewPresenter>();
  holder._level = &l;
  l._levelObjectivesManager = &holder;
  auto& chain = w.createObject("Checkpoints", &objectives);
  chain.setActive(false);  // started by the ride (LevelRide.Start_Ride)
  chain.addComponent<game::CheckpointManager_ViewPresenter>();
  for (int k = 0; k < tuning::checkpointCount(route); ++k) addCheckpoint(w, chain, t, level, k);
  return l;
}

// Replaces what a result panel's control does.
template <class T, class M>
void rebind(World& w, const char* name, T& target, M op) {
  if (GameObject* o = w.findIncludingInactive(name))
    if (auto* b = o->getComponent<engine::Button>()) {
      b->onClick.clear();
      b->bind(target, op);
    }
}

}  // namespace

void buildGamePlay(World& w) {
  w.createObject(game::sceneNames::kGamePlay);
  addGameManager(w);
  w.createObject("ControllersManager").addComponent<game::ControllersManager>();
  levels::LevelDrive d = levels::buildLevelDrive(w);

  // The objective panel, on screen as the scene opens: it announces and stores the level's
  // reward; the checkpoints write their objectives into it. Built before the levels, so that
  // it writes the reward before the first checkpoint's objective.
  // The objective's text first shows the level's coins, then what its checkpoints ask.
  const ui::ObjectivePanelParts parts = ui::addObjectivePanel(w, *d.hud, "OBJECTIVE");
  auto& panel = parts.root->addComponent<game::ObjectivePanel_ViewPresenter>();
  tuning::tune(panel);  // the levels' ride rewards
  auto& well = ui::card(w, "ObjectiveReward", parts.card, ui::kCentre, {0, -10}, {660, 170}, ui::style::kInset);
  panel.objective_text =
      &ui::heading(w, "objective_text", &well, ui::kTop, {0, -28}, {620, 76}, "0", ui::style::kHeading);
  panel.objective_text->color = ui::style::kCoinInk;
  // While the text is the level's coins, it says so.
  auto& coins = ui::widget(w, "ObjectiveCoinsCaption", &well, ui::kTop, {0, -6}, {140, 24});
  ui::icon(w, "ObjectiveCoinsIcon", &coins, ui::kLeft, {0, 0}, {22, 22}, ui::style::kIconCoin);
  auto& word = ui::label(w, "ObjectiveCoinsWord", &coins, ui::kLeft, {28, 0}, {112, 22}, "COINS", ui::style::kCaption);
  word.alignment = engine::TextAnchor::MiddleLeft;
  word.color = ui::style::kInkMuted;
  auto& named = well.addComponent<game::NumberCaption>();
  named.value = panel.objective_text;
  named.caption = &coins;
  panel.GemText = &ui::amount(w, "Gem", &well, ui::kBottom, {0, 8}, {200, 60}, ui::style::kIconGem, "GEMS", "0",
                              ui::style::kGemInk);
  auto& ok = *parts.ok;
  panel.ok_btn = &ok;

  panels::ResultPanelsSetup results;
  results.canvas = d.hud;
  results.objectivePanel = &panel;  // its OK puts the time back and slides the panel away first
  results.timerText = d.timerText;
  results.levelText = d.levelText;
  panels::buildResultPanels(w, results);
  ok.bind(*d.ride, &game::LevelRide::Start_Ride);  // then the ride and the chain start

  auto& flow = w.createObject("GamePlayLevels").addComponent<game::GamePlayLevels>();
  flow.levelCount = tuning::kLevelCount;
  rebind(w, "Passed_Next", flow, &game::GamePlayLevels::Next_Level);
  rebind(w, "Passed_Restart", flow, &game::GamePlayLevels::Restart_Level);
  rebind(w, "Failed_Restart", flow, &game::GamePlayLevels::Restart_Level);
  rebind(w, "Pause_Restart", flow, &game::GamePlayLevels::Restart_Level);
  if (GameObject* revive = w.findIncludingInactive("Failed_Revive")) revive->setActive(false);

  levels::LevelPieces pieces = levels::buildLevelPieces(w, *d.course);
  auto& gm = w.createObject("_GameplayManager").addComponent<game::_GameplayManager>();
  auto& list = w.createObject("Levels");
  auto& manager = list.addComponent<game::LevelManager_ViewPresenter>();
  gm.levelManagerViewPresenter = &manager;
  d.ride->levels = &manager;
  for (int level = 0; level < tuning::kLevelCount; ++level)
    manager.levels.emplace_back(&addLevel(w, list, d, pieces, level));
}

}  // namespace content::scenes
