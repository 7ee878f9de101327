// The garage on the real "MyMenu" scene: browsing, stat bars, buying, the scene controls;
// the camera-glide chooser and the booster store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Scenes.h"
#include "content/cars/CarCatalog.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/store/BoolArray.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/game_state/_DataManager.h"
#include "game/menu/MainMenuViewPresenter.h"
#include "game/menu/MenuManager.h"
#include "game/menu/PlayerSelection.h"
#include "game/menu/Store_ViewPresenter.h"
#include "game/menu/VehicleSelection.h"
#include "game/menu/boostManager.h"
#include "game/presentation/carAnimator.h"

using namespace game;
using engine::World;

namespace {

// SetUp() registers the real scenes without loading one. A test first writes the store, then calls
// openGarage(), because the selected car, the owned cars and the upgrade levels are read while the
// menu and the garage come up. Calling it again makes a second visit with the same store.
struct GarageFixture : ::testing::Test {
  World w;
  PlayerSelection* ps = nullptr;
  engine::KeyValueStore& kv() { return w.store(); }
  void SetUp() override {
    content::installScenes(w);
    engine::log::clear();
  }
  // Loads the menu and opens the garage as its control does; runs the garage's first frame.
  PlayerSelection& openGarage() {
    // Each call loads the menu afresh, so pointers and references from an earlier visit should not
    // be used after it; ps is replaced for that reason.
    w.loadScene("MyMenu");
    w.frames(2);
    // The lookup includes inactive objects, so it works whichever menu panel is on show.
    w.findIncludingInactive("GarageButton")->getComponent<engine::Button>()->press();
    w.step(1.0 / 60);
    ps = w.findObjectOfType<PlayerSelection>();
    EXPECT_NE(ps, nullptr);
    return *ps;
  }
  engine::GameObject& obj(const std::string& name) { return *w.findIncludingInactive(name); }
  // Returns all visible models, not just the first, so comparing with a list of one car also
  // proves that the others are hidden.
  std::vector<int> shownModels() const {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(ps->_Player.size()); ++i)
      if (ps->_Player[static_cast<std::size_t>(i)]->activeSelf()) out.push_back(i);
    return out;
  }
  std::vector<float> bars() const {
    return {ps->Bar1->fillAmount(), ps->Bar2->fillAmount(), ps->Bar3->fillAmount(), ps->Bar4->fillAmount()};
  }
  // Stores these cars (and car 0) as owned: the menu only keeps an owned car selected.
  void own(std::initializer_list<int> cars) {
    // One flag per car in the catalog. The array is written whole, and a fresh install has none,
    // which reads back as empty.
    std::vector<bool> owned(15, false);
    owned[0] = true;
    for (int c : cars) owned[static_cast<std::size_t>(c)] = true;
    engine::boolarray::set(kv(), "Owned", owned);
  }
  void storeLevels(int car, int acc, int top, int nos, int hand) {
    // Upgrade levels are stored under a prefix and the car's object name, not its number. Two cars
    // with one name would share their levels.
    std::string n(content::cars::car(car).objectName);
    kv().setInt("AccLevel" + n, acc);
    kv().setInt("SpeedLevel" + n, top);
    kv().setInt("NosLevel" + n, nos);
    kv().setInt("HandlingLevel" + n, hand);
  }
};

void expectBars(const std::vector<float>& got, const std::vector<float>& want, const char* what) {
  // Guards the indexing below. An ASSERT here leaves just this helper, so the calling test goes on
  // after a failure.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << what << " bar " << i + 1;
}

TEST(CarCatalog, FifteenDistinctCarsWithRisingPricesAndCarZeroOwned) {
  const auto& cars = content::cars::catalog();
  ASSERT_EQ(cars.size(), 15u);
  for (std::size_t i = 0; i < cars.size(); ++i) {
    EXPECT_EQ(cars[i].ownedAtStart, i == 0) << i;
    // Starting at i + 1 compares each pair once. The names have to differ because they are part of
    // the store keys for upgrades.
    for (std::size_t j = i + 1; j < cars.size(); ++j) EXPECT_NE(cars[i].objectName, cars[j].objectName);
    if (i > 0) {
      // The price has to rise strictly, while two neighbouring cars may share a top speed.
      EXPECT_GT(cars[i].price, cars[i - 1].price) << i;
      EXPECT_GE(cars[i].baseTopSpeed, cars[i - 1].baseTopSpeed) << i;
    }
  }
}

TEST_F(GarageFixture, FreshInstallShowsCarZeroOwned) {
  auto& g = openGarage();
  EXPECT_EQ(g.currentMaterial, 0);
  EXPECT_EQ(shownModels(), std::vector<int>{0});
  EXPECT_EQ(g.PriceText->text, "Owned");
  EXPECT_FALSE(g.BuyPanel->activeSelf());
  EXPECT_EQ(g.CarNameText->text, "Sparrow");
  expectBars(bars(), {0.25f, 0.35f, 0.23f, 0.33f}, "car 0");
  // Showing the garage reads ownership without writing it: car 0 counts as owned from the catalog
  // until the first purchase stores the array.
  EXPECT_TRUE(engine::boolarray::get(kv(), "Owned").empty());
}

TEST_F(GarageFixture, BarsOfCarSevenAndCarTwelve) {
  // Without this the menu would not keep cars 7 and 12 selected, and the bars would be those of
  // another car.
  own({7, 12});
  storeLevels(7, 2, 0, 4, 1);
  kv().setInt("CurrentCarNo", 7);
  openGarage();
  EXPECT_EQ(shownModels(), std::vector<int>{7});
  expectBars(bars(), {0.72f, 0.30f, 0.98f, 0.55f}, "car 7");
  // Follows the car on show: 4 is the nos level stored for car 7 above. The -1 default tells a
  // missing key from a stored 0.
  EXPECT_EQ(kv().getInt("MaxNos", -1), 4);

  storeLevels(12, 4, 4, 4, 4);
  kv().setInt("CurrentCarNo", 12);
  openGarage();
  expectBars(bars(), {1.0f, 0.99f, 1.0f, 0.98f}, "car 12");
}

TEST_F(GarageFixture, NextAndPreviousStepThroughTheCarsWithoutWrapping) {
  auto& g = openGarage();
  // At the first car the step is refused before anything is stored, which the missing log line
  // shows.
  g.Previous();
  EXPECT_EQ(g.currentMaterial, 0);
  EXPECT_FALSE(engine::log::contains("car pref Selected"));

  // Goes through the real control, so the wiring of the button in the scene is tested along with
  // Next().
  obj("NextButton").getComponent<engine::Button>()->press();
  EXPECT_EQ(g.currentMaterial, 1);
  EXPECT_EQ(shownModels(), std::vector<int>{1});
  EXPECT_EQ(kv().getInt("CurrentCarNo", -1), 1);
  EXPECT_TRUE(engine::log::contains("car pref Selected : 1"));
  EXPECT_EQ(g.CarNameText->text, "Finch");
  EXPECT_EQ(g.PriceText->text, std::to_string(content::cars::car(1).price));
  EXPECT_TRUE(g.BuyPanel->activeSelf());
  // The drive and buy controls swap places: a car that is not owned can be bought but not driven.
  EXPECT_FALSE(g.PlayButton->gameObject().activeSelf());
  expectBars(bars(), {0.30f, 0.43f, 0.56f, 0.49f}, "car 1");
  auto* src = g.getComponent<engine::AudioSource>();
  ASSERT_FALSE(src->oneShots().empty());
  EXPECT_EQ(src->oneShots().back().clip, g.Zoom);

  // From car 1, thirteen steps reach car 14, the last one, and the remaining seven have no effect.
  for (int i = 0; i < 20; ++i) g.Next();
  EXPECT_EQ(g.currentMaterial, 14);
  EXPECT_EQ(shownModels(), std::vector<int>{14});
  // The steps so far logged their selections, so the log has to be emptied before the absence of a
  // line can mean anything.
  engine::log::clear();
  g.Next();
  EXPECT_EQ(g.currentMaterial, 14);
  EXPECT_FALSE(engine::log::contains("car pref Selected"));

  obj("PreviousButton").getComponent<engine::Button>()->press();
  EXPECT_EQ(g.currentMaterial, 13);
  EXPECT_EQ(shownModels(), std::vector<int>{13});
  EXPECT_EQ(kv().getInt("CurrentCarNo", -1), 13);
}

TEST_F(GarageFixture, BuyingWithExactlyThePriceLeavesNothingAndStoresOwnership) {
  auto& g = openGarage();
  for (int i = 0; i < 5; ++i) g.Next();
  int price = content::cars::car(5).price;
  // Exactly the price is the edge case: the purchase must go through and leave 0.
  kv().setInt("Coins", price);
  // Boost progress from before the purchase, which buying has to reset. The upgrade levels stored
  // below belong to the car and must survive.
  kv().setInt("Acc", 40);
  kv().setInt("Hand", 10);
  storeLevels(5, 2, 1, 0, 3);
  w.step(1.0 / 60);  // the buy control follows the balance from frame to frame
  obj("BuyButton").getComponent<engine::Button>()->press();
  EXPECT_EQ(kv().getInt("Coins", -1), 0);
  EXPECT_TRUE(engine::log::contains("Owned By User"));
  EXPECT_EQ(g.PriceText->text, "Owned");
  EXPECT_FALSE(g.BuyPanel->activeSelf());
  EXPECT_TRUE(g.PlayButton->gameObject().activeSelf());
  // Two of these keys were not set before, so reading 0 and not the -1 default shows that the
  // purchase writes all four.
  for (const char* k : {"Acc", "Top", "Nosss", "Hand"}) EXPECT_EQ(kv().getInt(k, -1), 0) << k;
  // Upgrades stay with the car.
  EXPECT_EQ(kv().getInt("AccLevel" + std::string(content::cars::car(5).objectName), -1), 2);

  auto owned = engine::boolarray::get(kv(), "Owned");
  // The first purchase stores the whole array, with car 0 in it, so the starting car does not get
  // lost once the array replaces the catalog's flags.
  ASSERT_EQ(owned.size(), 15u);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(owned[static_cast<std::size_t>(i)], i == 0 || i == 5) << i;

  // The upgrade panel shows the reset percentages on its next frame.
  w.step(1.0 / 60);
  EXPECT_EQ(w.findObjectOfType<boostManager>()->AccBoost->text, "0 %");

  // Buying an owned car changes nothing.
  kv().setInt("Coins", 99999);
  // Called directly because the buy panel is hidden for an owned car. There are coins enough for a
  // second purchase, so the ownership check must be what stops it.
  g.BuyPlayer();
  EXPECT_EQ(kv().getInt("Coins", -1), 99999);
  EXPECT_TRUE(engine::log::contains("Resetting Boost"));

  // The next visit uses the stored array, whatever the scene says.
  kv().setInt("CurrentCarNo", 5);
  auto& again = openGarage();
  EXPECT_TRUE(again.owned(5));
  EXPECT_EQ(again.PriceText->text, "Owned");
  EXPECT_FALSE(again.BuyPanel->activeSelf());
}

TEST_F(GarageFixture, TooFewCoinsFlashesTheNoticeForOneSecond) {
  auto& g = openGarage();
  g.Next();
  int price = content::cars::car(1).price;
  // One coin short, the closest a balance can come without being enough.
  kv().setInt("Coins", price - 1);
  g.BuyPlayer();
  EXPECT_TRUE(g.UnsufficientBalance->gameObject().activeSelf());
  EXPECT_EQ(kv().getInt("Coins", -1), price - 1);
  EXPECT_FALSE(g.owned(1));
  // A refused purchase leaves the store alone: no coins are taken and no ownership array is
  // created.
  EXPECT_TRUE(engine::boolarray::get(kv(), "Owned").empty());
  w.frames(54);  // 0.9 s
  EXPECT_TRUE(g.UnsufficientBalance->gameObject().activeSelf());
  // 54 + 8 frames are 62, about 1.03 s, so the notice is seen at 0.9 s and gone just after one
  // second.
  w.frames(8);
  EXPECT_FALSE(g.UnsufficientBalance->gameObject().activeSelf());
}

// Browsing, the car on show stands in the open view between the garage's panels the whole
// time, while the menu's showroom camera would have gone on to its other poses; back on the
// menu those poses come again.
TEST_F(GarageFixture, TheCarOnShowStaysInTheOpenViewWhileTheGarageShows) {
  // The layout and the projected point are both in pixels, so the size is fixed and matches the
  // numbers in the checks below.
  engine::screen::setSize(1280, 720);
  kv().setInt("NameEnable", 1);  // no name prompt over the view
  auto& g = openGarage();
  auto inOpenView = [&](const char* when) {
    const engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const engine::GameObject& car = *g._Player[static_cast<std::size_t>(g.currentMaterial)];
    // Aims 0.6 above the model's origin, since the origin itself would not stand for the middle of
    // the car.
    const engine::Vec3 at = cam->worldToScreenPoint(car.transform().position() + engine::Vec3(0, 0.6f, 0));
    const engine::UiLayout layout = engine::layOutUi(w, 1280, 720);
    const engine::GameObject* over = layout.hit(at.x, at.y);
    // The point must lie in front of the camera (positive z), inside the screen, and with no
    // interface element on top of it.
    EXPECT_TRUE(at.z > 0 && at.x > 0 && at.x < 1280 && at.y > 0 && at.y < 720 && over == nullptr)
        << when << ": the car's middle at " << at.x << ", " << at.y
        << (over ? " under " + std::string(over->name()) : "");
  };
  for (int press = 0; press < 3; ++press) {
    obj("NextButton").getComponent<engine::Button>()->press();
    // Six seconds per car are checked frame by frame, so a camera that drifts away late, or for a
    // moment only, is caught as well.
    for (int frame = 0; frame < 6 * 60; ++frame) {
      w.step(1.0 / 60);
      inOpenView(("car " + std::to_string(g.currentMaterial) + ", frame " + std::to_string(frame)).c_str());
      // Stops at the first bad frame; otherwise one fault could be reported for each of the 1080
      // frames.
      if (HasFailure()) return;
    }
  }
  obj("GarageCloseButton").getComponent<engine::Button>()->press();
  auto* poses = w.findObjectOfType<carAnimator>();
  ASSERT_NE(poses, nullptr);
  EXPECT_EQ(poses->CarAngles.size(), 4u);
  // Back on the menu the same six seconds are enough for the showroom camera to leave its first
  // pose.
  w.frames(6 * 60);
  EXPECT_NE(poses->Temp.get(), poses->CarAngles.front()->children().front());  // on to the next pose
}

TEST_F(GarageFixture, SetValueSlidesTheModelsWithoutShowingOrRedrawing) {
  own({9});
  kv().setInt("CurrentCarNo", 9);
  auto& g = openGarage();
  auto before = bars();
  engine::log::clear();
  // Changes the selected number, the stored number and the price and starts the slide, but leaves
  // the visible model and the bars alone. Afterwards car 3 is selected while car 9 is still the
  // one shown.
  g.SetValue(3);
  EXPECT_EQ(g.currentMaterial, 3);
  EXPECT_EQ(kv().getInt("CurrentCarNo", -1), 3);
  EXPECT_TRUE(engine::log::contains("car pref Selected : 3"));
  w.frames(30);  // halfway: still moving
  engine::Vec3 inner = g.Inner->transform().position(), outLeft = g.OutLeft->transform().position();
  EXPECT_GT(glm::distance(g._Player[9]->transform().position(), outLeft), 0.5f);
  // 50 frames in all, after which the slide has ended and the exact positions can be compared.
  w.frames(20);
  // The chosen car ends at the inner spot and the other fourteen at the outer left one, hidden
  // models included.
  for (int i = 0; i < 15; ++i)
    EXPECT_NEAR(glm::distance(g._Player[static_cast<std::size_t>(i)]->transform().position(), i == 3 ? inner : outLeft),
                0.0f, 1e-3f)
        << i;
  EXPECT_EQ(shownModels(), std::vector<int>{9});
  expectBars(bars(), before, "still car 9");
  EXPECT_EQ(g.PriceText->text, std::to_string(content::cars::car(3).price));

  // A car number outside the list changes nothing.
  g.SetValue(15);
  EXPECT_EQ(g.currentMaterial, 3);
  EXPECT_TRUE(engine::log::contains("no car 15"));
}

TEST_F(GarageFixture, CarNumberOutsideTheListLeavesTheBarsAsTheyWere) {
  auto& g = openGarage();
  auto before = bars();
  // Set directly to get round the range checks in Next() and SetValue(), so that drawing the bars
  // has to cope with the number itself.
  g.currentMaterial = 22;
  g.SpecsPannelShow();
  expectBars(bars(), before, "unchanged");
}

TEST_F(GarageFixture, ChangeSceneTurnsTheIndicatorWhileTheSceneLoads) {
  auto& g = openGarage();
  auto* circle = g.loadingcircle.get();
  // The rotation from the earlier pose to the present one, as an angle in degrees. Measuring the
  // difference makes the result independent of where the indicator started.
  auto turnedSince = [&](engine::Quat from) {
    return glm::degrees(glm::angle(circle->transform().localRotation() * glm::inverse(from)));
  };
  engine::Quat before = circle->transform().localRotation();
  // The loading routine runs its first pass within this call, which is why the indicator has
  // already turned before any frame has passed.
  g.ChangeScene("Scene_Gameplay");
  EXPECT_TRUE(circle->activeSelf());
  EXPECT_NEAR(turnedSince(before), 10.0f, 0.01f);  // the routine's first pass
  w.step(1.0 / 60);
  // Then 10 degrees every frame while the load runs.
  for (int frame = 0; frame < 2; ++frame) {
    // A new starting pose for each frame, so the turn is measured per frame and does not add up.
    engine::Quat last = circle->transform().localRotation();
    w.step(1.0 / 60);
    // The indicator belongs to the menu scene, so the test has to stop here if the load finished
    // early.
    ASSERT_EQ(w.activeSceneName(), "MyMenu");
    EXPECT_NEAR(turnedSince(last), 10.0f, 0.01f) << frame;
  }
  // The length of the load is not fixed. The wait ends on the scene change and gives up after 20
  // frames.
  for (int i = 0; i < 20 && w.activeSceneName() == "MyMenu"; ++i) w.step(1.0 / 60);
  EXPECT_EQ(w.activeSceneName(), "Scene_Gameplay");
}

TEST_F(GarageFixture, ChangeSceneWithoutANameGoesToZentraAndAMissingSceneStaysPut) {
  auto& g = openGarage();
  g.ChangeScene("NoSuchScene");
  w.frames(10);
  EXPECT_EQ(w.activeSceneName(), "MyMenu");
  EXPECT_TRUE(engine::log::contains("NoSuchScene"));
  // This also shows that the failed request before it did not block later scene changes.
  obj("ShowroomButton").getComponent<engine::Button>()->press();
  w.step(1.0 / 60);
  EXPECT_EQ(w.activeSceneName(), "Zentra");
}

TEST_F(GarageFixture, TheTestDriveLikeTheDriveControlIsThereForOwnedCarsOnly) {
  auto& g = openGarage();
  auto& testDrive = obj("TestDriveButton");
  // Read through the hierarchy, so a control under a hidden parent counts as hidden even if its
  // own flag is on.
  EXPECT_TRUE(testDrive.activeInHierarchy());
  g.Next();
  EXPECT_FALSE(g.PlayButton->gameObject().activeInHierarchy());
  EXPECT_FALSE(testDrive.activeInHierarchy()) << "car 1 is not owned";
  g.Previous();
  EXPECT_TRUE(testDrive.activeInHierarchy());
}

TEST_F(GarageFixture, StoredSoundSettingAppliesWhenTheGarageStarts) {
  kv().setInt("CurrentAd", 0);
  w.loadScene("MyMenu");
  w.frames(2);
  // Done between loading the menu and starting the garage, which is why openGarage() is not used.
  // All sources are muted first, so finding them audible proves that the garage applied the stored
  // setting.
  for (auto* s : engine::audio::allSources()) s->mute = true;
  w.findIncludingInactive("GarageButton")->getComponent<engine::Button>()->press();
  w.step(1.0 / 60);
  for (auto* s : engine::audio::allSources()) EXPECT_FALSE(s->mute) << s->name();
}

// ---- the camera-glide chooser ----

TEST(VehicleSelectionTest, BackFromTheFirstCarWrapsToTheLastAndTheCameraGlides) {
  World w;
  auto& cam = w.createObject("Cam");
  auto& chooser = w.createObject("Chooser").addComponent<VehicleSelection>();
  chooser.cam = &cam;
  for (int i = 0; i < 4; ++i) {
    auto& spot = w.createObject("Spot" + std::to_string(i));
    // The spots stand at x = 0, 10, 20 and 30, while the camera starts at the first of them.
    spot.transform().setPosition(engine::Vec3(10.0f * static_cast<float>(i), 0, 0));
    chooser.cars.emplace_back(&spot);
  }
  EXPECT_FLOAT_EQ(chooser.speed, 2.5f);
  chooser.Back();
  w.step(0.1);
  EXPECT_EQ(chooser.i, 3);
  // One frame of 0.1 s at rate 2.5: a quarter of the way from 0 to 30.
  EXPECT_NEAR(cam.transform().position().x, 7.5f, 1e-3f);
  // Wraps in the other direction: one step on from the last car, 3, is car 0.
  chooser.Next();
  w.step(0.1);
  EXPECT_EQ(chooser.i, 0);
}

TEST(VehicleSelectionTest, SelectAndPreviousLevelStepThroughTheBuild) {
  World w;
  content::installScenes(w);
  w.loadScene("Scene_Gameplay");
  w.step(1.0 / 60);
  auto& chooser = w.createObject("Chooser").addComponent<VehicleSelection>();
  chooser.Select();
  w.step(1.0 / 60);
  EXPECT_EQ(w.activeSceneName(), "Scene_Play");
  // A new chooser is made in the scene that is now active, because the first was created in the
  // scene just left.
  auto& again = w.createObject("Chooser").addComponent<VehicleSelection>();
  again.PreviousLevel();
  w.step(1.0 / 60);
  EXPECT_EQ(w.activeSceneName(), "Scene_Gameplay");
}

// ---- the booster store ----

TEST_F(GarageFixture, StoreOpensFromTheMainPanelAndItsBackControlReturns) {
  // Made before the menu, because the store writes its settings only when this manager exists, as
  // the last test checks.
  w.createObject("_DataManager").addComponent<_DataManager>();
  w.loadScene("MyMenu");
  w.frames(2);
  auto* mm = MenuManager::Instance.get();
  ASSERT_NE(mm, nullptr);
  EXPECT_TRUE(mm->_menuStack.empty());
  obj("StoreButton").getComponent<engine::Button>()->press();
  w.step(1.0 / 60);
  EXPECT_TRUE(obj("StorePanel").activeSelf());
  EXPECT_FALSE(obj("MainMenu").activeSelf());
  // Opening the store puts one entry on the stack for the panel left behind. Going back takes it
  // off and shows that panel again.
  ASSERT_EQ(mm->_menuStack.size(), 1u);
  // Its settings reached the store when it started.
  auto* store = w.findObjectOfType<Store_ViewPresenter>();
  EXPECT_EQ(kv().getInt("Health_Multiplier", -1), store->_healthMultiplier);
  EXPECT_EQ(kv().getInt("Speed_Multiplier", -1), store->_speedMultiplier);
  EXPECT_EQ(kv().getInt("EnemyDamage_Multiplier", -1), store->_enemyDamageMultiplier);
  // The booster switches are stored as 0 or 1, and both are off in the scene.
  EXPECT_EQ(kv().getInt("Shield_Booster", -1), 0);
  EXPECT_EQ(kv().getInt("Timer_Booster", -1), 0);

  kv().setInt("Coins", 5000);
  obj("ShieldOffer").getComponent<engine::Button>()->press();
  // Pressing the offer takes no coins, although the balance is there.
  EXPECT_EQ(kv().getInt("Coins", -1), 5000);

  obj("StoreBackButton").getComponent<engine::Button>()->press();
  EXPECT_TRUE(engine::log::contains("OnBack pressed: MainMenu"));
  EXPECT_TRUE(obj("MainMenu").activeSelf());
  EXPECT_FALSE(obj("StorePanel").activeSelf());
  EXPECT_TRUE(mm->_menuStack.empty());
}

TEST(StoreTest, WithoutTheDataManagerTheSettingsAreNotWritten) {
  World w;
  // Instance is static and may still be set by an earlier test, so it is cleared before the store
  // starts.
  _DataManager::Instance.reset();
  auto& s = w.createObject("Store").addComponent<Store_ViewPresenter>();
  s._healthMultiplier = 3;
  s._useTimerBooster = true;
  w.step(1.0 / 60);
  // The step has run the store's start, which found no manager and wrote nothing. Missing keys are
  // checked, since a default value would hide the difference.
  EXPECT_FALSE(w.store().hasKey("Health_Multiplier"));
  EXPECT_FALSE(w.store().hasKey("Timer_Booster"));

  auto& dm = w.createObject("_DataManager").addComponent<_DataManager>();
  // Start is over by now, so creating the manager alone writes nothing; the values reach the store
  // through this call.
  s.Update_Values();
  EXPECT_EQ(w.store().getInt("Health_Multiplier", 0), 3);
  EXPECT_EQ(w.store().getInt("Timer_Booster", 0), 1);
  w.destroy(&dm.gameObject());
  w.step(1.0 / 60);
}

}  // namespace
