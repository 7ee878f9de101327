#pragma once
// The rate prompt's star row and rate button. A star passes its own index v (0 for the first):
// stars 0 to v show the filled picture, the rest the empty one, the thank-you message shows for
// 2 seconds of scaled time (longer in real time while the results have slowed the game), the
// results controller takes the panel away (Rateus_Panel_Away), the time scale goes back to 1
// and "Rate Us" = 1 is stored and flushed. The rate button (PopUP) opens the game's store page
// through the link opener, then hands over the same way.
//
// Both hand over to the scene's results controller (_UIController::Instance). Without one, a
// press writes an error line and does nothing else. A star index outside the row is refused
// the same way. The store link is a setting (storeLink); the link opener refuses anything but
// web and store links.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class _UIController;

class ratursScript : public engine::Component {
 public:
  static constexpr double kMessageSeconds = 2;

  std::string star = "star_empty";         // sprite of an empty star
  std::string FilledStar = "star_filled";  // sprite of a filled star
  std::vector<engine::Ref<engine::Button>> Stars;
  engine::Ref<engine::Text> Message;
  std::string storeLink;  // the game's store page

  void start() override;

  void RateUs(int value);
  void PopUP();
  engine::Routine Fade();

 private:
  _UIController* results(const char* what) const;
  void handOver(_UIController& ui);
};

}  // namespace game
