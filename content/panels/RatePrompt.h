#pragma once
// Dresses the results' rate panel (built by buildResultPanels): the panel marker
// (RateUsPanel_ViewPresenter), the star row Rate_Star0 ... Rate_Star4 and the rate button
// driven by ratursScript on the panel's card, the thank-you message "RateThanks" on the
// results canvas, and the prompt (RatePrompt, beside the results controller) that brings the
// panel over a passed ride.
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace game {
class _UIController;
}

namespace content::panels {

void addRatePrompt(engine::World& w, engine::GameObject& ratePanel, engine::GameObject& card,
                   engine::GameObject& canvas, game::_UIController& ui, engine::Button& rateButton);

}  // namespace content::panels
