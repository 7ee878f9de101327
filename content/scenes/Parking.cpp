// The parking challenge's scene, "Parking": the ride scene's HUD, countdown and result panels
// around the parking yard of the stored level and the parking car. Its popups (score, coins)
// and the nitrous button belong to the car's parking rules; the game-over panel's revive
// control calls the parking revive (the ride goes on where it stopped); next level and
// restart stay in the challenge, and a pass raises no "LevelsUnlocked".
#include <memory>

#include "content/environments/ParkingYard.h"
#include "content/scenes/Ride.h"
#include "content/scenes/SceneBuilders.h"
#include "content/ui/Style.h"
#include "content/ui/Widgets.h"
#include "engine/ui/Button.h"
#include "game/app_flow/SceneNames.h"
#include "game/gameplay/ParkingLevels.h"
#include "game/gameplay/ReverseParkCheck.h"
#include "game/gameplay/audios.h"
#include "game/levels/_UIController.h"

namespace content::scenes {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::World;

// What the parking car links to; filled once the scene's interface exists (before anything
// wakes, so the car, built when the ride controller wakes, finds it filled).
struct ParkingLinks {
  engine::Ref<GameObject> scoreText, coinsText, nosButton;
  engine::Ref<engine::Button> revive;
};

engine::Button* buttonNamed(World& w, const char* name) {
  GameObject* o = w.findIncludingInactive(name);
  return o ? o->getComponent<engine::Button>() : nullptr;
}

// Replaces what a control of the shared interface does.
template <class T, class M>
void rebind(World& w, const char* name, T& target, M op) {
  if (engine::Button* b = buttonNamed(w, name)) {
    b->onClick.clear();
    b->bind(target, op);
  }
}

// A popup over the road, on its plate; with an icon, the amount stands right of it.
GameObject& popup(World& w, const char* name, GameObject& hud, Vec2 pos, const char* text, const char* icon = nullptr) {
  engine::Text& t = ui::heading(w, name, &hud, ui::kCentre, pos, Vec2(260, 84), text, 56);
  t.color = ui::style::kCoinInk;
  auto& plate = t.gameObject().addComponent<engine::Image>();
  plate.sprite = ui::style::kPlate;
  plate.raycastTarget = false;
  if (icon) {
    t.alignment = engine::TextAnchor::MiddleRight;
    ui::icon(w, std::string(name) + "Icon", &t.gameObject(), ui::kLeft, Vec2(24, 0), Vec2(52, 52), icon);
  }
  t.gameObject().setActive(false);
  return t.gameObject();
}

}  // namespace

void buildParking(World& w) {
  auto links = std::make_shared<ParkingLinks>();
  RideKind kind;
  kind.car = [links](int carNo, const RideLinks&) {
    return environments::parkingCarTemplate(carNo, [links](game::ReverseParkCheck& rules) {
      rules.ScoreText = links->scoreText;
      rules.CoinsText = links->coinsText;
      rules.NosButton = links->nosButton;
      if (auto* revive = links->revive.get()) revive->bind(rules, &game::ReverseParkCheck::ReviveButton);
      if (auto* nos = links->nosButton.get())
        if (auto* b = nos->getComponent<engine::Button>())
          if (auto* nitrous = rules.getComponent<game::audios>()) b->bind(*nitrous, &game::audios::StartNos);
    });
  };
  kind.environment = [](int) { return environments::parkingYardTemplate(); };
  kind.spawns.assign(20, environments::parkingStart());
  kind.objectiveTitle = "Park it";
  buildRideScene(w, game::sceneNames::kParking, kind);
  // The challenge's levels are its own: a pass here opens no level of the main game.
  if (auto* results = w.findObjectOfType<game::_UIController>(true)) results->unlocksLevels = false;

  GameObject* hud = w.findIncludingInactive("HUD");
  if (!hud) return;
  links->scoreText = &popup(w, "ScoreText", *hud, Vec2(0, 200), "+100");
  links->coinsText = &popup(w, "CoinsText", *hud, Vec2(0, 96), "+10", ui::style::kIconCoin);
  // The nitrous button answers the car's own nitrous here; the car's rules show it.
  if (engine::Button* nos = buttonNamed(w, "NosButton")) {
    nos->onClick.clear();
    links->nosButton = &nos->gameObject();
  }
  if (engine::Button* revive = buttonNamed(w, "Failed_Revive")) {
    revive->onClick.clear();
    links->revive = revive;
  }
  if (GameObject* reset = w.findIncludingInactive("ResetButton")) reset->setActive(false);  // no respawn points here

  auto& levels = w.createObject("ParkingLevels").addComponent<game::ParkingLevels>();
  rebind(w, "Passed_Next", levels, &game::ParkingLevels::Next_Level);
  rebind(w, "Passed_Restart", levels, &game::ParkingLevels::Restart);
  rebind(w, "Failed_Restart", levels, &game::ParkingLevels::Restart);
  rebind(w, "Pause_Restart", levels, &game::ParkingLevels::Restart);
}

}  // namespace content::scenes
