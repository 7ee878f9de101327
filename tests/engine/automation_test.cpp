// The scenario runner's `contact` and pointer commands on small scenes: who a contact reaches
// and with what, and what a pointer click presses.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/automation/Scenario.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/UiRect.h"
#include "engine/vehicles/PedalInput.h"

namespace engine {

// Notes every contact its object receives: "enter:TAG:trigger", "exit:TAG:trigger",
// "hit:TAG:solid"; keeps the last collision and the last other object.
class ContactProbe : public Component {
 public:
  std::vector<std::string> events;
  Collision last;
  Ref<GameObject> other;
  Ref<Collider> otherCollider;
  void onTriggerEnter(Collider& c) override { note("enter", c); }
  void onTriggerExit(Collider& c) override { note("exit", c); }
  void onCollisionEnter(const Collision& c) override {
    last = c;
    if (Collider* col = c.collider.get()) note("hit", *col);
  }

 private:
  void note(const char* what, Collider& c) {
    other = &c.gameObject();
    otherCollider = &c;
    events.push_back(std::string(what) + ":" + c.gameObject().tag() + (c.isTrigger ? ":trigger" : ":solid"));
  }
};
// The same probe under a second name, for the collider child of a body.
class ContactSensor : public ContactProbe {};

KESTREL_REGISTER(ContactProbe) {}
KESTREL_REGISTER(ContactSensor) {}

namespace {

int run(World& w, const std::string& text, std::string* err = nullptr) {
  std::ostringstream out;
  automation::RunOptions opts;
  opts.fileName = "t.scn";
  const int rc = automation::runScenarioText(w, text, opts, out);
  if (err) *err = out.str();
  return rc;
}

// A car: a rigid body on the root, its collider on a child "Colliders", a probe on each.
struct Car {
  ContactProbe* body;
  ContactSensor* colliders;
};
Car buildCar(World& w) {
  auto& root = w.createObject("Car");
  root.transform().setPosition({3, 0, 7});
  auto& rb = root.addComponent<RigidBody>();
  rb.setUseGravity(false);
  rb.setVelocity({4, 0, 0});
  auto* body = &root.addComponent<ContactProbe>();
  auto& cols = w.createObject("Colliders", &root);
  cols.addComponent<BoxCollider>();
  return {body, &cols.addComponent<ContactSensor>()};
}

TEST(ScenarioContact, ReachesTheColliderObjectAndItsBodysObjectAsThePhysicsDoes) {
  World w;
  Car car = buildCar(w);
  ASSERT_EQ(run(w, "contact ContactSensor enter CheckPoint\ncontact ContactSensor leave CheckPoint\n"), 0);
  const std::vector<std::string> both = {"enter:CheckPoint:trigger", "exit:CheckPoint:trigger"};
  EXPECT_EQ(car.colliders->events, both);
  EXPECT_EQ(car.body->events, both);
  // The body's own object has no body above it: the child hears nothing of its contacts.
  ASSERT_EQ(run(w, "contact ContactProbe enter Water\n"), 0);
  EXPECT_EQ(car.body->events.back(), "enter:Water:trigger");
  EXPECT_EQ(car.colliders->events, both);
}

TEST(ScenarioContact, ACollisionComesWithASolidObjectAndTheBodysVelocity) {
  World w;
  Car car = buildCar(w);
  ASSERT_EQ(run(w, "contact ContactSensor collide \"Enemy Car\"\n"), 0);
  EXPECT_EQ(car.colliders->events, (std::vector<std::string>{"hit:Enemy Car:solid"}));
  EXPECT_EQ(car.body->events, car.colliders->events);
  const Collision& c = car.colliders->last;
  ASSERT_TRUE(c.gameObject.live());
  EXPECT_EQ(c.gameObject->name(), "contact Enemy Car");
  EXPECT_EQ(c.relativeVelocity, Vec3(4, 0, 0));
  EXPECT_EQ(c.point, Vec3(3, 0, 7));
  EXPECT_EQ(c.gameObject->transform().position(), Vec3(3, 0, 7));
}

TEST(ScenarioContact, TheTemporaryObjectIsGoneAfterTheNextFrame) {
  World w;
  Car car = buildCar(w);
  ASSERT_EQ(run(w, "contact ContactProbe enter respawn\n"), 0);
  ASSERT_TRUE(car.body->otherCollider.live());
  EXPECT_EQ(car.body->otherCollider->physicsId(), 0u) << "it never reaches the physics world";
  w.step();
  EXPECT_FALSE(car.body->other.live());
  EXPECT_EQ(w.find("contact respawn"), nullptr);
}

TEST(ScenarioContact, AHiddenOrMissingReceiverFailsAndGetsNothing) {
  World w;
  Car car = buildCar(w);
  car.body->gameObject().setActive(false);
  std::string err;
  EXPECT_EQ(run(w, "contact ContactSensor enter Player\n", &err), 1);
  EXPECT_NE(err.find("t.scn:1: \"Colliders\" (ContactSensor) is hidden"), std::string::npos) << err;
  EXPECT_TRUE(car.colliders->events.empty());
  EXPECT_TRUE(car.body->events.empty());

  World empty;
  EXPECT_EQ(run(empty, "contact ContactProbe collide Player\n", &err), 1);
  EXPECT_NE(err.find("no component ContactProbe for a contact"), std::string::npos) << err;
}

// ---------------- writing a vector ----------------

// A vector is written as its numbers apart by spaces or commas, or as `expect` shows it; on a
// field of its own or through a reference, and one of the wrong length or with a word in it
// changes nothing.
TEST(ScenarioSet, AVectorIsWrittenAsItsNumbers) {
  World w;
  Car car = buildCar(w);
  RigidBody& rb = *car.body->gameObject().getComponent<RigidBody>();
  std::string err;
  EXPECT_EQ(run(w, "set RigidBody.position \"450 -30 0.5\"\nset RigidBody.velocity \"[0, -45, 2]\"\n", &err), 0) << err;
  EXPECT_EQ(car.body->gameObject().transform().position(), Vec3(450, -30, 0.5f));
  EXPECT_EQ(rb.velocity(), Vec3(0, -45, 2));
  EXPECT_EQ(run(w, "expect RigidBody.velocity \"[0, -45, 2]\"\n", &err), 0) << err;
  for (const char* bad : {"\"1 2\"", "\"1 2 3 4\"", "\"1 up 3\"", "\"1 nan 3\"", "\"\""}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(run(w, std::string("set RigidBody.velocity ") + bad + "\n", &err), 2);
    EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
    EXPECT_EQ(rb.velocity(), Vec3(0, -45, 2));
  }
}

// ---------------- the pointer ----------------

class PointerTest : public ::testing::Test {
 protected:
  // A widget of size w x h whose centre sits at (x, y) screen pixels from the bottom left.
  GameObject& widget(const std::string& name, float x, float y, float wd, float ht, GameObject* parent = nullptr) {
    auto& o = w.createObject(name, parent);
    auto& r = o.addComponent<UiRect>();
    r.anchorMin = r.anchorMax = {0, 0};
    if (parent) r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    r.anchoredPosition = {x, y};
    r.sizeDelta = {wd, ht};
    return o;
  }
  Button& button(const std::string& name, float x, float y, GameObject* parent = nullptr) {
    auto& b = widget(name, x, y, 200, 60, parent).addComponent<Button>();
    b.onClickListeners.add(name, [this, name] { pressed.push_back(name); });
    return b;
  }
  // A click in the 1280 x 720 frame (top left 0, 0), run as a scenario, then the next frame.
  void clickAt(int x, int y, int buttonNo = 0) {
    const std::string b = std::to_string(buttonNo);
    ASSERT_EQ(run(w, "pointer-at " + std::to_string(x) + " " + std::to_string(y) + "\npointer-button " + b +
                         " down\npointer-button " + b + " up\n"),
              0);
    w.step();
  }

  World w;
  std::vector<std::string> pressed;
};

TEST_F(PointerTest, TheTopmostControlUnderThePointerIsPressedInTheNextFrame) {
  button("Under", 300, 300);
  button("Over", 320, 300);  // created later: drawn over "Under"
  ASSERT_EQ(run(w, "pointer-at 250 420\npointer-button 0 down\npointer-button 0 up\n"), 0);  // (250, 300) on screen
  EXPECT_TRUE(pressed.empty()) << "presses wait for the next frame";
  w.step();
  EXPECT_EQ(pressed, (std::vector<std::string>{"Over"}));
  clickAt(205, 420);  // only "Under" reaches x = 205
  EXPECT_EQ(pressed, (std::vector<std::string>{"Over", "Under"}));
  clickAt(700, 420);     // nothing there
  clickAt(250, 420, 1);  // the other button presses nothing
  EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(PointerTest, APictureOnAControlPressesTheControlAFadedOneLetsThePointerThrough) {
  auto& b = button("Drive", 640, 360);
  widget("Badge", 0, 0, 200, 60, &b.gameObject()).addComponent<Image>();  // over the button, its child
  clickAt(640, 360);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Drive"}));

  auto& fade = widget("Fade", 640, 360, 1280, 720).addComponent<Image>();
  fade.color = Color(0, 0, 0, 0);  // a cleared fade overlay over everything
  clickAt(640, 360);
  EXPECT_EQ(pressed.size(), 2u);
  fade.color = Color(0, 0, 0, 0.5f);  // a shown one catches the pointer
  clickAt(640, 360);
  EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(PointerTest, AClickIsAPressAndAReleaseOverTheSameControl) {
  button("Left", 300, 300);
  button("Right", 900, 300);
  ASSERT_EQ(run(w, "pointer-at 300 420\npointer-button 0 down\npointer-at 900 420\npointer-button 0 up\n"), 0);
  w.step();
  EXPECT_TRUE(pressed.empty());
}

TEST_F(PointerTest, AControlGoneBeforeTheNextFrameIsNotPressed) {
  auto& b = button("Once", 640, 360);
  ASSERT_EQ(run(w, "pointer-at 640 360\npointer-button 0 down\npointer-button 0 up\n"), 0);
  w.destroy(&b.gameObject());
  w.step();
  w.step();
  EXPECT_TRUE(pressed.empty());
}

TEST_F(PointerTest, AClickOnAnEntryFieldGivesItTheKeyboardAClickElsewhereEndsTheEntry) {
  auto& field = widget("Name", 640, 360, 400, 60).addComponent<InputField>();
  std::vector<std::string> ended;
  field.onEndEditListeners.add("note", [&](const std::string& t) { ended.push_back(t); });
  clickAt(640, 360);
  EXPECT_EQ(UiPointer::of(w).focus(), &field);
  field.setText("Ann");
  clickAt(100, 100);
  EXPECT_EQ(UiPointer::of(w).focus(), nullptr);
  EXPECT_EQ(ended, (std::vector<std::string>{"Ann"}));
}

TEST_F(PointerTest, AClickOnALockedControlIsRefusedAndNotedForTheInterfaceToShow) {
  auto& locked = button("Desert", 640, 360);
  locked.setInteractable(false);
  auto& open = button("Harbour", 200, 360);
  clickAt(640, 360);
  EXPECT_TRUE(pressed.empty());
  const auto& r = UiPointer::of(w).lastRefusal();
  EXPECT_EQ(r.object.get(), &locked.gameObject());
  EXPECT_GE(r.at, 0);
  clickAt(200, 360);  // a control that takes the click is no refusal
  EXPECT_EQ(pressed, (std::vector<std::string>{"Harbour"}));
  EXPECT_EQ(UiPointer::of(w).lastRefusal().object.get(), &locked.gameObject());
  (void)open;
}

TEST_F(PointerTest, InASmallerWindowTheClickFindsTheControlWhereThePageIsScaledTo) {
  // A control in the top-right corner of the page; an 800 x 600 window shows the page at 0.625.
  auto& o = w.createObject("Pause");
  auto& r = o.addComponent<UiRect>();
  r.anchorMin = r.anchorMax = r.pivot = {1, 1};
  r.anchoredPosition = {-20, -20};
  r.sizeDelta = {68, 68};
  o.addComponent<Button>().onClickListeners.add("p", [this] { pressed.push_back("Pause"); });
  screen::setSize(800, 600);
  // 20 units from the corner are 12.5 pixels; the control's middle is 33.75 pixels in.
  const double x = (800 - 12.5 - 21.25) * 1280.0 / 800, y = (12.5 + 21.25) * 720.0 / 600;
  clickAt(static_cast<int>(x), static_cast<int>(y));
  screen::setSize(1280, 720);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Pause"}));
}

// ---------------- several pointers: the mouse and the fingers ----------------

// The HUD's controls on a 1280 x 720 screen: pedals held by whatever pointer is down on them,
// a plain button beside them; every hold and release the pointer tells (as a recording hears
// them) is noted "hold:NAME" / "release:NAME".
class FingersTest : public PointerTest {
 protected:
  void SetUp() override {
    gas = &pedal("Gas", 1180, 120, Pedal::Gas);
    left = &pedal("Left", 100, 120, Pedal::Left);
    button("Pause", 640, 600);
    UiPointer::of(w).setActionListener([this](const UiAction& a) {
      if (a.kind != UiAction::Kind::Hold && a.kind != UiAction::Kind::Release) return;
      told.push_back((a.kind == UiAction::Kind::Hold ? "hold:" : "release:") + a.target->gameObject().name());
    });
  }
  PedalInput& pedal(const std::string& name, float x, float y, Pedal which) {
    auto& b = button(name, x, y);
    auto& p = b.gameObject().addComponent<PedalInput>();
    p.pedal = which;
    return p;
  }
  // Scenario lines, then one frame.
  void play(const std::string& lines) {
    ASSERT_EQ(run(w, lines), 0) << lines;
    w.step();
  }
  std::vector<std::string> toldSinceLast() {
    auto t = std::move(told);
    told.clear();
    return t;
  }

  PedalInput* gas = nullptr;
  PedalInput* left = nullptr;
  std::vector<std::string> told;
};

using Told = std::vector<std::string>;

TEST_F(FingersTest, TwoFingersHoldGasAndSteeringAtOnceAndEachLetsGoOnItsOwn) {
  // Screen (1180, 120) is frame (1180, 600); (100, 120) is (100, 600).
  play("pointer-touch 1 down 1180 600\n");
  EXPECT_TRUE(gas->pressed);
  play("pointer-touch 2 down 100 600\n");
  EXPECT_TRUE(gas->pressed);
  EXPECT_TRUE(left->pressed);
  EXPECT_EQ(toldSinceLast(), (Told{"hold:Gas", "hold:Left"}));
  play("pointer-touch 2 move 110 590\n");  // a thumb wobbles on the arrow
  EXPECT_TRUE(left->pressed);
  play("pointer-touch 2 up 110 590\n");
  EXPECT_TRUE(gas->pressed) << "the steering finger's lift lets go of the steering only";
  EXPECT_FALSE(left->pressed);
  play("pointer-touch 1 up 1180 600\n");
  EXPECT_FALSE(gas->pressed);
  EXPECT_EQ(toldSinceLast(), (Told{"release:Left", "release:Gas"}));
  EXPECT_EQ(pressed, (std::vector<std::string>{"Left", "Gas"})) << "each lift over its pedal is a click too";
}

TEST_F(FingersTest, AFingerSlidingOffAPedalLetsItGoAndSlidingBackHoldsItAgain) {
  play("pointer-touch 3 down 1180 600\n");
  EXPECT_TRUE(gas->pressed);
  play("pointer-touch 3 move 640 360\n");
  EXPECT_FALSE(gas->pressed);
  play("pointer-touch 3 move 1180 600\n");
  EXPECT_TRUE(gas->pressed);
  play("pointer-touch 3 move 100 600\n");  // onto the steering: it went down on the gas
  EXPECT_FALSE(gas->pressed);
  EXPECT_FALSE(left->pressed) << "a finger holds only what it went down on";
  play("pointer-touch 3 up 100 600\n");
  EXPECT_EQ(toldSinceLast(), (Told{"hold:Gas", "release:Gas", "hold:Gas", "release:Gas"}));
  EXPECT_TRUE(pressed.empty()) << "down on one control and up on another is no click";
}

TEST_F(FingersTest, AFingersTapClicksAsTheMouseDoesAndACancelledTouchClicksNothing) {
  play("pointer-touch 1 down 640 120\npointer-touch 1 up 640 120\n");
  EXPECT_EQ(pressed, (std::vector<std::string>{"Pause"}));
  play("pointer-touch 1 down 640 120\npointer-touch 1 cancel 640 120\n");
  play("pointer-touch 1 down 640 120\npointer-touch 1 move 900 400\npointer-touch 1 up 900 400\n");
  EXPECT_EQ(pressed.size(), 1u);
  play("pointer-touch 1 up 640 120\npointer-touch 1 move 640 120\n");  // a finger not down does nothing
  EXPECT_EQ(pressed.size(), 1u);
  EXPECT_TRUE(UiPointer::of(w).fingers().empty());
}

TEST_F(FingersTest, APedalUnderTwoFingersIsLetGoWhenTheLastOfThemLeaves) {
  play("pointer-touch 1 down 1160 600\npointer-touch 2 down 1200 610\n");
  EXPECT_TRUE(gas->pressed);
  play("pointer-touch 1 up 1160 600\n");
  EXPECT_TRUE(gas->pressed);
  play("pointer-touch 2 move 640 360\n");
  EXPECT_FALSE(gas->pressed);
  EXPECT_EQ(toldSinceLast(), (Told{"hold:Gas", "release:Gas"}));
}

TEST_F(FingersTest, TheMouseKeepsItsOwnPressesAndHoldsBesideTheFingers) {
  play("pointer-touch 1 down 1180 600\n");
  // The mouse clicks the pause while the finger holds the gas; the finger's place is not the mouse's.
  play("pointer-at 640 120\npointer-button 0 down\npointer-button 0 up\n");
  EXPECT_EQ(pressed, (std::vector<std::string>{"Pause"}));
  EXPECT_TRUE(gas->pressed);
  EXPECT_EQ(UiPointer::of(w).position(), Vec2(640, 600));
  EXPECT_EQ(w.input().mousePosition(), Vec2(640, 600));
  EXPECT_FALSE(w.input().getMouseButton(0));
  // The mouse holds the steering; the finger's lift leaves it held, the mouse's lets it go.
  play("pointer-at 100 600\npointer-button 0 down\n");
  EXPECT_TRUE(left->pressed);
  EXPECT_TRUE(w.input().getMouseButton(0));
  play("pointer-touch 1 up 1180 600\n");
  EXPECT_FALSE(gas->pressed);
  EXPECT_TRUE(left->pressed);
  play("pointer-button 0 up\n");
  EXPECT_FALSE(left->pressed);
  EXPECT_EQ(toldSinceLast(), (Told{"hold:Gas", "hold:Left", "release:Gas", "release:Left"}));
}

TEST_F(FingersTest, AFingerTakesASmallControlJustBesideItButTheMouseDoesNot) {
  // A 40 x 40 control; a fingertip is 48 CSS pixels, on a screen of 3 pixels to one: 144.
  auto& small = widget("Tiny", 400, 400, 40, 40).addComponent<Button>();
  small.onClickListeners.add("t", [this] { pressed.push_back("Tiny"); });
  screen::setPixelRatio(3);
  // 60 pixels right of its middle: outside it, inside its fingertip's reach of 72.
  play("pointer-at 460 320\npointer-button 0 down\npointer-button 0 up\n");
  EXPECT_TRUE(pressed.empty());
  play("pointer-touch 1 down 460 320\npointer-touch 1 up 460 320\n");
  EXPECT_EQ(pressed, (std::vector<std::string>{"Tiny"}));
  play("pointer-touch 1 down 480 320\npointer-touch 1 up 480 320\n");  // 80 pixels: out of reach
  screen::setPixelRatio(1);
  play("pointer-touch 1 down 460 320\npointer-touch 1 up 460 320\n");  // reach 48: out of it too
  EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(FingersTest, ADialogsCardKeepsThePageBehindOutOfAFingersReach) {
  screen::setPixelRatio(3);
  auto& tiny = widget("Tiny", 400, 400, 40, 40).addComponent<Button>();
  tiny.onClickListeners.add("t", [this] { pressed.push_back("Tiny"); });
  auto& card = widget("Card", 640, 360, 1280, 720);
  card.addComponent<Image>();  // a card over the whole page, drawn over the control
  auto& ok = widget("OK", 160, 100, 40, 40, &card).addComponent<Button>();  // on the card, at screen (800, 460)
  ok.onClickListeners.add("ok", [this] { pressed.push_back("OK"); });
  play("pointer-touch 1 down 400 320\npointer-touch 1 up 400 320\n");  // right over the page's control
  play("pointer-touch 1 down 850 260\npointer-touch 1 up 850 260\n");  // beside the card's own one
  screen::setPixelRatio(1);
  EXPECT_EQ(pressed, (std::vector<std::string>{"OK"}));
}

TEST_F(FingersTest, ResetLetsGoOfWhatEveryFingerHolds) {
  play("pointer-touch 1 down 1180 600\npointer-touch 2 down 100 600\n");
  UiPointer::of(w).reset();
  EXPECT_FALSE(gas->pressed);
  EXPECT_FALSE(left->pressed);
  EXPECT_TRUE(UiPointer::of(w).fingers().empty());
  EXPECT_EQ(toldSinceLast(), (Told{"hold:Gas", "hold:Left", "release:Gas", "release:Left"}));
}

TEST(ScenarioPointer, ThePointIsScaledFromThe1280By720FrameToTheScreen) {
  struct Case {
    int width, height;
    const char* at;
    Vec2 screen;
  };
  const Case cases[] = {{1280, 720, "0 0", {0, 720}},
                        {1280, 720, "320 180", {320, 540}},
                        {1280, 720, "1280 720", {1280, 0}},
                        {2560, 1440, "320 180", {640, 1080}},
                        {640, 480, "640 360", {320, 240}}};
  for (const auto& c : cases) {
    World w;
    screen::setSize(c.width, c.height);
    ASSERT_EQ(run(w, std::string("pointer-at ") + c.at + "\n"), 0);
    EXPECT_EQ(UiPointer::of(w).position(), c.screen) << c.at << " on " << c.width << " x " << c.height;
    EXPECT_EQ(w.input().mousePosition(), c.screen);
  }
  screen::setSize(1280, 720);
}

}  // namespace
}  // namespace engine
