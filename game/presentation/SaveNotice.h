#pragma once
// The notice that the player's progress cannot be saved: while the store cannot save what is
// written (its commits fail on a full disk; or it stands in for a file that could not be used,
// or cannot be written), a small red plate near the top of the screen says so, on every
// screen; it goes as soon as a commit works again. The store keeps the changes meanwhile and
// tries them again every frame (KeyValueStore::saveProblem). The notice coming and going is
// logged too, for a run without a screen. Every scene holds one, beside its game manager.
#include <string>

#include "engine/core/Object.h"

namespace game {

class SaveNotice : public engine::Component {
 public:
  std::string text = "PROGRESS CANNOT BE SAVED";

  void update() override;
  void onGui() override;
  bool shown() const { return shown_; }  // on screen now

 private:
  bool shown_ = false;
};

}  // namespace game
