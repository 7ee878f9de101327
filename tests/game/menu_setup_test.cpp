// The main menu and ride setup, played on the real "MyMenu" scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Scenes.h"
#include "content/environments/Environments.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/services/App.h"
#include "engine/services/AppRequests.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/gameplay/gameplayController.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MyMenuScript.h"
#include "game/menu/TopBarManager.h"

using namespace game;
using engine::World;

namespace {

// Works the main menu through its own controls and checks what the menu scripts leave behind in
// the key-value store, the log and the scene's objects. Each test has one World, whose store keeps
// its values when the menu is loaded again, so anything the menu reads at start-up must be stored
// before openMenu. The log and the quit request live outside the World and have to be cleared by
// hand where an earlier entry could answer for a later one. Scene changes, slides and refreshed
// texts need frames to pass, so tests run the world forward before checking them.
struct MenuFixture : ::testing::Test {
  World w;
  engine::KeyValueStore& kv() { return w.store(); }
  void SetUp() override {
    content::installScenes(w);
    engine::log::clear();
  }
  // Loads the menu and runs its first frame (the start-up).
  MyMenuScript& openMenu() {
    // Each call loads the scene anew, so callers take the returned reference again instead of
    // keeping one from an earlier visit.
    w.loadScene("MyMenu");
    w.frames(2);  // the switch at the end of the first, the start in the second
    auto* m = w.findObjectOfType<MyMenuScript>();
    // The ASSERT macros can only be used in functions returning void, so a function that returns a
    // reference has to use EXPECT here.
    EXPECT_NE(m, nullptr);
    return *m;
  }
  engine::GameObject& obj(const char* name) {
    // The search takes in inactive objects because many tests ask about panels, locks and controls
    // that are hidden at that moment.
    auto* o = w.findIncludingInactive(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  void press(const char* name) {
    auto* b = obj(name).getComponent<engine::Button>();
    ASSERT_NE(b, nullptr) << name;
    // Limits the tests to what a player could do: a control on a hidden page or one that is locked
    // fails here. A failed ASSERT leaves only this helper, not the test that called it, which
    // carries on with its next line.
    ASSERT_TRUE(obj(name).activeInHierarchy() && b->canPress()) << name << " cannot be pressed";
    b->press();
  }
  // Gives the first history line containing the text, or npos when there is none. To compare the
  // order of two events, clear the log first, or an older line may be the one found.
  static std::size_t logIndexOf(const std::string& text) {
    const auto& h = engine::log::history();
    for (std::size_t i = 0; i < h.size(); ++i)
      if (h[i].text.find(text) != std::string::npos) return i;
    return std::string::npos;
  }
};

// ---- the environment rule ----

struct EnvCase {
  // Environments count from 0, and expected is the start level, which counts from 0 too.
  int unlocked, env, expected;
};

// The cases fit one rule: environment e covers the five levels from 5*e. Once the unlocked count
// reaches 5*(e+1) the environment starts over at 5*e; before that the ride starts at the unlocked
// count itself. So 10 unlocked in environment 1 gives 5, 19 in environment 3 gives 19, and 20
// there gives 15. With 7 unlocked, environment 3 gives 7, a level below its own block.
TEST(EnvironmentRule, StartLevelFollowsTheHighestUnlockedLevel) {
  const std::vector<EnvCase> cases = {
      {5, 0, 0},   {5, 1, 5}, {5, 2, 5}, {20, 0, 0}, {20, 1, 5},  {20, 2, 10},
      {20, 3, 15}, {3, 0, 3}, {7, 3, 7}, {0, 3, 0},  {19, 3, 19}, {10, 1, 5},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MyMenuScript::startLevelFor(c.env, c.unlocked), c.expected)
        << "unlocked " << c.unlocked << ", environment " << c.env;
  // The numbers just outside 0..3 on both sides give -1, meaning there is no start level to store.
  EXPECT_EQ(MyMenuScript::startLevelFor(4, 20), -1);
  EXPECT_EQ(MyMenuScript::startLevelFor(-1, 20), -1);
}

TEST_F(MenuFixture, SetEnvironmentStoresTheEnvironmentAndTheStartLevel) {
  auto& m = openMenu();
  kv().setInt("LevelsUnlocked", 5);
  m.SetEnvironment(1);
  EXPECT_EQ(kv().getInt("Environment", -1), 1);
  EXPECT_EQ(kv().getInt("CurrentLevelNo", -1), 5);
  EXPECT_TRUE(engine::log::contains("Environment SELECTED :1"));
  m.SetEnvironment(2);
  EXPECT_EQ(kv().getInt("CurrentLevelNo", -1), 5);
  // Five unlocked levels complete environment 0, so its start level falls back from 5 to 0. This
  // also shows that the stored level can go down as well as up.
  m.SetEnvironment(0);
  EXPECT_EQ(kv().getInt("CurrentLevelNo", -1), 0);

  // A number outside 0..3 is stored as the environment but leaves the start level alone.
  kv().setInt("CurrentLevelNo", 7);
  // The 7 differs from the 0 left by the previous choice, so a level that was left alone can be
  // told from one that was written again.
  m.SetEnvironment(9);
  EXPECT_EQ(kv().getInt("Environment", -1), 9);
  EXPECT_EQ(kv().getInt("CurrentLevelNo", -1), 7);
  EXPECT_TRUE(engine::log::contains("no environment 9"));
}

// ---- mode and weather sets ----

TEST_F(MenuFixture, EachModeWritesExactlyOneFlag) {
  auto& m = openMenu();
  const std::vector<std::pair<std::string, std::vector<int>>> cases = {{"freeride", {1, 0, 0, 0}},
                                                                       {"classicrace", {0, 1, 0, 0}},
                                                                       {"driftmode", {0, 0, 1, 0}},
                                                                       {"timemode", {0, 0, 0, 1}}};
  // In the same order as the flag lists above: flags[k] is the value expected under keys[k].
  const char* keys[] = {"FreeRide", "ClassicRace", "DriftMode", "TimerMode"};
  for (const auto& [name, flags] : cases) {
    m.SetModes(name);
    // The fallback of -1 matches neither flag value, so a key that was never written fails even
    // where 0 is expected. Choosing a mode must write all four keys, which is how the previous
    // mode's flag gets cleared.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(kv().getInt(keys[k], -1), flags[k]) << name << " " << keys[k];
  }
  // Names are matched exactly; any other writes nothing and the last choice's flags stay.
  m.SetModes("FreeRide");
  m.SetModes("");
  // The loop ended on "timemode", so TimerMode, at index 3, is the one flag still set.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(kv().getInt(keys[k], -1), k == 3 ? 1 : 0) << keys[k];
  EXPECT_TRUE(engine::log::contains("unknown mode \"FreeRide\""));

  m.SetMode(3);
  EXPECT_EQ(kv().getInt("Mode", -1), 3);
  EXPECT_TRUE(engine::log::contains("MODE SELECTED :3"));
}

TEST_F(MenuFixture, EachWeatherWritesExactlyOneFlagAfterAskingForAnInterstitial) {
  auto& m = openMenu();
  const std::vector<std::pair<std::string, std::vector<int>>> cases = {
      {"sunny", {1, 0, 0, 0}}, {"night", {0, 1, 0, 0}}, {"rain", {0, 0, 1, 0}}, {"snow", {0, 0, 0, 1}}};
  const char* keys[] = {"SunnyView", "NightView", "RainView", "SnowView"};
  for (const auto& [name, flags] : cases) {
    m.SetWeather(name);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(kv().getInt(keys[k], -1), flags[k]) << name << " " << keys[k];
  }
  // Sets a known choice before the refused one: RainView, at index 2, must still be the only flag
  // set afterwards.
  m.SetWeather("rain");
  // Without this the first "interstitial" line found would come from an earlier weather choice,
  // and the order check below would prove nothing about "fog".
  engine::log::clear();
  m.SetWeather("fog");
  for (int k = 0; k < 4; ++k) EXPECT_EQ(kv().getInt(keys[k], -1), k == 2 ? 1 : 0) << keys[k];
  // The interstitial is asked for before the name is looked at.
  std::size_t ad = logIndexOf("interstitial");
  std::size_t refused = logIndexOf("unknown weather \"fog\"");
  ASSERT_NE(ad, std::string::npos);
  ASSERT_NE(refused, std::string::npos);
  EXPECT_LT(ad, refused);
  // The log was cleared just before "fog", so this line shows that the flags are reported for a
  // refused name as well.
  EXPECT_TRUE(engine::log::contains("SnowView 0"));
}

TEST_F(MenuFixture, TimeAndTrafficAreStoredAndTrafficStartsTheRide) {
  auto& m = openMenu();
  m.SetTime(2);
  EXPECT_EQ(kv().getInt("DayTime", -1), 2);
  EXPECT_TRUE(engine::log::contains("DayTime SELECTED :2"));
  m.SetTraffic(1);
  EXPECT_EQ(kv().getInt("Traffic", -1), 1);
  EXPECT_TRUE(engine::log::contains("Traffic SELECTED :1"));
  // SetTraffic only asks for the ride scene; the switch comes at the end of a frame, so one has to
  // run before the active scene is checked.
  w.step(1.0 / 60);
  EXPECT_EQ(w.activeSceneName(), "Scene_Gameplay");
}

// Every environment card tells the truth: the world it names and pictures is the one the ride
// builds after the player chooses it, whatever the progress and the mode.
TEST_F(MenuFixture, EachEnvironmentCardShowsTheWorldItsRideIsBuiltIn) {
  struct Case {
    int unlocked;
    const char* mode;
  };
  // The unlocked counts cover no progress, the middle of a block and all twenty levels. The drift
  // cases repeat two of the counts, so a card that ignored the mode would show up.
  for (const Case c : {Case{0, "ClassicRaceButton"}, Case{7, "ClassicRaceButton"}, Case{12, "TimerModeButton"},
                       Case{20, "ClassicRaceButton"}, Case{7, "DriftModeButton"}, Case{20, "DriftModeButton"}}) {
    for (int e = 0; e < 4; ++e) {
      const std::string card = "Environment" + std::to_string(e) + "Button";
      SCOPED_TRACE(std::string(c.mode) + ", " + std::to_string(c.unlocked) + " unlocked, " + card);
      kv().setInt("LevelsUnlocked", c.unlocked);
      // Progress is stored first and the menu loaded afresh for each card, because the previous
      // round ended in the ride scene.
      openMenu();
      press("RideSetupButton");
      press(c.mode);
      w.step(1.0 / 60);
      // The three values are copied as strings because the ride scene replaces the menu, cards
      // included, before they are compared.
      const std::string title = obj((card + "Label").c_str()).getComponent<engine::Text>()->text;
      const std::string picture = obj((card + "Picture").c_str()).getComponent<engine::Image>()->sprite;
      const std::string level = obj((card + "Level").c_str()).getComponent<engine::Text>()->text;
      // The order is that of the setup's pages: environment, weather, time of day, traffic. press
      // refuses a control that is not on show, so a page that fails to follow its predecessor is
      // caught here, and the traffic choice starts the ride.
      press(card.c_str());
      press("SunnyButton");
      press("NoonButton");
      press("NoTrafficButton");
      // Waits for at most five frames, so a ride that never starts fails the assertion below
      // instead of hanging the test.
      for (int i = 0; i < 5 && w.activeSceneName() != "Scene_Gameplay"; ++i) w.step(1.0 / 60);
      ASSERT_EQ(w.activeSceneName(), "Scene_Gameplay");
      auto* ride = w.findObjectOfType<gameplayController>();
      ASSERT_NE(ride, nullptr);
      // The expected look comes from the environment the ride controller holds, not from e. The
      // card has to match the world that is really built, even if that is not the one its number
      // suggests.
      const auto built = content::environments::environmentLook(ride->Environment);
      EXPECT_EQ(title, built.title);
      EXPECT_EQ(picture, built.picture);
      // SelectedLevel counts from 0 and the card from 1: a ride on level 5 must have been
      // announced as "LEVEL 6".
      EXPECT_EQ(level, "LEVEL " + std::to_string(ride->SelectedLevel + 1));
    }
  }
}

// ---- menu start ----

TEST_F(MenuFixture, FreshInstallKeepsEveryLockUntilTheEnvironmentPanelShows) {
  openMenu();
  for (const char* lock : {"ChapterLock1", "ChapterLock2", "ChapterLock3"}) EXPECT_TRUE(obj(lock).activeSelf()) << lock;
  EXPECT_FALSE(obj("Environment1Button").getComponent<engine::Button>()->interactable());
  EXPECT_FALSE(obj("RideSetup").activeSelf());
  EXPECT_TRUE(obj("MainMenu").activeSelf());

  press("RideSetupButton");
  press("FreeRideButton");
  // No progress was stored in this test, yet all three locks go and the buttons become pressable
  // once the environment panel has been open for a frame. The locks seen at the start therefore do
  // not stop a new player from choosing any environment.
  w.step(1.0 / 60);
  EXPECT_TRUE(obj("EnvironmentSelection").activeInHierarchy());
  for (const char* lock : {"ChapterLock1", "ChapterLock2", "ChapterLock3"})
    EXPECT_FALSE(obj(lock).activeSelf()) << lock;
  for (const char* b : {"Environment1Button", "Environment2Button", "Environment3Button"})
    EXPECT_TRUE(obj(b).getComponent<engine::Button>()->interactable()) << b;
}

TEST_F(MenuFixture, ProgressOpensTheEnvironmentsItHasReached) {
  struct Case {
    int unlocked;
    std::vector<bool> locked;  // environments 1, 2, 3
  };
  // Environment e opens at 5*e unlocked levels: 4 opens none of the three, 5 opens the first, 10
  // the second and 15 the third.
  for (const Case& c : std::vector<Case>{{4, {true, true, true}},
                                         {5, {false, true, true}},
                                         {10, {false, false, true}},
                                         {15, {false, false, false}}}) {
    kv().setInt("LevelsUnlocked", c.unlocked);
    // The locks are checked straight after start-up, without going to the environment panel,
    // because opening that panel takes the locks away whatever the progress.
    openMenu();
    for (int e = 1; e <= 3; ++e) {
      std::string lock = "ChapterLock" + std::to_string(e), button = "Environment" + std::to_string(e) + "Button";
      // The list begins with environment 1, hence the index e - 1; environment 0 has no lock to
      // check.
      EXPECT_EQ(obj(lock.c_str()).activeSelf(), c.locked[static_cast<std::size_t>(e - 1)]) << c.unlocked << " " << lock;
      EXPECT_EQ(obj(button.c_str()).getComponent<engine::Button>()->interactable(),
                !c.locked[static_cast<std::size_t>(e - 1)]);
    }
  }
}

TEST_F(MenuFixture, OneRandomDisplayCarIsShownAndEveryOneCanComeUp) {
  std::vector<int> seen(4, 0);
  for (int seed = 0; seed < 60; ++seed) {
    // Seeding before the menu loads fixes the choice of car, so the sixty rounds give the same
    // cars on each run and the check that all four turn up cannot fail by chance.
    engine::random::seed(static_cast<std::uint64_t>(seed));
    auto& m = openMenu();
    int shownCount = 0, shownIndex = -1;
    for (int i = 0; i < 4; ++i)
      if (m.DummyCars[static_cast<std::size_t>(i)]->activeSelf()) {
        ++shownCount;
        shownIndex = i;
      }
    ASSERT_EQ(shownCount, 1);
    // Temp has to refer to the car on show, because TurnOff is expected to hide the car through
    // it.
    EXPECT_EQ(m.Temp.get(), m.DummyCars[static_cast<std::size_t>(shownIndex)].get());
    ++seen[static_cast<std::size_t>(shownIndex)];
  }
  for (int i = 0; i < 4; ++i) EXPECT_GT(seen[static_cast<std::size_t>(i)], 0) << "display car " << i;
  // Into the garage the display car goes away.
  auto* m = w.findObjectOfType<MyMenuScript>();
  m->TurnOff();
  EXPECT_FALSE(m->Temp->activeSelf());
}

TEST_F(MenuFixture, StoredSoundSettingMutesOrUnmutesEverySourceAtStart) {
  // The sound setting is kept under "CurrentAd": 1 mutes and 0 unmutes. It is stored before the
  // menu loads, as the start-up applies it to the sources.
  for (int setting : {1, 0}) {
    kv().setInt("CurrentAd", setting);
    auto& m = openMenu();
    auto sources = engine::audio::allSources();
    ASSERT_GE(sources.size(), 5u);  // the sound player and four background tracks at least
    EXPECT_EQ(m._audioSource.size(), sources.size());
    for (auto* s : sources) EXPECT_EQ(s->mute, setting == 1) << s->name();
  }
}

TEST_F(MenuFixture, NamePanelIsAskedOnceAndTheNameIsShownAfterwards) {
  auto& m = openMenu();
  EXPECT_TRUE(obj("NameInputPannel").activeSelf());
  m.NameField->submit("Ann");
  press("NameOkButton");
  EXPECT_EQ(kv().getInt("NameEnable", 0), 1);
  // The fallback "?" is not the name entered, so a key that was never written cannot pass for the
  // right answer.
  EXPECT_EQ(kv().getString("PlayerNameString", "?"), "Ann");
  EXPECT_FALSE(obj("NameInputPannel").activeSelf());
  EXPECT_EQ(m.NameText->text, "Ann");
  EXPECT_TRUE(engine::log::contains("NameEntered :Ann"));

  // NameEnable is 1 by now, so the second visit keeps the panel hidden and takes the name from the
  // store, as nothing is typed this time.
  auto& again = openMenu();
  EXPECT_FALSE(obj("NameInputPannel").activeSelf());
  EXPECT_EQ(again.NameText->text, "Ann");
  auto* bar = w.findObjectOfType<TopBarManager>();
  EXPECT_EQ(bar->DriverName->text, "Ann");
  EXPECT_EQ(bar->Name->text, "Ann");
  EXPECT_EQ(bar->Rank->text, "Ann");
}

TEST_F(MenuFixture, EmptyNameIsStoredAndThePanelStaysAway) {
  auto& m = openMenu();
  m.NameEntered();
  EXPECT_TRUE(kv().hasKey("PlayerNameString"));
  EXPECT_EQ(kv().getString("PlayerNameString", "?"), "");
  openMenu();
  EXPECT_FALSE(obj("NameInputPannel").activeSelf());
}

// ---- the hidden grant ----

TEST_F(MenuFixture, GrantPaysOnTheFortiethPressAndEveryPressAfter) {
  kv().setInt("Coins", 100);
  kv().setInt("Cash", 7);
  kv().setInt("LevelsUnlocked", 1);
  openMenu();
  // Thirty-nine presses must change nothing; the fortieth adds 20000 coins, 5000 cash and 18
  // levels, so 100, 7 and 1 become 20100, 5007 and 19.
  for (int i = 0; i < 39; ++i) press("KestrelLogo");
  EXPECT_EQ(kv().getInt("Coins", 0), 100);
  EXPECT_EQ(kv().getInt("Cash", 0), 7);
  EXPECT_EQ(kv().getInt("LevelsUnlocked", 0), 1);
  press("KestrelLogo");
  EXPECT_EQ(kv().getInt("Coins", 0), 20100);
  EXPECT_EQ(kv().getInt("Cash", 0), 5007);
  EXPECT_EQ(kv().getInt("LevelsUnlocked", 0), 19);
  // Pays the full grant again without another forty presses. The unlocked count goes from 19 to
  // 37, so the grant does not stop at twenty levels.
  press("KestrelLogo");
  EXPECT_EQ(kv().getInt("Coins", 0), 40100);
  EXPECT_EQ(kv().getInt("Cash", 0), 10007);
  EXPECT_EQ(kv().getInt("LevelsUnlocked", 0), 37);

  // A new visit of the menu counts from 0 again.
  openMenu();
  // Had the count carried over from the last visit, this would be the 42nd press and would pay
  // again.
  press("KestrelLogo");
  EXPECT_EQ(kv().getInt("Coins", 0), 40100);
}

TEST_F(MenuFixture, GrantStopsAtTheLargestBalance) {
  kv().setInt("Coins", 2147483000);
  auto& m = openMenu();
  // Stands in for thirty-nine presses, so the next call is the one that pays. 2147483000 + 20000
  // would pass the largest 32-bit int, 2147483647, so the balance must stop there instead of
  // wrapping to a negative number.
  m.count = 39;
  m.GiveFreeCoins();
  EXPECT_EQ(kv().getInt("Coins", 0), 2147483647);
}

// ---- pages and popups ----

TEST_F(MenuFixture, PlayAndBackSwitchBetweenTheMenuAndTheRideSetup) {
  auto& m = openMenu();
  press("RideSetupButton");
  EXPECT_FALSE(obj("MainMenu").activeSelf());
  // activeInHierarchy also depends on the objects above this one, so it shows that the page is
  // really on screen; activeSelf tells only the object's own switch.
  EXPECT_TRUE(obj("ModeSelection").activeInHierarchy());
  EXPECT_TRUE(engine::log::contains("PlayPressed"));
  m.Back();
  EXPECT_TRUE(obj("MainMenu").activeSelf());
  EXPECT_FALSE(obj("RideSetup").activeSelf());
  EXPECT_TRUE(engine::log::contains("BackPressed"));
}

TEST_F(MenuFixture, CloseControlReturnsToThePageTheGarageWasOpenedFrom) {
  auto& m = openMenu();
  press("GarageButton");
  // choosescreen remembers which page led to the garage, and closing the garage goes by it:
  // "garage" brings back the main menu, "modescreen" the mode page.
  EXPECT_EQ(m.choosescreen, "garage");
  EXPECT_FALSE(obj("MainMenu").activeSelf());
  press("GarageCloseButton");
  EXPECT_TRUE(obj("MainMenu").activeSelf());
  EXPECT_FALSE(obj("Garage").activeSelf());

  press("RideSetupButton");
  press("ModeGarageButton");
  EXPECT_EQ(m.choosescreen, "modescreen");
  EXPECT_FALSE(obj("ModeSelection").activeSelf());
  press("GarageCloseButton");
  EXPECT_TRUE(obj("ModeSelection").activeInHierarchy());

  // Any other choice leaves every page as it is.
  m.carbackchoice("elsewhere");
  // Hidden by hand so that a closeoption that fell back to the main menu for an unknown choice
  // would be noticed.
  obj("MainMenu").setActive(false);
  m.closeoption();
  EXPECT_FALSE(obj("MainMenu").activeSelf());
}

// Whichever page the garage is opened from, the display car gives way to the garage's cars,
// and one display car (never two) is on show once the garage closes.
TEST_F(MenuFixture, OneDisplayCarAtMostAroundTheGarage) {
  struct Case {
    const char* opensFrom;              // the control pressed on the way to the garage page
    std::vector<const char*> wayThere;  // the controls pressed before it
  };
  const std::vector<Case> cases = {{"GarageButton", {}}, {"ModeGarageButton", {"RideSetupButton"}}};
  for (const auto& c : cases) {
    // The car is picked at random when the menu starts, so several seeds are tried, each with a
    // fresh menu, to vary which car has to give way.
    for (int seed = 0; seed < 12; ++seed) {
      engine::random::seed(static_cast<std::uint64_t>(seed));
      auto& m = openMenu();
      auto shownCars = [&] {
        int n = 0;
        for (auto& car : m.DummyCars) n += car->activeSelf() ? 1 : 0;
        return n;
      };
      for (const char* b : c.wayThere) press(b);
      press(c.opensFrom);
      EXPECT_EQ(shownCars(), 0) << "in the garage, opened with " << c.opensFrom << ", seed " << seed;
      press("GarageCloseButton");
      EXPECT_EQ(shownCars(), 1) << "after the garage, opened with " << c.opensFrom << ", seed " << seed;
    }
  }
}

TEST_F(MenuFixture, ConsentPopupsSwitchAsTheirControlsSay) {
  openMenu();
  press("ConsentButton");
  EXPECT_TRUE(obj("SettingsPopup").activeSelf());
  press("ConsentNoButton");
  EXPECT_FALSE(obj("SettingsPopup").activeSelf());
  press("ConsentButton");
  // Both objects are switched on by hand first; otherwise they might already be hidden, and the
  // checks below would not show that the Yes control hides them.
  obj("AfterAccetpt").setActive(true);
  obj("AfterOk").setActive(true);
  press("ConsentYesButton");
  EXPECT_FALSE(obj("SettingsPopup").activeSelf());
  EXPECT_TRUE(obj("GDPRPopup").activeSelf());
  EXPECT_TRUE(obj("AccetptButton").activeSelf());
  EXPECT_TRUE(obj("OkButton").activeSelf());
  EXPECT_FALSE(obj("AfterAccetpt").activeSelf());
  EXPECT_FALSE(obj("AfterOk").activeSelf());
}

TEST_F(MenuFixture, RewardedVideoRemembersTheRewardTypeAndAsksTheFacade) {
  auto& m = openMenu();
  press("FreeGemsButton");
  EXPECT_EQ(kv().getString("CurrentReward", ""), "gems_reward");
  EXPECT_TRUE(engine::log::contains("rewarded video Shown"));
  EXPECT_TRUE(engine::log::contains("Reward Called"));
  // A later request replaces the stored type, so CurrentReward names the reward of the latest
  // video asked for.
  m.RewardedVideo("coins_reward");
  EXPECT_EQ(kv().getString("CurrentReward", ""), "coins_reward");
}

TEST_F(MenuFixture, TopBarShowsTheBalancesEveryFrame) {
  openMenu();
  auto* bar = w.findObjectOfType<TopBarManager>();
  EXPECT_EQ(bar->Life->text, "1");  // nitrous charges read 1 before any is stored
  kv().setInt("Coins", 1234);
  kv().setInt("Cash", 56);
  kv().setInt("CurrentNos", 3);
  // The balances were written straight to the store with nobody told, so one frame must be enough
  // for the texts to pick them up.
  w.step(1.0 / 60);
  EXPECT_EQ(bar->Coins->text, "1234");
  EXPECT_EQ(bar->Diamonds->text, "56");
  EXPECT_EQ(bar->Life->text, "3");
  EXPECT_EQ(obj("CoinsMainMenuText").getComponent<engine::Text>()->text, "1234");
  EXPECT_EQ(obj("GarageCoinsText").getComponent<engine::Text>()->text, "1234");
}

// ---- the exit prompt ----

TEST_F(MenuFixture, BackKeyBringsTheExitPromptOnScreenOnlyFromTheMainMenu) {
  openMenu();
  // Kept as a reference so that its position is read live, while the two marker positions are
  // copied once as fixed targets.
  auto& prompt = obj("ExitPanel");
  engine::Vec3 away = obj("ExitPanelAway").transform().position();
  engine::Vec3 onScreen = obj("ExitPanelOnScreen").transform().position();
  ASSERT_EQ(prompt.transform().position(), away);

  w.input().keyPress(engine::Key::Escape);
  w.frames(3);  // down, then up: the release shows the prompt
  EXPECT_TRUE(engine::log::contains("*** MENU ADS SHOWN ***"));
  // Thirty frames of 1/60 s make 0.5 s, longer than the 0.4 s slide, so the prompt has come to
  // rest.
  w.frames(30);
  EXPECT_NEAR(glm::distance(prompt.transform().position(), onScreen), 0.0f, 1e-3f);

  // Released again with the prompt already on screen: moved there again, and stays.
  engine::log::clear();
  w.input().keyPress(engine::Key::Escape);
  w.frames(30);
  EXPECT_TRUE(engine::log::contains("*** MENU ADS SHOWN ***"));
  EXPECT_NEAR(glm::distance(prompt.transform().position(), onScreen), 0.0f, 1e-3f);

  press("ExitNoButton");
  w.frames(30);
  EXPECT_NEAR(glm::distance(prompt.transform().position(), away), 0.0f, 1e-3f);

  // In the ride setup the main-menu panel is hidden: the back key does nothing.
  press("RideSetupButton");
  engine::log::clear();
  w.input().keyPress(engine::Key::Escape);
  w.frames(30);
  EXPECT_FALSE(engine::log::contains("*** MENU ADS SHOWN ***"));
  EXPECT_NEAR(glm::distance(prompt.transform().position(), away), 0.0f, 1e-3f);
}

// The top bar's quit control and the window's own close ask through the exit prompt, from
// any page; closing the window again while the prompt is up ends the game, the store flushed.
TEST_F(MenuFixture, TheQuitControlAndTheWindowsCloseAskThroughTheExitPrompt) {
  openMenu();
  auto& prompt = obj("ExitPanel");
  const engine::Vec3 away = obj("ExitPanelAway").transform().position();
  const engine::Vec3 onScreen = obj("ExitPanelOnScreen").transform().position();
  // The quit request outlives a World, so one left by an earlier test would spoil the checks
  // below.
  engine::app::clearQuit();
  press("QuitButton");
  w.frames(30);
  EXPECT_FALSE(engine::app::quitRequested());
  EXPECT_NEAR(glm::distance(prompt.transform().position(), onScreen), 0.0f, 1e-3f);
  press("ExitNoButton");
  w.frames(30);
  EXPECT_NEAR(glm::distance(prompt.transform().position(), away), 0.0f, 1e-3f);

  press("PlayButton");  // the ride setup: the back key does nothing here, the close still asks
  // The first close only brings up the prompt, so quitRequested must still be false after the
  // slide.
  engine::app::requestClose(w);
  w.frames(30);
  EXPECT_FALSE(engine::app::quitRequested());
  EXPECT_TRUE(w.findObjectOfType<MenuManager>()->exitPromptShown());
  EXPECT_NEAR(glm::distance(prompt.transform().position(), onScreen), 0.0f, 1e-3f);

  kv().setInt("Coins", 77);
  // The prompt is still up, so this second close counts as the answer and ends the game.
  engine::app::requestClose(w);
  w.frames(1);
  EXPECT_TRUE(engine::app::quitRequested());
  EXPECT_TRUE(engine::log::contains("Store flushed for quitting"));
  engine::app::clearQuit();
}

TEST_F(MenuFixture, ExitPromptYesQuits) {
  openMenu();
  engine::app::clearQuit();
  press("ExitYesButton");
  // No frame is run in between: the Yes control must ask for the quit during the press itself.
  EXPECT_TRUE(engine::app::quitRequested());
  engine::app::clearQuit();
}

TEST_F(MenuFixture, ExitPromptSlidesInOverFourTenthsOfASecond) {
  openMenu();
  auto& prompt = obj("ExitPanel");
  engine::Vec3 onScreen = obj("ExitPanelOnScreen").transform().position();
  w.input().keyPress(engine::Key::Escape);
  // The key goes down in the first frame and up in the second, and it is the release that counts.
  w.frames(2);   // the frame of the release starts the slide
  w.frames(18);  // 0.3 s in
  EXPECT_GT(glm::distance(prompt.transform().position(), onScreen), 1.0f);
  // Makes 25 frames since the release, about 0.417 s, just past the 0.4 s the slide takes; at 18
  // frames, 0.3 s, the prompt must still be more than one unit away.
  w.frames(7);
  EXPECT_NEAR(glm::distance(prompt.transform().position(), onScreen), 0.0f, 1e-3f);
}

}  // namespace
