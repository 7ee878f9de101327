#include "content/panels/FinishingOrderBoard.h"

#include <array>

#include "content/ui/Widgets.h"
#include "engine/ui/Image.h"
#include "game/presentation/ButtonsTweening.h"
#include "game/presentation/ShowOnRideEnd.h"

namespace content::panels {
namespace {
using engine::Vec2;
const Vec2 kCentre(0.5f, 0.5f);
constexpr std::array<const char*, 6> kPlaces = {"1ST", "2ND", "3RD", "4TH", "5TH", "6TH"};
}  // namespace

engine::GameObject& addFinishingOrderBoard(engine::World& w, engine::GameObject& panel, const std::string& prefix) {
  // Two columns down the panel's sides, clear of its labels and controls: places 1 to 3 on the
  // left, 4 to 6 on the right.
  auto& board = ui::widget(w, prefix + "_OrderBoard", &panel, kCentre, Vec2(0, 0), Vec2(1000, 700));
  auto& order = board.addComponent<game::ButtonsTweening>();
  std::array<engine::Ref<engine::GameObject>*, 6> lines = {&order.Txt1, &order.Txt2, &order.Txt3,
                                                           &order.Txt4, &order.Txt5, &order.Txt6};
  for (int side = 0; side < 2; ++side) {
    auto& column = ui::widget(w, prefix + (side == 0 ? "_OrderLeft" : "_OrderRight"), &board, kCentre,
                              Vec2(side == 0 ? -405.0f : 405.0f, 30), Vec2(170, 190));
    column.addComponent<engine::Image>().color = engine::Color(0, 0, 0, 0.3f);
  }
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const float x = k < 3 ? -405.0f : 405.0f;
    const float y = 90.0f - 60.0f * static_cast<float>(k % 3);
    ui::label(w, prefix + "_Place" + std::to_string(k + 1), &board, kCentre, Vec2(x - 55, y), Vec2(60, 50), kPlaces[k],
              20);
    auto& line = ui::label(w, prefix + "_Order" + std::to_string(k + 1), &board, kCentre, Vec2(x + 30, y),
                           Vec2(110, 50), "", 18);
    *lines[k] = &line.gameObject();
  }
  board.setActive(false);
  return board;
}

void showBoardsAtRideEnd(engine::GameObject& controllerObject, engine::GameObject& a, engine::GameObject& b) {
  auto& reveal = controllerObject.addComponent<game::ShowOnRideEnd>();
  reveal.targets = {&a, &b};
}

}  // namespace content::panels
