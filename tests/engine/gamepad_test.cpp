// The gamepad in the input model, the window's focus and close, the gamepad moving through
// the controls on screen, key shortcuts on buttons, and pedals held down with the pointer.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/automation/Scenario.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/services/App.h"
#include "engine/services/AppRequests.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiRect.h"
#include "engine/vehicles/PedalInput.h"

namespace {

using namespace engine;

// Feeds raw input to a World and checks what the game reads from it a frame later. Input goes in
// either through direct calls on Input and app, or as scenario text through run(), and is expected
// to show after the next step, so the tests keep to the order feed, step, check. The Controls
// fixture puts widgets on screen and records their clicks by name, which lets a test compare both
// what is selected and what was pressed, in order.
constexpr double kFrame = 1.0 / 60;

// Gives back the scenario runner's exit code: the tests expect 0 for a script that ran and 2 for a
// refused line. The error text goes into a local stream and is dropped, so a failing script shows
// only as its code.
int run(World& w, const std::string& text) {
  std::ostringstream err;
  return automation::runScenarioText(w, text, {}, err);
}

TEST(Gamepad, SticksHaveADeadZoneTriggersReadFromNothingToFull) {
  World w;
  Input& in = w.input();
  in.gamepadAxis(GamepadAxis::LeftX, 0.1f);
  in.gamepadAxis(GamepadAxis::RightTrigger, -0.5f);  // below released counts as released
  w.step(kFrame);
  EXPECT_EQ(in.getGamepadStick(GamepadAxis::LeftX), 0);
  EXPECT_EQ(in.getAxis("Horizontal"), 0);
  EXPECT_EQ(in.getGamepadAxis(GamepadAxis::RightTrigger), 0);
  in.gamepadAxis(GamepadAxis::LeftX, -1);
  in.gamepadAxis(GamepadAxis::RightTrigger, 0.75f);
  in.gamepadAxis(GamepadAxis::LeftTrigger, 0.25f);
  w.step(kFrame);
  EXPECT_EQ(in.getAxis("Horizontal"), -1);
  EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 0.5f) << "gas less brake";
  // 0.6 reading as 0.5 fits a dead zone of 0.2 stretched linearly: (0.6 - 0.2) / (1 - 0.2) = 0.5.
  // Without the stretch the stick would jump on leaving the dead zone.
  in.gamepadAxis(GamepadAxis::LeftX, 0.6f);
  w.step(kFrame);
  EXPECT_NEAR(in.getGamepadStick(GamepadAxis::LeftX), 0.5f, 1e-6) << "rescaled past the dead zone";
  // The keys and the pad add up, within -1..1.
  in.keyDown(Key::Right);
  w.step(kFrame);
  // The stick still gives 0.5 from the step before, so the key must bring the sum up to 1 and no
  // further.
  EXPECT_EQ(in.getAxis("Horizontal"), 1);
}

TEST(Gamepad, ButtonsGoDownAndUpAndBStartAndBackAreTheBackKey) {
  World w;
  Input& in = w.input();
  in.gamepadButton(GamepadButton::X, true);
  w.step(kFrame);
  EXPECT_TRUE(in.getGamepadButtonDown(GamepadButton::X));
  // A second step with no new event: the down edge lasts one frame while the held state goes on.
  w.step(kFrame);
  EXPECT_FALSE(in.getGamepadButtonDown(GamepadButton::X));
  EXPECT_TRUE(in.getGamepadButton(GamepadButton::X));
  in.gamepadButton(GamepadButton::X, false);
  w.step(kFrame);
  EXPECT_TRUE(in.getGamepadButtonUp(GamepadButton::X));
  for (GamepadButton b : {GamepadButton::B, GamepadButton::Start, GamepadButton::Back}) {
    in.gamepadButton(b, true);
    w.step(kFrame);
    EXPECT_TRUE(in.getKeyDown(Key::Escape));
    in.gamepadButton(b, false);
    w.step(kFrame);
    EXPECT_TRUE(in.getKeyUp(Key::Escape));
  }
  // A must stay apart from the back key, since it is the button that presses controls.
  in.gamepadButton(GamepadButton::A, true);
  w.step(kFrame);
  EXPECT_FALSE(in.getKeyDown(Key::Escape));
}

TEST(Gamepad, TheScenarioCommandsFeedThePadAndRefuseBadLines) {
  World w;
  // The script's own "frames 1" steps the world, so the values can be read straight after run().
  ASSERT_EQ(run(w, "gamepad-axis left-y 0.8\ngamepad-button dpad-left down\nframes 1\n"), 0);
  EXPECT_FLOAT_EQ(w.input().getGamepadAxis(GamepadAxis::LeftY), 0.8f);
  EXPECT_TRUE(w.input().getGamepadButton(GamepadButton::DpadLeft));
  // One bad line for each kind of mistake: an unknown axis, a value beyond 1, an unknown button, a
  // wrong state word, then bad arguments to the two window commands.
  EXPECT_EQ(run(w, "gamepad-axis left-z 0.5\n"), 2);
  EXPECT_EQ(run(w, "gamepad-axis left-x 1.5\n"), 2);
  EXPECT_EQ(run(w, "gamepad-button home down\n"), 2);
  EXPECT_EQ(run(w, "gamepad-button a pressed\n"), 2);
  EXPECT_EQ(run(w, "window-focus maybe\n"), 2);
  EXPECT_EQ(run(w, "window-close now\n"), 2);
}

TEST(Window, LosingTheFocusLetsGoOfWhatWasHeld) {
  World w;
  Input& in = w.input();
  in.keyDown(Key::Up);
  w.step(kFrame);
  // No keyUp is ever sent here, so the release seen below can come only from the loss of focus.
  app::setFocus(w, false);
  w.step(kFrame);
  EXPECT_TRUE(in.focusLost());
  EXPECT_FALSE(in.hasFocus());
  EXPECT_FALSE(in.getKey(Key::Up));
  EXPECT_TRUE(in.getKeyUp(Key::Up));
  w.step(kFrame);
  EXPECT_FALSE(in.focusLost()) << "for one frame";
  app::setFocus(w, true);
  w.step(kFrame);
  EXPECT_TRUE(in.focusGained());
}

// Polls for a close request in its update and counts the frames in which it sees one. Claiming the
// close during that frame is what keeps the app running; with answer set to false the request goes
// unclaimed and the app is told to quit.
class CloseAnswer : public Component {
 public:
  bool answer = true;
  int asked = 0;
  void update() override {
    if (!world().input().closeRequested()) return;
    ++asked;
    if (answer) world().input().claimClose();
  }
};

TEST(Window, AnUnansweredCloseEndsTheAppAnAnsweredOneDoesNot) {
  World w;
  auto& a = w.createObject("Prompt").addComponent<CloseAnswer>();
  // The quit flag is read without a World, so it outlives this one: it is cleared first against
  // earlier tests and again at the end for later ones.
  app::clearQuit();
  app::requestClose(w);
  w.step(kFrame);
  EXPECT_EQ(a.asked, 1);
  EXPECT_FALSE(app::quitRequested());
  w.step(kFrame);
  EXPECT_EQ(a.asked, 1) << "a close is asked for one frame";
  a.answer = false;
  app::requestClose(w);
  w.step(kFrame);
  EXPECT_TRUE(app::quitRequested());
  app::clearQuit();
}

// ---------------- controls on a 1280 x 720 screen ----------------

class Controls : public ::testing::Test {
 protected:
  // Both anchors sit in the bottom left corner, so x and y count from there with y upwards, and
  // sizeDelta is the whole size.
  GameObject& widget(const std::string& name, float x, float y, float wd = 200, float ht = 60) {
    auto& o = w.createObject(name);
    auto& r = o.addComponent<UiRect>();
    r.anchorMin = r.anchorMax = {0, 0};
    r.anchoredPosition = {x, y};
    r.sizeDelta = {wd, ht};
    return o;
  }
  Button& button(const std::string& name, float x, float y) {
    auto& b = widget(name, x, y).addComponent<Button>();
    b.onClickListeners.add(name, [this, name] { pressed.push_back(name); });
    return b;
  }
  // The ASSERT leaves only this helper when a script fails; the calling test carries on with the
  // failure recorded.
  void pad(const std::string& lines) {
    ASSERT_EQ(run(w, lines), 0);
    w.step(kFrame);
  }
  // Down and up both arrive before the single step, so a whole tap has to be noticed within one
  // frame.
  void tap(const char* button) {
    pad(std::string("gamepad-button ") + button + " down\ngamepad-button " + button + " up\n");
  }
  std::string selected() {
    GameObject* s = UiNavigation::of(w).selected();
    return s ? s->name() : "";
  }
  World w;
  std::vector<std::string> pressed;
};

TEST_F(Controls, TheGamepadMovesFromTheCentreToTheNearestControlEachWayAndAPressesIt) {
  button("Play", 640, 360);
  button("Garage", 640, 200);
  button("Settings", 300, 200);
  button("Rate", 980, 200);
  tap("dpad-up");
  EXPECT_EQ(selected(), "Play") << "nothing above the middle: the control nearest it";
  tap("dpad-down");
  EXPECT_EQ(selected(), "Garage");
  tap("dpad-left");
  EXPECT_EQ(selected(), "Settings");
  tap("dpad-left");
  EXPECT_EQ(selected(), "Settings") << "nothing further that way";
  // Two moves from Settings at x 300: first Garage at 640, then Rate at 980.
  tap("dpad-right");
  tap("dpad-right");
  EXPECT_EQ(selected(), "Rate");
  EXPECT_TRUE(pressed.empty());
  tap("a");
  EXPECT_EQ(pressed, (std::vector<std::string>{"Rate"}));
  const UiLayout layout = layOutUi(w, 1280, 720);
  EXPECT_TRUE(layout.hasSelection) << "the window draws the selection";
}

TEST_F(Controls, TheFirstMoveGoesFromTheMiddleThatWayAndAFirstPicksAmongSeveral) {
  button("Logo", 640, 500);
  button("Play", 470, 300);
  button("Ride", 810, 300);
  // Play and Ride tie, each 170 across and 60 below the middle (640, 360); Play is the one
  // expected. Logo is only 140 away but lies above.
  tap("dpad-down");
  EXPECT_EQ(selected(), "Play") << "below the middle, though the logo is nearer it";
  UiNavigation::of(w).select(nullptr);
  tap("a");
  EXPECT_TRUE(pressed.empty()) << "several controls: A first shows its choice, the one nearest the middle";
  EXPECT_EQ(selected(), "Logo");
  tap("a");
  EXPECT_EQ(pressed, (std::vector<std::string>{"Logo"}));
}

TEST_F(Controls, OnlyWhatAClickCouldReachIsSelectedAndAWithNothingSelectedPressesTheOnlyOne) {
  button("Covered", 640, 360);
  auto& popup = widget("Popup", 640, 360, 600, 400);
  popup.addComponent<Image>();  // a picture over the button
  // Created after the popup and not as its child, so it lies over the picture and survives when
  // the popup is destroyed.
  button("OnPopup", 640, 300);
  auto& skip = button("Pedal", 640, 500);
  skip.navigable = false;
  tap("a");
  EXPECT_EQ(pressed, (std::vector<std::string>{"OnPopup"}));
  EXPECT_FALSE(w.input().getGamepadButtonUp(GamepadButton::A)) << "the press is used up";
  tap("dpad-up");
  EXPECT_EQ(selected(), "OnPopup") << "neither the covered button nor the pedal";
  w.destroy(&popup);
  // Destruction waits for the end of the frame, so the popup would still cover the button without
  // this step.
  w.step(kFrame);
  tap("dpad-up");
  EXPECT_EQ(selected(), "Covered");
}

TEST_F(Controls, WithNothingToPressTheAButtonIsTheGamesAndAHeldStickMovesNothing) {
  auto& nitrous = button("Nitrous", 1100, 100);
  auto& k = nitrous.gameObject().addComponent<KeyShortcut>();
  k.key = Key::N;
  k.pad = GamepadButton::A;
  // Gives the shortcut a frame to take its button out of navigation before A is tapped.
  w.step(kFrame);
  tap("a");
  EXPECT_EQ(pressed, (std::vector<std::string>{"Nitrous"})) << "a shortcut's control is not navigated to";
  EXPECT_EQ(selected(), "");
  ASSERT_EQ(run(w, "key-press n\n"), 0);
  w.step(kFrame);
  EXPECT_EQ(pressed.size(), 2u);
  // Steering hard left when a panel comes up: the held stick does not wander through it.
  pad("gamepad-axis left-x -1\n");
  button("Resume", 640, 360);
  button("Restart", 300, 360);
  // One second of frames with the stick held, long enough for a repeated move to show.
  for (int i = 0; i < 60; ++i) w.step(kFrame);
  EXPECT_EQ(selected(), "");
  pad("gamepad-axis left-x 0\n");
  // Resume sits exactly on the middle, so it is not to the left of it; Restart at x 300 is.
  pad("gamepad-axis left-x -1\n");
  EXPECT_EQ(selected(), "Restart") << "pushed again: from the middle to the left";
}

TEST_F(Controls, APedalIsHeldWhileThePointerStaysDownOnIt) {
  auto& gasButton = button("Gas", 1100, 100);
  auto& gas = gasButton.gameObject().addComponent<PedalInput>();
  // The pedal turns navigation off for its button itself, which shows after this step.
  w.step(kFrame);
  EXPECT_FALSE(gasButton.navigable);
  // (1100, 100) from the bottom left is (1100, 620) in the frame.
  ASSERT_EQ(run(w, "pointer-at 1100 620\npointer-button 0 down\n"), 0);
  w.step(kFrame);
  EXPECT_TRUE(gas.pressed);
  for (int i = 0; i < 30; ++i) w.step(kFrame);
  EXPECT_TRUE(gas.pressed) << "held, not only clicked";
  // The button stays down during the slide, so coming back on presses the pedal again without a
  // new click.
  ASSERT_EQ(run(w, "pointer-at 400 620\n"), 0);  // slid off
  w.step(kFrame);
  EXPECT_FALSE(gas.pressed);
  ASSERT_EQ(run(w, "pointer-at 1100 620\n"), 0);  // back on
  w.step(kFrame);
  EXPECT_TRUE(gas.pressed);
  ASSERT_EQ(run(w, "pointer-button 0 up\n"), 0);
  w.step(kFrame);
  EXPECT_FALSE(gas.pressed);
}

}  // namespace
