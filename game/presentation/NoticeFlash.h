#pragma once
// A notice shown for a moment: Show() shows `target` and hides it again `seconds` of real time
// later (a second Show meanwhile starts the moment again). It sits on an object that stays
// shown (the page), so a control can bind Show as the answer to a press that has no other
// visible effect.
#include "engine/core/Object.h"

namespace game {

class NoticeFlash : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  double seconds = 1.5;

  void start() override;
  void update() override;
  void Show();

 private:
  double shownAt_ = -1;
};

}  // namespace game
