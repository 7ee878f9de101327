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
  auto& board = ui::widget(w, prefix + "_OrderBoard", &panel, kCentre, Vec2(0, -20), Vec2(960, 130));
  board.addComponent<engine::Image>().color = engine::Color(0, 0, 0, 0.35f);
  auto& order = board.addComponent<game::ButtonsTweening>();
  std::array<engine::Ref<engine::GameObject>*, 6> lines = {&order.Txt1, &order.Txt2, &order.Txt3,
                                                           &order.Txt4, &order.Txt5, &order.Txt6};
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // Three columns of two lines.
    float x = -320.0f + 320.0f * static_cast<float>(k / 2);
    float y = k % 2 == 0 ? 30.0f : -30.0f;
    ui::label(w, prefix + "_Place" + std::to_string(k + 1), &board, kCentre, Vec2(x - 100, y), Vec2(80, 50), kPlaces[k], 24);
    auto& line = ui::label(w, prefix + "_Order" + std::to_string(k + 1), &board, kCentre, Vec2(x + 40, y), Vec2(200, 50), "", 24);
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
