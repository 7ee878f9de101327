/*
 * Builds the daily bonus panel with one button per row of the bonus table, and a separate object
 * that holds the daily check. The panel ends up inactive while the check's object stays active, so
 * the check does not depend on the panel being shown. The panel is built first because the check
 * is handed references to it. A click on a day passes that day's own BonusButton to the panel's
 * presenter.
 */
#include "content/scenes/DailyBonusPanel.h"

#include <string>

#include "content/tuning/DailyBonus.h"
#include "content/tuning/Tune.h"
#include "content/ui/Style.h"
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

// Shared by the tween's id and the restart request; if the two differed, the card's rise would not
// be found.
constexpr const char* kOpenAnimation = "BonusOpen";
const Vec2 kCentre(0.5f, 0.5f);
}  // namespace

void addDailyBonus(World& w, GameObject& canvas) {
  // The panel: hidden until a bonus is due.
  auto& panelObj = ui::fill(w, "BonusPanel", &canvas);
  ui::scrim(panelObj);
  auto& panel = panelObj.addComponent<game::BonusPanel_ViewPresenter>();

  auto& card = ui::card(w, "BonusCard", &panelObj, kCentre, Vec2(0, 0), Vec2(1220, 470));
  // The card rises into place each time the panel opens (the dim layer stays where it is).
  auto& rise = card.addComponent<engine::TweenAnimation>();
  rise.id = kOpenAnimation;
  rise.from = Vec3(0, -60, 0);
  rise.to = Vec3(0, 0, 0);
  rise.duration = 0.35f;
  // The tween does not start by itself; the component below restarts it by id.
  rise.autoplay = false;
  card.addComponent<game::GlidexPlayAnimation>().RestartId = kOpenAnimation;
  ui::heading(w, "BonusTitle", &card, ui::kTop, Vec2(0, -30), Vec2(600, 56), "DAILY BONUS", ui::style::kTitle).color =
      ui::style::kCoinInk;
  ui::label(w, "BonusSubtitle", &card, ui::kTop, Vec2(0, -88), Vec2(900, 30), "COME BACK EVERY DAY FOR MORE COINS",
            ui::style::kLabel)
      .color = ui::style::kInkMuted;
  for (std::size_t i = 0; i < tuning::kDailyBonuses.size(); ++i) {
    const auto& row = tuning::kDailyBonuses[i];
    const std::string n = std::to_string(i + 1);
    // Centres the row: five days, for example, stand at -464, -232, 0, 232 and 464, with 20
    // between buttons of 212. Their outer edges reach 570 of the card's 610 to each side, while
    // six days would reach 686, so a longer table needs a smaller step or a wider card.
    const float x = (static_cast<float>(i) - static_cast<float>(tuning::kDailyBonuses.size() - 1) / 2) * 232;
    auto& b = ui::button(w, "BonusButton" + n, &card, kCentre, Vec2(x, 0), Vec2(212, 180), "bonus_day");
    b.setInteractable(false);
    // The first child is the button's label (the day and its coins until the day is due).
    auto& label = ui::heading(w, "BonusButton" + n + "Label", &b.gameObject(), ui::kTop, Vec2(0, -12), Vec2(196, 80),
                              "DAY " + n + "\n" + std::to_string(row.coins) + " COINS", ui::style::kBody);
    (void)label;
    // Added after the label, which has to remain the first child.
    ui::icon(w, "BonusButton" + n + "Coin", &b.gameObject(), ui::kBottom, Vec2(0, 18), Vec2(56, 56),
             ui::style::kIconCoin);
    // Created before the bind, since the click handler carries a reference to it; that argument is
    // how one method serves every day.
    auto& day = b.gameObject().addComponent<game::BonusButton>();
    b.bind(panel, &game::BonusPanel_ViewPresenter::Avail_Bonus, engine::Value(engine::Ref<engine::Component>(&day)));
    // Filled in table order, so entry 0 is day 1.
    panel._bonusButtonList.emplace_back(&day);
  }
  ui::textButton(w, "BonusCloseButton", &card, ui::kBottom, Vec2(0, 28), Vec2(240, 64), "CLOSE", ui::style::kButton)
      .bind(panel, &game::BonusPanel_ViewPresenter::Close_Bonus_Panel);

  // A child of the panel, so it is hidden along with it; it also starts inactive itself, so
  // opening the panel alone does not show it.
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
  // The check gets both the presenter and the object it sits on.
  daily.BonusPanel = &panel;
  daily._bonusPanelObject = &panelObj;
}

}  // namespace content::scenes
