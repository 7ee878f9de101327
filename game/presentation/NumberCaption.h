#pragma once
// A caption that names a label's number: `caption` shows while `value` holds a whole number
// (digits, perhaps after a minus) and hides while it holds anything else. For a label that
// shows an amount at one time and a sentence at another (the objective panel: the level's coins
// first, then what its checkpoints ask), so the amount never stands there bare.
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

class NumberCaption : public engine::Component {
 public:
  engine::Ref<engine::Text> value;
  engine::Ref<engine::GameObject> caption;

  void start() override { update(); }
  void update() override;

  static bool isNumber(std::string_view s);
};

}  // namespace game
