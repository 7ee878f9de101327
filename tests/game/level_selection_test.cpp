// The level-selection page: the unlock pass over the level buttons, the chosen level, what
// the page does when it starts, its notices, and the way back and on to the store through the
// menu's panel stack.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/ui/Widgets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/levels/LevelObjectivePanel_ViewPresenter.h"
#include "game/levels/LevelSelection_ViewPresenter.h"
#include "game/menu/MainMenuViewPresenter.h"
#include "game/menu/MenuManager.h"
#include "game/menu/Store_ViewPresenter.h"
#include "support/CountingStore.h"

using namespace game;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

namespace {

// The tests count time in whole steps of this length, so a wait of 0.35 s is 21 steps and one of
// 0.45 s is 27.
constexpr double kFrame = 1.0 / 60;
// Buttons carry the indices 0 to 19, so 20 is the first level number off the page.
constexpr int kButtons = 20;

// Each test writes its starting values to the store, calls build(), then open(). The pointers
// below own nothing: the world holds the objects and the store.
struct LevelSelection : ::testing::Test {
  World w;
  testing_support::CountingStore* store = nullptr;
  MenuManager* mm = nullptr;
  GameObject* mainPage = nullptr;
  GameObject* storePage = nullptr;
  GameObject* page = nullptr;
  LevelSelection_ViewPresenter* sel = nullptr;
  GameObject *onScreen = nullptr, *away = nullptr;
  engine::AudioSource* music = nullptr;

  void SetUp() override {
    // Log messages outlive a test's world, so without this a line from an earlier test could
    // satisfy a check here.
    engine::log::clear();
    auto s = std::make_unique<testing_support::CountingStore>();
    // The raw pointer is taken before the move, which leaves s empty. The world owns the store
    // from then on, and the tests read its flush count through this pointer.
    store = s.get();
    w.setStore(std::move(s));
  }

  // The menu's pieces around a level-selection page of kButtons levels, as the menu scene
  // holds them: every button but the first locked, with its overlay as first child; the first
  // one set up "by the scene" as not pressable with its overlay shown, to see that the pass
  // leaves it alone. The page starts hidden and opens like the play control opens it.
  void build() {
    w.build([&] {
      music = &w.createObject("Music").addComponent<engine::AudioSource>();
      music->playOnAwake = false;
      mainPage = &w.createObject("MainMenu");
      auto& presenter = mainPage->addComponent<MainMenuViewPresenter>();
      storePage = &w.createObject("StorePanel");
      auto& storeView = storePage->addComponent<Store_ViewPresenter>();
      storePage->setActive(false);
      page = &w.createObject("LevelSelection");
      // The page is hidden before its presenter is added, so its start step waits for open().
      // Tests that change the music or note the flush count between build() and open() depend on
      // this.
      page->setActive(false);
      sel = &page->addComponent<LevelSelection_ViewPresenter>();
      onScreen = &w.createObject("OnScreen", page);
      away = &w.createObject("Away", page);
      // The gap of 2000 units is far beyond the tolerance in at(), so a panel cannot count as
      // being at both markers.
      away->transform().setPosition(Vec3(0, 2000, 0));
      sel->_sampleCanvasPosition = onScreen;
      sel->_sampleAwayPosition = away;
      auto& grid = w.createObject("Levels", page);
      sel->Level_Selection_Panel = &grid;
      for (int i = 0; i < kButtons; ++i) {
        auto& b = content::ui::button(w, "Level" + std::to_string(i), &grid, Vec2(0.5f, 0.5f), Vec2(0, 0),
                                      Vec2(100, 100), "level");
        b.setInteractable(false);
        content::ui::button(w, "Lock" + std::to_string(i), &b.gameObject(), Vec2(0.5f, 0.5f), Vec2(0, 0),
                            Vec2(100, 100), "lock");
        sel->btn_levels.emplace_back(&b);
        // Objectives share the index of their button, so asking for level 4 must bring up
        // "Objective of level 4".
        sel->Missions_Objectives.push_back("Objective of level " + std::to_string(i));
      }
      auto& locked = w.createObject("LockedNotice", page);
      locked.transform().setPosition(away->transform().position());
      sel->Level_Locked_Panel = &locked;
      auto& notice = w.createObject("ObjectiveNotice", page);
      notice.transform().setPosition(away->transform().position());
      auto& np = notice.addComponent<LevelObjectivePanel_ViewPresenter>();
      np._objectiveText =
          &content::ui::label(w, "ObjectiveText", &notice, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(300, 80), "", 30);
      sel->Objective_Panel = &np;
      sel->CoinsText = &content::ui::label(w, "Coins", page, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(100, 40), "-", 20);

      mm = &w.createObject("MenuManager").addComponent<MenuManager>();
      mm->_mainMenu_Panel = &presenter;
      mm->_levelSelection_Panel = sel;
      mm->_storePanel = &storeView;
    });
    w.step(kFrame);
  }
  void open() {
    // Going through the manager, rather than activating the page directly, puts the main menu on
    // the stack, which the way back needs. The step then lets the page run its pass before a test
    // looks.
    mm->On_Play_Button_Pressed();
    w.step(kFrame);
  }
  engine::Button& button(int i) { return *sel->btn_levels[static_cast<std::size_t>(i)]; }
  // locked() and open(int) are not opposites: a pressable button whose overlay still shows is
  // neither, so a half-finished unlock fails both checks.
  bool locked(int i) { return !button(i).interactable() && button(i).gameObject().children().front()->activeSelf(); }
  bool open(int i) { return button(i).interactable() && !button(i).gameObject().children().front()->activeSelf(); }
  void run(double seconds) {
    // Rounding matters because the division can land just under a whole number, and truncating
    // would then lose a step.
    for (long i = std::lround(seconds / kFrame); i > 0; --i) w.step(kFrame);
  }
  bool at(GameObject& o, GameObject& marker) {
    // The tolerance allows for float rounding at the end of a slide.
    return glm::length(o.transform().position() - marker.transform().position()) < 1e-3f;
  }
};

TEST_F(LevelSelection, ThreeUnlockedOpensButtonsOneToThree) {
  w.store().setInt("LevelsUnlocked", 3);
  build();
  open();
  EXPECT_TRUE(
      engine::log::contains("LEVEL SELECTION VIEW PRESENTER -- Checking levels unlocked --- unlocked levels: 3"));
  EXPECT_TRUE(locked(0)) << "button 0 is never touched";
  // The stored number is the highest index opened, not a count that includes button 0: with 3
  // stored, buttons 1 to 3 open and 4 to 19 stay locked.
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(open(i)) << i;
  for (int i = 4; i < kButtons; ++i) EXPECT_TRUE(locked(i)) << i;
}

TEST_F(LevelSelection, MoreUnlockedThanButtonsOpensThemAllWithoutAnError) {
  w.store().setInt("LevelsUnlocked", 25);
  build();
  open();
  for (int i = 1; i < kButtons; ++i) EXPECT_TRUE(open(i)) << i;
  // The history reaches back to SetUp, so an error logged while building the menu would fail this
  // too.
  for (const auto& e : engine::log::history()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
}

TEST_F(LevelSelection, NothingUnlockedOpensNothing) {
  // The key is left unwritten here, so this covers a missing value rather than a stored 0.
  build();
  open();
  for (int i = 0; i < kButtons; ++i) EXPECT_TRUE(locked(i)) << i;
}

TEST_F(LevelSelection, EveryShowingRunsThePassAgainAndLocksNothing) {
  w.store().setInt("LevelsUnlocked", 2);
  build();
  open();
  EXPECT_TRUE(locked(3));
  // Going back hides the page, which makes the next open() a new showing with a fresh pass over
  // the buttons.
  sel->On_Back_Pressed();
  w.store().setInt("LevelsUnlocked", 5);
  open();
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(open(i)) << i;
  EXPECT_TRUE(locked(6));
  sel->On_Back_Pressed();
  w.store().setInt("LevelsUnlocked", 1);
  open();
  EXPECT_TRUE(open(4)) << "a lower number locks nothing again";
}

TEST_F(LevelSelection, StartStoresLoadNoShowsTheCoinsAndAppliesTheSoundSetting) {
  // Starting from 1 means the 0 read later must have been written by the page; the fallback of -1
  // rules out a missing key.
  w.store().setInt("LoadNo", 1);
  w.store().setInt("LevelsUnlocked", 3);
  w.store().setInt("Coins", 1234);
  w.store().setInt("CurrentAd", 1);
  build();
  // Counted after build(), so that flushes made while setting up the menu do not pass for the
  // page's own.
  int flushes = store->flushes;
  open();
  EXPECT_EQ(w.store().getInt("LoadNo", -1), 0);
  EXPECT_GT(store->flushes, flushes);
  EXPECT_TRUE(engine::log::contains("Level unlock value3"));
  EXPECT_EQ(sel->CoinsText->text, "1234");
  EXPECT_TRUE(music->mute);
  EXPECT_FALSE(sel->_audioSource.empty());

  // The start step runs once: showing the page again leaves the sound as it is now.
  music->mute = false;
  sel->On_Back_Pressed();
  open();
  EXPECT_FALSE(music->mute);
}

TEST_F(LevelSelection, SoundOnUnmutesEverySource) {
  build();
  // Muted by hand before the page starts, so the unmuting has to come from its start step. With
  // CurrentAd unwritten, the sound counts as on.
  music->mute = true;
  open();
  EXPECT_FALSE(music->mute);
}

TEST_F(LevelSelection, SelectLevelStoresTheLevelAndFlushes) {
  build();
  open();
  // Taken after open(), because the page's start flushes as well; the choice itself must add
  // exactly one.
  int flushes = store->flushes;
  sel->Select_Level(7);
  EXPECT_EQ(w.store().getInt("CurrentLevelNo", -1), 7);
  EXPECT_EQ(store->flushes, flushes + 1);
  EXPECT_TRUE(engine::log::contains("Selected Level no: 7"));
}

TEST_F(LevelSelection, SelectLevelRefusesANumberOffThePage) {
  build();
  open();
  // A valid choice is stored first, so the loop can show that a refused number leaves it as it
  // was.
  w.store().setInt("CurrentLevelNo", 3);
  for (int n : {20, -1}) {
    sel->Select_Level(n);
    EXPECT_TRUE(engine::log::contains(engine::cat("Select_Level: no level ", n, " on this page (0 to 19)")));
    EXPECT_EQ(w.store().getInt("CurrentLevelNo", -1), 3);
  }
}

TEST_F(LevelSelection, TheNoticesSlideInAndTheirOkSlidesThemAway) {
  build();
  open();
  GameObject& grid = *sel->Level_Selection_Panel;
  GameObject& notice = sel->Objective_Panel->gameObject();
  sel->Show_Objective_Panel(4);
  EXPECT_EQ(sel->Objective_Panel->_objectiveText->text, "Objective of level 4");
  // After 21 steps the 0.3 s slide of the notice is over while the 0.4 s slide of the levels is
  // still under way; the 6 further steps below bring the total to 0.45 s, past both.
  run(0.35);
  EXPECT_TRUE(at(notice, *onScreen)) << "in over 0.3 s";
  EXPECT_FALSE(at(grid, *away));
  run(0.1);
  EXPECT_TRUE(at(grid, *away)) << "the levels away over 0.4 s";
  sel->OkPressed_ObjectivePanel();
  run(0.45);
  EXPECT_TRUE(at(notice, *away));
  EXPECT_TRUE(at(grid, *onScreen));

  GameObject& lockedNotice = *sel->Level_Locked_Panel;
  sel->Show_Locked_Panel();
  run(0.45);
  EXPECT_TRUE(at(lockedNotice, *onScreen));
  EXPECT_TRUE(at(grid, *away));
  sel->Ok_Pressed_LockedLevel();
  run(0.45);
  EXPECT_TRUE(at(lockedNotice, *away));
  EXPECT_TRUE(at(grid, *onScreen));
}

TEST_F(LevelSelection, BackReturnsToThePanelThatOpenedIt) {
  build();
  open();
  EXPECT_FALSE(mainPage->activeSelf());
  EXPECT_TRUE(page->activeSelf());
  // The one entry is the main menu, pushed when the page opened; going back takes it off again.
  ASSERT_EQ(mm->_menuStack.size(), 1u);
  sel->On_Back_Pressed();
  EXPECT_TRUE(mainPage->activeSelf());
  EXPECT_FALSE(page->activeSelf());
  EXPECT_TRUE(mm->_menuStack.empty());
}

TEST_F(LevelSelection, BackWithNothingToGoBackToKeepsThePage) {
  build();
  // Activated directly, past the manager, so the stack stays empty and Back has nowhere to lead.
  page->setActive(true);
  w.step(kFrame);
  sel->On_Back_Pressed();
  EXPECT_TRUE(engine::log::contains("Level selection: no panel to go back to; the page stays open"));
  EXPECT_TRUE(page->activeSelf());
}

TEST_F(LevelSelection, TheStoreOpensAndItsBackReturnsHere) {
  build();
  open();
  sel->Onclick_Store();
  EXPECT_TRUE(storePage->activeSelf());
  EXPECT_FALSE(page->activeSelf());
  // The stack now holds the main menu with the level page on top. Back from the store takes off
  // the level page, and Back from there reaches the main menu.
  ASSERT_EQ(mm->_menuStack.size(), 2u);
  EXPECT_EQ(mm->Top(), page);
  storePage->getComponent<Store_ViewPresenter>()->On_Back_Pressed();
  EXPECT_TRUE(page->activeSelf());
  EXPECT_FALSE(storePage->activeSelf());
  sel->On_Back_Pressed();
  EXPECT_TRUE(mainPage->activeSelf());
}

}  // namespace
