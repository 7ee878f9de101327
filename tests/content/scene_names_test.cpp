// The scene names the game's code loads are the build's: each constant names a scene of the
// build at the build index the game relies on, and no scene of the build is left without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/core/World.h"
#include "game/app_flow/SceneNames.h"

namespace {

struct NamedScene {
  const char* name;
  int buildIndex;
};

TEST(SceneNames, EachNamesItsSceneAtItsBuildIndexAndEverySceneHasOne) {
  namespace n = game::sceneNames;
  const std::vector<NamedScene> table = {{n::kSplash, 0},    {n::kMyMenu, 1},  {n::kSceneGameplay, 2},
                                         {n::kScenePlay, 3}, {n::kLoading, 4}, {n::kGamePlay, 5},
                                         {n::kZentra, 6},    {n::kParking, 7}, {n::kTutorial, 8}};
  engine::World w;
  content::installScenes(w);
  for (const NamedScene& s : table) {
    const engine::SceneDef* def = w.scenes().find(s.name);
    ASSERT_NE(def, nullptr) << s.name << " is not a scene of the build";
    EXPECT_EQ(def->buildIndex, s.buildIndex) << s.name;
  }
  EXPECT_EQ(w.scenes().count(), static_cast<int>(table.size())) << "a scene of the build has no name constant";
}

}  // namespace
