/*
 * Turns an already built rate panel into a working star prompt. One ratursScript on the panel
 * receives both the star clicks and the rate button's click, and holds references to the stars and
 * to the thank-you text. The component that decides on the prompt goes on the controller's object
 * instead of the panel.
 */
#include "content/panels/RatePrompt.h"

#include <string>

#include "content/tuning/RatePrompt.h"
#include "content/tuning/Tune.h"
#include "content/ui/Style.h"
#include "content/ui/Widgets.h"
#include "game/levels/_UIController.h"
#include "game/rewards/RatePrompt.h"
#include "game/rewards/RateUsPanel_ViewPresenter.h"
#include "game/rewards/ratursScript.h"

namespace content::panels {
namespace {
using engine::Vec2;
const Vec2 kCentre(0.5f, 0.5f);
}  // namespace

void addRatePrompt(engine::World& w, engine::GameObject& ratePanel, engine::GameObject& card,
                   engine::GameObject& canvas, game::_UIController& ui, engine::Button& rateButton) {
  ratePanel.addComponent<game::RateUsPanel_ViewPresenter>();
  auto& stars = ratePanel.addComponent<game::ratursScript>();
  // Tuned before the loop, which reads stars.star as the picture of each button.
  tuning::tune(stars);
  const float step = 112;
  for (int i = 0; i < tuning::kStars; ++i) {
    // Centres the row on the card: with five stars x runs -224, -112, 0, 112, 224, and a width of
    // 96 leaves 16 between neighbours.
    float x = (static_cast<float>(i) - static_cast<float>(tuning::kStars - 1) / 2) * step;
    auto& star = ui::button(w, "Rate_Star" + std::to_string(i), &card, kCentre, Vec2(x, 20), Vec2(96, 96), stars.star);
    // Each star sends its zero-based index, so the first sends 0; the list is filled in the same
    // order, so Stars[i] is the star that sends i.
    star.bind(stars, &game::ratursScript::RateUs, engine::Value(i));
    stars.Stars.emplace_back(&star);
  }
  rateButton.bind(stars, &game::ratursScript::PopUP);

  // Placed on the canvas and not on the card, so it does not move off screen with the panel.
  auto& thanks = ui::heading(w, "RateThanks", &canvas, ui::kBottom, Vec2(0, 24), Vec2(560, 52),
                             std::string(tuning::kThanks), ui::style::kBody);
  thanks.gameObject().addComponent<engine::Image>().sprite = ui::style::kPlate;
  stars.Message = &thanks;

  tuning::tune(ui.gameObject().addComponent<game::RatePrompt>());
}

}  // namespace content::panels
