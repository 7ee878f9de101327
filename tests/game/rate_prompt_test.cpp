// The rate prompt on the ride's results: the star row fills up to the pressed star, the thanks
// message stays 2 seconds of scaled time, both handlers hand back to the results and record the
// rating, the rate button opens the store page once, a scene without a results controller is
// refused, and the prompt comes over a passed ride when a player is asked to rate.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/panels/ResultPanels.h"
#include "content/tuning/RatePrompt.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/App.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/game_state/_DataManager.h"
#include "game/game_state/_EventManager.h"
#include "game/game_state/_GameManager.h"
#include "game/levels/_UIController.h"
#include "game/rewards/RatePrompt.h"
#include "game/rewards/ratursScript.h"
#include "support/CountingStore.h"

using namespace game;
using engine::World;

namespace {

// Plays a ride's end on the real result panels and follows the rate prompt from the pass that
// brings it up to the answer that sends it away. A raised level event moves the win counter on,
// the prompt slides its panel in, and a button press records the answer, restores the game speed
// and hands back to the results. The fixture swaps the store and the app launcher for recording
// ones, so ratings, flushes and opened pages can be read afterwards. Times are counted from the
// pass or from the answer, since the results slow the game some time after each.
constexpr double kFrame = 1.0 / 60;

struct RatePanel : ::testing::Test {
  World w;
  // Borrowed: the world owns the store once SetUp has handed it over.
  testing_support::CountingStore* store = nullptr;
  content::panels::ResultPanels ui;
  ratursScript* stars = nullptr;
  // The last argument of each launch, in order; its size tells how many pages were opened.
  std::vector<std::string> opened;

  void SetUp() override {
    engine::log::clear();
    auto s = std::make_unique<testing_support::CountingStore>();
    store = s.get();
    w.setStore(std::move(s));
    // Records the request and reports success, so no page opens while testing. The callback holds
    // this fixture's address and lives outside the world, which is why TearDown must remove it.
    engine::app::setLauncher([this](const std::vector<std::string>& argv) {
      opened.push_back(argv.back());
      return true;
    });
    // Empty scenes under these names, so that a request to load one finds it and builds nothing.
    for (const char* s : {"Splash", "MyMenu", "Scene_Gameplay", "Scene_Play"}) w.scenes().add(s, [](World&) {});
    w.build([&] {
      w.createObject("_DataManager").addComponent<_DataManager>();
      w.createObject("_GameManager").addComponent<_GameManager>();
      ui = content::panels::buildResultPanels(w);
    });
    w.step(kFrame);
    // The search includes inactive objects, because the panel may be hidden until the prompt
    // brings it in.
    stars = w.findObjectOfType<ratursScript>(true);
    ASSERT_NE(stars, nullptr);
    // Starts the count of passes from a known value; the tests that need another one set it just
    // before the pass.
    _EventManager::Instance()->_winCounter = 0;
  }
  void TearDown() override { engine::app::setLauncher({}); }

  void run(double seconds, double dt = kFrame) {
    for (long i = std::lround(seconds / dt); i > 0; --i) w.step(dt);
  }
  std::string sprite(int star) {
    return stars->Stars[static_cast<std::size_t>(star)]->gameObject().getComponent<engine::Image>()->sprite;
  }
  // The panels slide between marker objects, so being on screen or away means standing at the
  // marker's world position.
  bool near(engine::GameObject* o, engine::GameObject* marker) {
    return glm::length(o->transform().position() - marker->transform().position()) < 1e-3f;
  }
  // Goes through canPress, so a covered or disabled button fails the test here instead of being
  // pressed regardless. A failed ASSERT leaves just this helper; the calling test goes on.
  void press(const std::string& name) {
    auto* b = w.findIncludingInactive(name)->getComponent<engine::Button>();
    ASSERT_TRUE(b && b->canPress()) << name;
    b->press();
  }
  // The panel on screen over a passed ride, as the prompt brings it.
  void promptOverAPass() {
    w.store().setInt("CurrentLevelNo", 3);
    // One short of the asking pass: the event below adds the pass that makes the prompt due.
    _EventManager::Instance()->_winCounter = content::tuning::kAskFirstAtPass - 1;
    _EventManager::RaiseLevelPassed();
    // Long enough for the slide in, yet before the slow-down that comes 0.7 s after the pass.
    run(0.5);
    ASSERT_TRUE(near(ui.rate, ui.onScreenMarker)) << "the prompt brings the rate panel in";
    run(0.5);  // the results have slowed the game behind them by now
    // Makes sure the slowed state has been reached, so the tests can tell that an answer sets the
    // speed back to 1.
    ASSERT_DOUBLE_EQ(w.time().timeScale, 0.01);
  }
};

TEST_F(RatePanel, TheMessageStartsHidden) {
  ASSERT_TRUE(stars->Message.live());
  EXPECT_FALSE(stars->Message->gameObject().activeSelf());
  EXPECT_EQ(stars->Stars.size(), static_cast<std::size_t>(content::tuning::kStars));
}

struct StarCase {
  // Index of the star, counted from 0.
  int pressed;
};
class StarRow : public RatePanel, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarRow, FillsTheStarsUpToThePressedOneAndHandsBack) {
  promptOverAPass();
  const int v = GetParam().pressed;
  // Flushes made before the press are set apart, so the increase belongs to the answer.
  int flushesBefore = store->flushes;
  press("Rate_Star" + std::to_string(v));
  // Pressing star 2 fills stars 0, 1 and 2 and leaves the later ones empty.
  for (int i = 0; i < content::tuning::kStars; ++i)
    EXPECT_EQ(sprite(i), i <= v ? stars->FilledStar : stars->star) << "star " << i;
  EXPECT_TRUE(stars->Message->gameObject().activeSelf());
  EXPECT_EQ(w.store().getInt("Rate Us", 0), 1);
  EXPECT_GT(store->flushes, flushesBefore) << "\"Rate Us\" is flushed at once";
  // Back to full speed at the press itself. At 0.01 the slides checked below would hardly have
  // begun after 0.45 s.
  EXPECT_DOUBLE_EQ(w.time().timeScale, 1);
  EXPECT_TRUE(opened.empty()) << "a star opens no link";
  run(0.45);
  EXPECT_TRUE(near(ui.rate, ui.awayMarker)) << "the panel goes away";
  EXPECT_TRUE(near(ui.levelPassed, ui.onScreenMarker)) << "the passed results follow";
}

INSTANTIATE_TEST_SUITE_P(Stars, StarRow, ::testing::Values(StarCase{2}, StarCase{0}, StarCase{4}));

// An answer within 0.7 s of the pass: the pass's slow-down, still to come, must not land in the
// middle of the hand-off's slides; the results slow the game 0.7 s after the answer instead.
class EarlyAnswer : public RatePanel, public ::testing::WithParamInterface<const char*> {};

TEST_P(EarlyAnswer, SlidesAtFullSpeedAndTheSlowDownFollowsTheAnswer) {
  w.store().setInt("CurrentLevelNo", 3);
  _EventManager::Instance()->_winCounter = content::tuning::kAskFirstAtPass - 1;
  _EventManager::RaiseLevelPassed();
  run(0.45);
  ASSERT_TRUE(near(ui.rate, ui.onScreenMarker)) << "the prompt brings the rate panel in";
  press(GetParam());  // 0.45 s after the pass
  // Now 0.9 s after the pass but just 0.45 s after the answer. A slow-down still counted from the
  // pass would have struck at 0.7 s, halfway through the slides.
  run(0.45);          // past the moment the pass's slow-down was due
  EXPECT_DOUBLE_EQ(w.time().timeScale, 1) << "no slow-down in the middle of the hand-off";
  EXPECT_TRUE(near(ui.rate, ui.awayMarker)) << "the rate panel went away at full speed";
  EXPECT_TRUE(near(ui.levelPassed, ui.onScreenMarker));
  // Brings the time since the answer to 0.75 s, past the new 0.7 s mark.
  run(0.3);
  EXPECT_DOUBLE_EQ(w.time().timeScale, 0.01) << "0.7 s after the answer the results slow the game";
}

// A star, the later button and the rate button all hand back to the results, so the same timing
// must hold for each.
INSTANTIATE_TEST_SUITE_P(Answers, EarlyAnswer, ::testing::Values("Rate_Star2", "Rate_Later", "Rate_Rate"));

TEST_F(RatePanel, TheMessageHidesAfterTwoSecondsOfScaledTime) {
  promptOverAPass();
  press("Rate_Star2");
  const double pressed = w.time().time;
  // Measured on the scaled clock, the one the message's 2 seconds run on.
  auto scaledSince = [&] { return w.time().time - pressed; };
  // The results slow the game to 0.01 behind them: the 2 seconds last far longer in real time.
  const double realStart = w.time().unscaledTime;
  while (scaledSince() < 1.95) w.step(0.25);
  EXPECT_TRUE(stars->Message->gameObject().activeSelf());
  // About 0.7 s pass at full speed; the remaining 1.2 s or so at 0.01 take around two minutes of
  // real time. Steps of 0.25 s keep that to some hundreds of steps.
  EXPECT_GT(w.time().unscaledTime - realStart, 60) << "slowed down by the results";
  while (scaledSince() < 2.05) w.step(0.25);
  EXPECT_FALSE(stars->Message->gameObject().activeSelf());
}

TEST_F(RatePanel, TheRateButtonOpensTheStorePageOnceAndHandsBack) {
  promptOverAPass();
  press("Rate_Rate");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], std::string(content::tuning::kRateStoreLink));
  EXPECT_EQ(w.store().getInt("Rate Us", 0), 1);
  EXPECT_DOUBLE_EQ(w.time().timeScale, 1);
  run(0.45);
  EXPECT_TRUE(near(ui.rate, ui.awayMarker));
  // Counted again after the slides, so a second launch during the hand-off would be noticed.
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(RatePanel, LaterHandsBackWithoutRecordingARating) {
  promptOverAPass();
  press("Rate_Later");
  run(0.45);
  EXPECT_TRUE(near(ui.rate, ui.awayMarker));
  // Checks for the key itself, since a stored 0 would read the same as no rating.
  EXPECT_FALSE(w.store().hasKey("Rate Us"));
}

TEST_F(RatePanel, AStarOutsideTheRowChangesNothing) {
  promptOverAPass();
  // The nearest indexes outside the row: one before the first star and one past the last.
  for (int bad : {-1, content::tuning::kStars}) {
    // Called directly, because no button in the row passes such an index.
    stars->RateUs(bad);
    EXPECT_TRUE(engine::log::contains("ratursScript.RateUs: no star " + std::to_string(bad)));
  }
  EXPECT_FALSE(w.store().hasKey("Rate Us"));
  EXPECT_EQ(sprite(0), stars->star);
  // The prompt stays up, so the player can still give a proper answer.
  EXPECT_TRUE(near(ui.rate, ui.onScreenMarker));
}

TEST(RateWithoutResults, AnErrorLineAndNothingElse) {
  World w;
  engine::log::clear();
  std::vector<std::string> opened;
  // The callback refers to a local vector, so it has to be removed before this test returns.
  engine::app::setLauncher([&](const std::vector<std::string>& argv) {
    opened.push_back(argv.back());
    return true;
  });
  ratursScript* s = nullptr;
  w.build([&] {
    auto& panel = w.createObject("RatePanel");
    s = &panel.addComponent<ratursScript>();
    // A link is set, so that nothing being opened is due to the refusal and not to an empty link.
    s->storeLink = "https://example.org/kestrel";
    auto& star = w.createObject("Star", &panel);
    star.addComponent<engine::Image>().sprite = s->star;
    s->Stars.emplace_back(&star.addComponent<engine::Button>());
  });
  w.step(kFrame);
  // A handler that restored the speed before looking for the controller would leave 1 here.
  w.setTimeScale(0.01);
  s->RateUs(0);
  s->PopUP();
  EXPECT_TRUE(engine::log::contains("ratursScript.RateUs: there is no results controller in the scene"));
  EXPECT_TRUE(engine::log::contains("ratursScript.PopUP: there is no results controller in the scene"));
  EXPECT_FALSE(w.store().hasKey("Rate Us"));
  EXPECT_DOUBLE_EQ(w.time().timeScale, 0.01);
  // The star keeps its empty picture, so the check for the controller comes before the row is
  // filled.
  EXPECT_EQ(s->Stars[0]->gameObject().getComponent<engine::Image>()->sprite, s->star);
  EXPECT_TRUE(opened.empty());
  engine::app::setLauncher({});
}

// ---- when the prompt comes ----

TEST_F(RatePanel, ThePromptComesOnTheTunedPassOnly) {
  w.store().setInt("CurrentLevelNo", 3);
  // The pass below brings the count to one less than the asking pass.
  _EventManager::Instance()->_winCounter = content::tuning::kAskFirstAtPass - 2;
  _EventManager::RaiseLevelPassed();  // not yet the asking pass
  run(0.5);
  EXPECT_TRUE(near(ui.rate, ui.awayMarker));
  EXPECT_FALSE(ui.controller->FailPass);
}

TEST_F(RatePanel, ThePromptTellsTheResultsAPassLiesUnderIt) {
  promptOverAPass();
  // FailPass is still false when no prompt came, as the test above shows, so it is the prompt that
  // sets it.
  EXPECT_TRUE(ui.controller->FailPass);
}

TEST_F(RatePanel, APlayerWhoRatedIsNeverAskedAgain) {
  // Everything else matches a pass that would ask, so the stored rating alone holds the prompt
  // back.
  w.store().setInt("Rate Us", 1);
  w.store().setInt("CurrentLevelNo", 3);
  _EventManager::Instance()->_winCounter = content::tuning::kAskFirstAtPass - 1;
  _EventManager::RaiseLevelPassed();
  run(0.5);
  EXPECT_TRUE(near(ui.rate, ui.awayMarker));
}

TEST_F(RatePanel, AFailOpensNoPrompt) {
  _EventManager::Instance()->_winCounter = content::tuning::kAskFirstAtPass;
  _EventManager::RaiseLevelFailed();
  run(0.5);
  EXPECT_TRUE(near(ui.rate, ui.awayMarker));
  // The fail has already ended the ride. This later pass must not bring the prompt up over the
  // failed results.
  _EventManager::RaiseLevelPassed();  // ignored by the results: the ride has ended
  run(0.5);
  EXPECT_TRUE(near(ui.rate, ui.awayMarker)) << "a pass the results ignore opens nothing";
}

TEST(RatePromptPasses, FirstAtTheTunedPassThenEverySoMany) {
  World w;
  auto& p = w.createObject("P").addComponent<RatePrompt>();
  p.askFirstAtPass = 2;
  p.askAgainEvery = 5;
  std::vector<int> asked;
  // Starting at 0 also covers the state before any pass, which must not ask.
  for (int pass = 0; pass <= 20; ++pass)
    if (p.dueAtPass(pass)) asked.push_back(pass);
  // The first at 2, then 5 passes apart; the next would be 22, beyond the loop.
  EXPECT_EQ(asked, (std::vector<int>{2, 7, 12, 17}));
  // Zero switches the repeat off. It must not be used as a divisor, and the first asking at pass 2
  // still has to work.
  p.askAgainEvery = 0;
  EXPECT_TRUE(p.dueAtPass(2));
  EXPECT_FALSE(p.dueAtPass(7)) << "0: asked once a run";
}

}  // namespace
