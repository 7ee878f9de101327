#pragma once
// Shows how a balance has just changed: whenever the stored integer under `key` differs from
// the value seen on the frame before, the `Delta` label shows the difference ("+500" in the
// gain colour, "-3500" in the loss colour) and its object shows for `seconds` of real time, so
// every purchase and every reward in the menu is answered where the balance stands. The value
// the component first sees is where it starts: nothing shows for it.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

class BalanceDelta : public engine::Component {
 public:
  std::string key;       // a stored integer (coins, gems, nitrous charges)
  int defaultValue = 0;  // read when the key is missing
  engine::Ref<engine::Text> Delta;
  double seconds = 1.6;
  engine::Color gain{0.45f, 0.90f, 0.58f, 1};
  engine::Color loss{1.0f, 0.50f, 0.50f, 1};

  void start() override;
  void update() override;

 private:
  int last_ = 0;
  double shownAt_ = -1;
};

}  // namespace game
