#include "content/panels/RatePrompt.h"

#include <string>

#include "content/tuning/RatePrompt.h"
#include "content/tuning/Tune.h"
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

void addRatePrompt(engine::World& w, engine::GameObject& ratePanel, engine::GameObject& canvas, game::_UIController& ui,
                   engine::Button& rateButton) {
  ratePanel.addComponent<game::RateUsPanel_ViewPresenter>();
  auto& stars = ratePanel.addComponent<game::ratursScript>();
  tuning::tune(stars);
  const float step = 120;
  for (int i = 0; i < tuning::kStars; ++i) {
    float x = (static_cast<float>(i) - static_cast<float>(tuning::kStars - 1) / 2) * step;
    auto& star =
        ui::button(w, "Rate_Star" + std::to_string(i), &ratePanel, kCentre, Vec2(x, 30), Vec2(100, 100), stars.star);
    star.bind(stars, &game::ratursScript::RateUs, engine::Value(i));
    stars.Stars.emplace_back(&star);
  }
  rateButton.bind(stars, &game::ratursScript::PopUP);

  auto& thanks =
      ui::label(w, "RateThanks", &canvas, kCentre, Vec2(0, -325), Vec2(900, 50), std::string(tuning::kThanks), 36);
  stars.Message = &thanks;

  tuning::tune(ui.gameObject().addComponent<game::RatePrompt>());
}

}  // namespace content::panels
