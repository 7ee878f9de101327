// The upgrade panel: gem purchases per car and category, the top-speed table, the markers and
// the not-enough-gems notice.
#include <gtest/gtest.h>

#include <string>

#include "content/cars/CarCatalog.h"
#include "content/tuning/Tune.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "engine/vehicles/VehicleController.h"
#include "game/gameplay/TopSpeedTable.h"
#include "game/menu/boostManager.h"

using namespace game;
using engine::World;

namespace {

// Two cars and an upgrade panel whose texts and arrows are wired by hand. Tests call the purchase
// methods directly and read the outcome from the world's store and from the panel's texts. CarA is
// the active car unless a test swaps it, so levels bought here land under CarA's keys.
struct UpgradeFixture : ::testing::Test {
  World w;
  boostManager* bm = nullptr;
  engine::GameObject* carA = nullptr;
  engine::GameObject* carB = nullptr;
  engine::KeyValueStore& kv() { return w.store(); }

  engine::GameObject& makeCar(const std::string& name) {
    auto& car = w.createObject(name);
    // Kinematic bodies are not moved by gravity, so the cars stay put while the frames run.
    car.addComponent<engine::RigidBody>().setIsKinematic(true);
    car.addComponent<engine::VehicleController>();
    return car;
  }
  engine::Text* text(const std::string& name, engine::GameObject& parent) {
    return &w.createObject(name, &parent).addComponent<engine::Text>();
  }
  void SetUp() override {
    carA = &makeCar("CarA");
    carB = &makeCar("CarB");
    // The panel works on the active car, so a second active one would make it unclear whose levels
    // are bought.
    carB->setActive(false);
    auto& panel = w.createObject("Upgrades");
    bm = &panel.addComponent<boostManager>();
    content::tuning::tune(*bm);
    bm->AccBoost = text("AccBoost", panel);
    bm->AccLevel = text("AccLevel", panel);
    bm->TopSpeedBoost = text("TopSpeedBoost", panel);
    bm->SpeedLevel = text("SpeedLevel", panel);
    bm->NitrousBoost = text("NitrousBoost", panel);
    bm->NosLevel = text("NosLevel", panel);
    bm->HandlingBoost = text("HandlingBoost", panel);
    bm->HandlingLevel = text("HandlingLevel", panel);
    // This order fixes the indices of arrowShown(): 0 lights up for acceleration and 2 for
    // nitrous. The arrows start inactive, so a lit one must come from a purchase.
    for (auto* arrow : {&bm->Arrow1, &bm->Arrow2, &bm->Arrow3, &bm->Arrow4}) {
      auto& a = w.createObject("Arrow", &panel);
      a.setActive(false);
      *arrow = &a;
    }
    bm->nOMONEY = text("NoMoney", panel);
    bm->nOMONEY->setEnabled(false);
    w.step(1.0 / 60);  // start: prices and the first level redraw
  }
  // Reads the level kept for one car, under the category followed by the car's name, such as
  // "AccLevelCarA". The bare key "AccLevel" is a separate entry that holds the level of the car on
  // show. A missing key reads as 0, the same as a stored level 0.
  int level(const char* category, const std::string& car) { return kv().getInt(category + car, 0); }
  bool arrowShown(int i) {
    const engine::Ref<engine::GameObject>* arrows[] = {&bm->Arrow1, &bm->Arrow2, &bm->Arrow3, &bm->Arrow4};
    return (*arrows[i])->activeSelf();
  }
};

TEST_F(UpgradeFixture, StartSetsThePricesAndDrawsTheLevels) {
  EXPECT_EQ(bm->AccPrice, 100);
  EXPECT_EQ(bm->BoostPrice, 100);
  EXPECT_EQ(bm->NOSPrice, 100);
  EXPECT_EQ(bm->HandlingPrice, 100);
  EXPECT_EQ(bm->AccLevel->text, "LEVEL 00");
  EXPECT_EQ(bm->AccBoost->text, "0 %");
  // The default of -1 tells a stored 0 apart from a key that was never written, so this proves
  // that start writes the entry.
  EXPECT_EQ(kv().getInt("MaxNos", -1), 0);
  EXPECT_EQ(kv().getInt("AccLevel", -1), 0);
}

TEST_F(UpgradeFixture, LastGemsBuyALevelAndTheNoticeStillFlashes) {
  // Exactly one price: 100 - 100 leaves 0, so a balance equal to the price is enough to buy.
  kv().setInt("Cash", 100);
  bm->GetAcceleration();
  EXPECT_EQ(kv().getInt("Cash", -1), 0);
  EXPECT_EQ(level("AccLevel", "CarA"), 1);
  EXPECT_EQ(kv().getInt("AccLevel", -1), 1);
  EXPECT_EQ(bm->AccLevel->text, "LEVEL 01");
  EXPECT_TRUE(arrowShown(0));
  EXPECT_FALSE(arrowShown(1));
  EXPECT_TRUE(bm->nOMONEY->enabled());
  // The counts add up from the purchase: 48 frames are 0.8 s, 54 are 0.9 s and 62 are about 1.03
  // s. The arrow therefore goes out before the notice does.
  w.frames(48);  // 0.8 s
  EXPECT_TRUE(arrowShown(0));
  w.frames(6);  // past 0.85 s
  EXPECT_FALSE(arrowShown(0));
  EXPECT_TRUE(bm->nOMONEY->enabled());
  w.frames(8);  // past 1 s
  EXPECT_FALSE(bm->nOMONEY->enabled());
}

TEST_F(UpgradeFixture, TooFewGemsBuyNothingAndFlashTheNotice) {
  // One gem short of the price of 100. The balance must still be 99 after four refused calls, so a
  // refusal takes nothing.
  kv().setInt("Cash", 99);
  bm->GetAcceleration();
  bm->GetBoost();
  bm->GetNos();
  bm->GetHandelling();
  EXPECT_EQ(kv().getInt("Cash", -1), 99);
  for (const char* c : {"AccLevel", "SpeedLevel", "NosLevel", "HandlingLevel"}) EXPECT_EQ(level(c, "CarA"), 0) << c;
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(arrowShown(i));
  // A refused speed purchase must not even create the top-speed entry, as a later one continues
  // from the stored value.
  EXPECT_FALSE(kv().hasKey("topspeed0"));
  EXPECT_TRUE(bm->nOMONEY->enabled());
  w.frames(62);
  EXPECT_FALSE(bm->nOMONEY->enabled());
}

TEST_F(UpgradeFixture, TopSpeedOfCarFourteenClimbsThroughItsFourUpgrades) {
  kv().setInt("CurrentCarNo", 14);
  kv().setInt("Cash", 1000);
  // A purchase adds 3 times the level held before it, plus 3. From car 14's base of 320 the steps
  // are 3, 6, 9 and 12, which gives 323, 329, 338 and 350.
  const int expected[] = {323, 329, 338, 350};
  for (int i = 0; i < 4; ++i) {
    bm->GetBoost();
    EXPECT_EQ(kv().getInt("topspeed14", 0), expected[i]) << "purchase " << i + 1;
    // Total_Speed grows by a flat 10 for a purchase, apart from the rising steps of the top speed.
    EXPECT_EQ(kv().getInt("Total_Speed", 0), 10 * (i + 1));
    EXPECT_EQ(level("SpeedLevel", "CarA"), i + 1);
  }
  EXPECT_EQ(bm->defaultspeed, 320);
  EXPECT_EQ(kv().getInt("Cash", -1), 600);
  EXPECT_EQ(bm->SpeedLevel->text, "LEVEL 04");

  // A fifth purchase with gems to spare buys nothing and shows nothing.
  w.frames(60);
  // The second of waiting lets the arrow of the fourth purchase go out, so an arrow seen here
  // could come only from this call. Level 4 is the limit, and reaching it is not reported as a
  // lack of gems.
  bm->GetBoost();
  EXPECT_EQ(kv().getInt("Cash", -1), 600);
  EXPECT_EQ(kv().getInt("topspeed14", 0), 350);
  EXPECT_EQ(kv().getInt("Total_Speed", 0), 40);
  EXPECT_FALSE(arrowShown(1));
  EXPECT_FALSE(bm->nOMONEY->enabled());
}

TEST_F(UpgradeFixture, CarZeroGoesThroughTheWholeSeries) {
  kv().setInt("Cash", 1000);
  // With no car number stored, car 0 is used. The same steps of 3, 6, 9 and 12 start from its base
  // of 160.
  const int expected[] = {163, 169, 178, 190};
  for (int e : expected) {
    bm->GetBoost();
    EXPECT_EQ(kv().getInt("topspeed0", 0), e);
  }
}

// Two values move together: MaxNos follows the nitrous level from 0 to 1 to 2, while CurrentNos
// gains one charge on top of what is there, from 1 to 2 to 3.
TEST_F(UpgradeFixture, NitrousAddsAChargeAtOnceAndSetsTheRefill) {
  kv().setInt("Cash", 500);
  bm->GetNos();
  EXPECT_EQ(kv().getInt("CurrentNos", 0), 2);  // read as 1 before anything was stored
  EXPECT_EQ(kv().getInt("MaxNos", -1), 1);
  EXPECT_TRUE(arrowShown(2));
  bm->GetNos();
  EXPECT_EQ(kv().getInt("CurrentNos", 0), 3);
  EXPECT_EQ(kv().getInt("MaxNos", -1), 2);
  EXPECT_EQ(bm->NosLevel->text, "LEVEL 02");
}

TEST_F(UpgradeFixture, FullBoostPercentagesBlockNitrousAndHandling) {
  kv().setInt("Cash", 500);
  kv().setInt("Nosss", 100);
  kv().setInt("Hand", 100);
  // The step makes the panel redraw from the percentages just stored, before its text is read.
  w.step(1.0 / 60);
  EXPECT_EQ(bm->NitrousBoost->text, "100 %");
  bm->GetNos();
  bm->GetHandelling();
  EXPECT_EQ(kv().getInt("Cash", -1), 500);
  EXPECT_EQ(level("NosLevel", "CarA"), 0);
  EXPECT_EQ(level("HandlingLevel", "CarA"), 0);
  bm->GetAcceleration();  // acceleration has no such condition
  EXPECT_EQ(level("AccLevel", "CarA"), 1);
}

TEST_F(UpgradeFixture, LevelsFollowTheCarsNameAndTopSpeedItsNumber) {
  kv().setInt("Cash", 1000);
  kv().setInt("CurrentCarNo", 3);
  bm->GetHandelling();
  bm->GetBoost();
  EXPECT_EQ(level("HandlingLevel", "CarA"), 1);
  // Car 3 has a base of 200, and the first step adds 3.
  EXPECT_EQ(kv().getInt("topspeed3", 0), 203);

  // Another car on show, same car number: its own levels, the same stored top speed.
  carA->setActive(false);
  carB->setActive(true);
  // Swapping the active car does not by itself promise a redraw, so the update is asked for. It
  // also rewrites the bare "HandlingLevel" entry with CarB's level, 0, although CarA is at 1.
  bm->UpdateLevel();
  EXPECT_EQ(bm->HandlingLevel->text, "LEVEL 00");
  EXPECT_EQ(kv().getInt("HandlingLevel", -1), 0);
  bm->GetBoost();
  EXPECT_EQ(level("SpeedLevel", "CarB"), 1);
  EXPECT_EQ(level("SpeedLevel", "CarA"), 1);
  EXPECT_EQ(kv().getInt("topspeed3", 0), 206);  // 203 + 3 (CarB was at level 0)
}

TEST_F(UpgradeFixture, SpeedSettingRaisesTheRideSpeedToTheTableEntryOnly) {
  kv().setInt("CurrentCarNo", 2);
  // A ride speed of 250 is above car 2's entry of 195 and is kept, while 0 is raised to 195. Car
  // 15 is one past the end of the table, so its 0 stays as it is.
  kv().setInt("Total_Speed", 250);
  bm->SpeedSetting();
  EXPECT_EQ(kv().getInt("Total_Speed", 0), 250);
  kv().setInt("Total_Speed", 0);
  bm->SpeedSetting();
  EXPECT_EQ(kv().getInt("Total_Speed", 0), 195);
  kv().setInt("CurrentCarNo", 15);
  kv().setInt("Total_Speed", 0);
  bm->SpeedSetting();
  EXPECT_EQ(kv().getInt("Total_Speed", -1), 0);
}

TEST_F(UpgradeFixture, UnknownCarNumberKeepsThePreviousDefaultSpeed) {
  kv().setInt("Cash", 1000);
  kv().setInt("CurrentCarNo", 40);
  bm->GetBoost();
  // With no table entry and no earlier default, the sum starts at 0: 0 + 3 * 0 + 3 = 3.
  EXPECT_EQ(bm->defaultspeed, 0);
  EXPECT_EQ(kv().getInt("topspeed40", -1), 3);
  kv().setInt("CurrentCarNo", 5);
  // This purchase loads car 5's base of 220 into defaultspeed and takes CarA to level 2. Both
  // carry over to car 41, which has no entry of its own, and give 229.
  bm->GetBoost();
  kv().setInt("CurrentCarNo", 41);
  bm->GetBoost();
  EXPECT_EQ(bm->defaultspeed, 220);
  EXPECT_EQ(kv().getInt("topspeed41", -1), 220 + 3 * 2 + 3);  // CarA is at level 2 by now
}

TEST(TopSpeedTableTest, EveryCarHasItsEntry) {
  const int table[] = {160, 180, 195, 200, 210, 220, 230, 238, 247, 256, 270, 280, 290, 300, 320};
  const TopSpeedTable topSpeeds = content::cars::topSpeeds();
  // The -1 stands for a missing entry, so a gap in the table fails as a plain mismatch with the
  // car's index printed.
  for (int car = 0; car < 15; ++car) EXPECT_EQ(baseTopSpeed(topSpeeds, car).value_or(-1), table[car]) << car;
  // Valid numbers run from 0 to 14. The neighbours on both sides must give an empty result instead
  // of reading outside the table.
  EXPECT_FALSE(baseTopSpeed(topSpeeds, -1));
  EXPECT_FALSE(baseTopSpeed(topSpeeds, 15));
}

}  // namespace
