#pragma once
// Names and pictures each card of the ride setup's environment page after the world its choice
// really loads. Choosing environment e starts the ride at a level (the environment's first
// level once all of its levels are unlocked, the highest unlocked level before that), and the
// ride builds the world of that level (level L in world L mod 4; in drift mode most levels in
// the drift arena), so a card's world follows the player's progress and mode: with three
// levels passed every card but the first leads to level 4, and says so. Every time the page
// shows, and on every frame while it does, each card reads the stored "LevelsUnlocked" and
// "DriftMode" and shows the world's title, its picture and the level ("LEVEL 8" for level 7).
// The snow version of a world is still that world (the weather is chosen on the next page).
// The stored environment and start level stay exactly as the menu writes them.
//
//   auto& cards = page.addComponent<game::EnvironmentCards>();
//   cards.Worlds = {{"HARBOUR CITY", "icon_city"}, ...};        // by world 0..3
//   cards.Names.emplace_back(&label); cards.Pictures.emplace_back(&icon); cards.Levels.emplace_back(&caption);
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class EnvironmentCards : public engine::Component {
 public:
  struct Look {
    std::string title;    // what the card calls the world
    std::string picture;  // the sprite of its picture
  };
  std::vector<Look> Worlds;  // by world 0..3, as the ride builds them

  // Card e is the control that chooses environment e.
  std::vector<engine::Ref<engine::Text>> Names;
  std::vector<engine::Ref<engine::Image>> Pictures;
  std::vector<engine::Ref<engine::Text>> Levels;

  void onEnable() override { refresh(); }
  void update() override { refresh(); }
  void refresh();

  // The world (0..3) a ride set up with environment `env` is played in, or -1 for no
  // environment of the game.
  static int worldOf(int env, int unlocked, bool driftMode);
};

}  // namespace game
