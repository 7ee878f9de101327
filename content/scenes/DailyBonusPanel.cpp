#include "content/scenes/DailyBonusPanel.h"

#include <string>

#include "content/tuning/DailyBonus.h"
#include "content/tuning/Tune.h"
#include "content/ui/Widgets.h"
#include "engine/media/Media.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "game/presentation/GlidexPlayAnimation.h"
#include "game/rewards/BonusButton.h"
#include "game/rewards/BonusPanel_ViewPresenter.h"
#include "game/rewards/DailyBonus.h"
#include "game/rewards/DailyBonusManager.h"

namespace content::scenes {
namespace {
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

constexpr const char* kOpenAnimation = "BonusOpen";
const Vec2 kCentre(0.5f, 0.5f);
}  // namespace

void addDailyBonus(World& w, GameObject& canvas) {
  // The panel: hidden until a bonus is due; it rises into place each time it opens.
  auto& panelObj = ui::widget(w, "BonusPanel", &canvas, kCentre, Vec2(0, 0), Vec2(1280, 720));
  panelObj.addComponent<engine::Image>().color = engine::Color(0.04f, 0.06f, 0.1f, 0.9f);
  auto& panel = panelObj.addComponent<game::BonusPanel_ViewPresenter>();
  auto& rise = panelObj.addComponent<engine::TweenAnimation>();
  rise.id = kOpenAnimation;
  rise.from = Vec3(0, -60, 0);
  rise.to = Vec3(0, 0, 0);
  rise.duration = 0.35f;
  rise.autoplay = false;
  panelObj.addComponent<game::GlidexPlayAnimation>().RestartId = kOpenAnimation;

  ui::label(w, "BonusTitle", &panelObj, kCentre, Vec2(0, 230), Vec2(600, 60), "DAILY BONUS", 44);
  ui::label(w, "BonusSubtitle", &panelObj, kCentre, Vec2(0, 170), Vec2(800, 40), "COME BACK EVERY DAY FOR MORE COINS",
            22);
  for (std::size_t i = 0; i < tuning::kDailyBonuses.size(); ++i) {
    const auto& row = tuning::kDailyBonuses[i];
    const std::string n = std::to_string(i + 1);
    auto& b = ui::button(w, "BonusButton" + n, &panelObj, kCentre, Vec2(-480.0f + 240.0f * static_cast<float>(i), 10),
                         Vec2(210, 190), "bonus_day");
    b.setInteractable(false);
    // The first child is the button's label (the day and its coins until the day is due).
    ui::label(w, "BonusButton" + n + "Label", &b.gameObject(), kCentre, Vec2(0, 0), Vec2(200, 180),
              "DAY " + n + "\n" + std::to_string(row.coins) + " COINS", 22);
    auto& day = b.gameObject().addComponent<game::BonusButton>();
    b.bind(panel, &game::BonusPanel_ViewPresenter::Avail_Bonus, engine::Value(engine::Ref<engine::Component>(&day)));
    panel._bonusButtonList.emplace_back(&day);
  }
  auto& close = ui::button(w, "BonusCloseButton", &panelObj, kCentre, Vec2(0, -220), Vec2(220, 64), "button");
  close.bind(panel, &game::BonusPanel_ViewPresenter::Close_Bonus_Panel);
  ui::label(w, "BonusCloseLabel", &close.gameObject(), kCentre, Vec2(0, 0), Vec2(200, 60), "CLOSE", 24);

  auto& shower = w.createObject("CoinShower", &panelObj);
  auto& fx = shower.addComponent<engine::ParticleEffect>();
  fx.loop = false;
  fx.duration = 2;
  shower.setActive(false);
  panel._coinShowerParticles = &shower;
  panelObj.setActive(false);

  // The records and the daily check, which runs as the menu opens.
  auto& check = w.createObject("DailyBonus");
  tuning::tune(check.addComponent<game::DailyBonusManager>());
  auto& daily = check.addComponent<game::DailyBonus>();
  daily.BonusPanel = &panel;
  daily._bonusPanelObject = &panelObj;
}

}  // namespace content::scenes
