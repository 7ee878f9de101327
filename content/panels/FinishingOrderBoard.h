#pragma once
// The finishing-order board of a result panel: six lines, first place first, filled from the
// race's finishing order and running order when the ride ends (ButtonsTweening), each line
// with its place (1ST ... 6TH) as a child. The board waits hidden; the results' ShowOnRideEnd
// (on the results controller's object) shows every board at the end.
//
//   auto& board = addFinishingOrderBoard(w, passedPanel, "Passed");   // lines Passed_Order1..6
#include <string>

#include "engine/core/World.h"

namespace content::panels {

engine::GameObject& addFinishingOrderBoard(engine::World& w, engine::GameObject& panel, const std::string& prefix);
// Shows the boards when the ride ends.
void showBoardsAtRideEnd(engine::GameObject& controllerObject, engine::GameObject& a, engine::GameObject& b);

}  // namespace content::panels
