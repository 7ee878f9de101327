// The results' finishing-order board as the result panels build it: a line the race has no car
// for is hidden with its place, so a board of two cars shows 1ST and 2ND and nothing under them.
#include <gtest/gtest.h>

#include <string>

#include "content/panels/FinishingOrderBoard.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/gameplay/PositionCalculator.h"

namespace {

TEST(FinishingOrderBoard, ALineWithoutACarHidesWithItsPlace) {
  engine::World w;
  engine::GameObject* board = nullptr;
  w.build([&] {
    w.createObject("Finish").addComponent<game::PositionCalculator>().CarPositions = {"Opponent0_1", "Car_Swift", ""};
    auto& panel = w.createObject("Panel");
    board = &content::panels::addFinishingOrderBoard(w, panel, "Passed");
  });
  w.step(1.0 / 60);
  board->setActive(true);  // as the results show it at the end of the ride
  w.step(1.0 / 60);
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    const engine::GameObject* place = w.findIncludingInactive("Passed_Place" + std::to_string(k));
    const engine::GameObject* line = w.findIncludingInactive("Passed_Order" + std::to_string(k));
    ASSERT_TRUE(place && line);
    EXPECT_EQ(place->activeInHierarchy(), k <= 2);
    EXPECT_EQ(line->activeInHierarchy(), k <= 2);
  }
  EXPECT_EQ(w.findIncludingInactive("Passed_Order2")->getComponent<engine::Text>()->text, "Car_Swift");
}

}  // namespace
