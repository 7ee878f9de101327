#pragma once
// Marks the chosen option on a page of the ride setup: while the page shows, every option's
// marker is shown exactly when the stored value of the option's key equals the option's
// value, so the page always shows what the last ride was set up with (mode, environment,
// weather, time of day, traffic). Where nothing has been chosen yet (a fresh install) no
// marker shows.
//
//   auto& marks = page.addComponent<game::SetupChoiceMarker>();
//   marks.options.push_back({std::string(game::keys::kEnvironment), 2, &ringOfButton2});
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace game {

class SetupChoiceMarker : public engine::Component {
 public:
  struct Option {
    std::string key;  // a stored integer of the ride setup
    int value = 1;    // the option is chosen when the key holds this value
    engine::Ref<engine::GameObject> marker;
  };
  std::vector<Option> options;

  void onEnable() override { refresh(); }
  void update() override { refresh(); }
  void refresh();
};

}  // namespace game
