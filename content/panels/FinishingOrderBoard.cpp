/*
 * Builds a six-line finishing-order board inside a result panel and sets up its reveal when the
 * ride ends. The board's ButtonsTweening component holds a reference to each line object, while
 * the place captions are fixed text made here. Each board is returned hidden, and the caller then
 * passes two of them to showBoardsAtRideEnd, which makes them the targets of one ShowOnRideEnd.
 */
#include "content/panels/FinishingOrderBoard.h"

#include <array>

#include "content/ui/Style.h"
#include "content/ui/Widgets.h"
#include "engine/ui/Image.h"
#include "game/presentation/ButtonsTweening.h"
#include "game/presentation/ShowOnRideEnd.h"

namespace content::panels {
namespace {
using engine::Vec2;
constexpr std::array<const char*, 6> kPlaces = {"1ST", "2ND", "3RD", "4TH", "5TH", "6TH"};
}  // namespace

engine::GameObject& addFinishingOrderBoard(engine::World& w, engine::GameObject& panel, const std::string& prefix) {
  // A column down the panel's right side, clear of its labels and controls: first place on top.
  auto& board =
      ui::card(w, prefix + "_OrderBoard", &panel, ui::kTopRight, Vec2(-40, -120), Vec2(340, 330), ui::style::kInset);
  auto& order = board.addComponent<game::ButtonsTweening>();
  auto& title = ui::label(w, prefix + "_OrderTitle", &board, ui::kTop, Vec2(0, -10), Vec2(320, 26), "FINISHING ORDER",
                          ui::style::kLabel);
  title.color = ui::style::kInkMuted;
  // Pointers to the component's six separate references let the loop fill them by index. The order
  // matters: entry k gets the line captioned kPlaces[k], so both arrays must keep the same length
  // and order.
  std::array<engine::Ref<engine::GameObject>*, 6> lines = {&order.Txt1, &order.Txt2, &order.Txt3,
                                                           &order.Txt4, &order.Txt5, &order.Txt6};
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // Lines are 46 apart and 38 tall, leaving 8 between them: the first is at -46, the sixth at
    // -46 - 46 * 5 = -276.
    const float y = -46.0f - 46.0f * static_cast<float>(k);
    auto& line = ui::label(w, prefix + "_Order" + std::to_string(k + 1), &board, ui::kTopLeft, Vec2(90, y),
                           Vec2(234, 38), "", ui::style::kBody);
    line.alignment = engine::TextAnchor::MiddleLeft;
    *lines[k] = &line.gameObject();
    // The place rides on its line, just left of it: a line the race has no car for hides both.
    auto& place = ui::heading(w, prefix + "_Place" + std::to_string(k + 1), &line.gameObject(), ui::kLeft, Vec2(-74, 0),
                              Vec2(70, 38), kPlaces[k], ui::style::kLabel);
    place.alignment = engine::TextAnchor::MiddleLeft;
    place.color = k == 0 ? ui::style::kCoinInk : ui::style::kInkMuted;
  }
  board.setActive(false);
  return board;
}

void showBoardsAtRideEnd(engine::GameObject& controllerObject, engine::GameObject& a, engine::GameObject& b) {
  auto& reveal = controllerObject.addComponent<game::ShowOnRideEnd>();
  reveal.targets = {&a, &b};
}

}  // namespace content::panels
