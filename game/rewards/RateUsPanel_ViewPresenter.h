#pragma once
// Marks the rate panel of the ride's results. It has no behaviour of its own: the star row and
// the rate button are driven by ratursScript on the same panel, and the results controller
// (_UIController) slides the panel away.
#include "engine/core/Object.h"

namespace game {

class RateUsPanel_ViewPresenter : public engine::Component {};

}  // namespace game
