// Interface widgets: what presses run and in which order, when they run nothing, the state
// of toggles and input fields, fill fractions, layout rectangles and immediate-mode labels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Writes every call it receives into a shared journal.
class UiTestRecorder : public Component {
 public:
  // Borrowed from the fixture and used without a null check, so it must be set before a call
  // arrives; recorder() does that.
  std::vector<std::string>* journal = nullptr;
  void Ping() { journal->push_back("Ping:" + name()); }
  void Take(int n) { journal->push_back("Take:" + std::to_string(n)); }
  void Flag(bool b) { journal->push_back(std::string("Flag:") + (b ? "on" : "off")); }
  void Name(std::string s) { journal->push_back("Name:" + s); }
  // Writes its entry before hiding, so the journal shows the hiding in its place among the other
  // calls of the same click.
  void HideButton() {
    journal->push_back("Hide");
    if (button) button->gameObject().setActive(false);
  }
  Button* button = nullptr;
};

// Registers the five methods as operations of the type; `journal` and `button` stay plain members
// that the tests set directly.
KESTREL_REGISTER(UiTestRecorder) {
  r.op(MEMBER(Ping)).op(MEMBER(Take)).op(MEMBER(Flag)).op(MEMBER(Name)).op(MEMBER(HideButton));
}

namespace {

class UiTest : public ::testing::Test {
 protected:
  // The log is shared between tests, and log::contains() would otherwise find messages that an
  // earlier test left behind.
  void SetUp() override { log::clear(); }
  // Recorders made here all write to the same journal, which is what makes the order of calls
  // across different objects visible.
  UiTestRecorder& recorder(const std::string& name) {
    auto& r = w.createObject(name).addComponent<UiTestRecorder>();
    r.journal = &journal;
    return r;
  }
  World w;
  std::vector<std::string> journal;
};

TEST_F(UiTest, ClickRunsSceneBindingsInOrderThenCodeListeners) {
  auto& a = recorder("a");
  auto& b = recorder("b");
  auto& button = w.createObject("Play").addComponent<Button>();
  button.bind(a, &UiTestRecorder::Ping);
  // A fixed argument stored with the binding: Take receives 7 at each press.
  button.bind(b, &UiTestRecorder::Take, Value(7));
  // Added between two bindings on purpose. It still runs last, so the two kinds are kept in
  // separate lists and not in one order of adding.
  button.onClickListeners.add("code", [&] { journal.push_back("listener"); });
  button.bind(b, &UiTestRecorder::Ping);

  button.press();
  EXPECT_EQ(journal, (std::vector<std::string>{"Ping:a", "Take:7", "Ping:b", "listener"}));
  button.press();
  // Four entries per press: nothing is used up by being run.
  EXPECT_EQ(journal.size(), 8u);
}

TEST_F(UiTest, ButtonThatCannotBePressedRunsNothing) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*prepare)(Button&, GameObject& parent);
  };
  const Case cases[] = {
      {"not interactable", [](Button& b, GameObject&) { b.setInteractable(false); }},
      {"own object hidden", [](Button& b, GameObject&) { b.gameObject().setActive(false); }},
      {"parent hidden", [](Button&, GameObject& p) { p.setActive(false); }},
      {"component disabled", [](Button& b, GameObject&) { b.setEnabled(false); }},
  };
  // Each case builds its own recorder, panel and button in the same world; repeated names do no
  // harm because the objects are held by reference and not looked up.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    journal.clear();
    auto& a = recorder("a");
    auto& parent = w.createObject("Panel");
    auto& button = w.createObject("Btn", &parent).addComponent<Button>();
    button.bind(a, &UiTestRecorder::Ping);
    button.onClickListeners.add("code", [&] { journal.push_back("listener"); });
    // Shows that the button worked before the change, so the refusal afterwards can come from
    // nothing but this case's step.
    ASSERT_TRUE(button.canPress());
    c.prepare(button, parent);
    EXPECT_FALSE(button.canPress());
    // press() checks for itself whether it may run, so a caller need not ask canPress() first.
    button.press();
    EXPECT_TRUE(journal.empty());
  }
}

TEST_F(UiTest, InteractableIsTheButtonsPrimaryFieldAndSettableByName) {
  auto& button = w.createObject("Btn").addComponent<Button>();
  const TypeInfo* t = button.typeInfo();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->primary(), "interactable");
  // Setting the field through its type information changes the same state as setInteractable(), as
  // the two questions below confirm.
  ASSERT_TRUE(t->findField("interactable")->set(button, Value(false)));
  EXPECT_FALSE(button.interactable());
  EXPECT_FALSE(button.canPress());
}

TEST_F(UiTest, HidingTheButtonFromItsOwnClickStillRunsTheRestOfThatClick) {
  auto& a = recorder("a");
  auto& button = w.createObject("Btn").addComponent<Button>();
  // Gives the recorder its way back to the button, so that the first binding hides the very object
  // whose click is being run.
  a.button = &button;
  button.bind(a, &UiTestRecorder::HideButton);
  button.bind(a, &UiTestRecorder::Ping);
  button.press();
  // Whether the button can be pressed is settled before the bindings run and is not asked again
  // between them.
  EXPECT_EQ(journal, (std::vector<std::string>{"Hide", "Ping:a"}));
  button.press();  // now hidden
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(UiTest, BindingToADestroyedComponentWritesAnErrorAndTheOthersStillRun) {
  auto& gone = recorder("gone");
  auto& a = recorder("a");
  auto& button = w.createObject("Btn").addComponent<Button>();
  button.bind(gone, &UiTestRecorder::Ping);
  button.bind(a, &UiTestRecorder::Ping);
  w.destroy(&gone.gameObject());
  // Destruction is carried out while the world steps. Without this step the binding's target would
  // still exist at the press.
  w.step(1.0 / 60);
  button.press();
  EXPECT_EQ(journal, (std::vector<std::string>{"Ping:a"}));
  EXPECT_TRUE(log::contains("no longer exists"));
}

TEST_F(UiTest, ToggleChangeFiresOnceAndPassesTheNewState) {
  auto& a = recorder("a");
  auto& toggle = w.createObject("Sound").addComponent<Toggle>();
  // passing() forwards the value of the change itself, unlike the fixed 7 in the click test.
  toggle.onValueChanged.push_back(BoundCall::passing(a, &UiTestRecorder::Flag));
  int listened = 0;
  toggle.onValueChangedListeners.add("code", [&](bool) { ++listened; });

  toggle.setIsOn(true);
  toggle.setIsOn(true);  // no change: nothing runs
  EXPECT_EQ(journal, (std::vector<std::string>{"Flag:on"}));
  EXPECT_EQ(listened, 1);
  // A press flips the toggle, from on to off here, and notifies like setIsOn(), which makes the
  // second call of the listener.
  toggle.press();
  EXPECT_FALSE(toggle.isOn());
  EXPECT_EQ(journal.back(), "Flag:off");
  // The state changes but the count stays at 2: neither the binding nor the listener hears of it.
  toggle.setIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle.isOn());
  EXPECT_EQ(listened, 2);

  toggle.setInteractable(false);
  // The toggle was on, so a press that got through would have turned it off.
  toggle.press();
  EXPECT_TRUE(toggle.isOn());
}

TEST_F(UiTest, InputFieldKeepsAnyUtf8AndCutsAtTheLimitByCodePoint) {
  auto& field = w.createObject("NameField").addComponent<InputField>();
  // Eight code points in 16 bytes, with characters of one, two, three and four bytes, so a cut
  // counted in bytes would give other results than those in the table.
  const std::string name = "\xC3\x85sa \xF0\x9F\x9A\x97 \xE5\xA4\xAA\xE9\x83\x8E";  // "Åsa 🚗 太郎"
  field.setText(name);
  EXPECT_EQ(field.text(), name);
  field.setText("");
  EXPECT_EQ(field.text(), "");
  // The literal is split because a hex escape runs on as long as hex digits follow, and "bad"
  // consists of them.
  field.setText(
      "\xFF\xFE"
      "bad \x80");  // not valid UTF-8: still kept as given
  EXPECT_EQ(field.text(),
            "\xFF\xFE"
            "bad \x80");

  struct Case {
    int limit;
    std::string expect;
  };
  // A limit of 4 ends after the space and 5 takes in the car with its four bytes. 9 is more than
  // the text has, and 0 means no limit.
  const Case cases[] = {
      {1, "\xC3\x85"}, {4, "\xC3\x85sa "}, {5, "\xC3\x85sa \xF0\x9F\x9A\x97"}, {9, name}, {0, name},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    // The limit of the previous case must go first, or it would cut the full name as it is set.
    field.setCharacterLimit(0);
    field.setText(name);
    // Both orders are tried: a new limit cuts the text already there, and below a text set later
    // is cut to the limit already there.
    field.setCharacterLimit(c.limit);
    EXPECT_EQ(field.text(), c.expect);
    field.setText(name);
    EXPECT_EQ(field.text(), c.expect);
  }
  // The last case left the limit at 0, so reading 0 afterwards shows that the refused value
  // changed nothing.
  field.setCharacterLimit(-3);
  EXPECT_TRUE(log::contains("character limit -3 ignored"));
  EXPECT_EQ(field.characterLimit(), 0);
}

TEST_F(UiTest, InputFieldEndEditHandsOverTheText) {
  auto& a = recorder("a");
  auto& field = w.createObject("NameField").addComponent<InputField>();
  field.onEndEdit.push_back(BoundCall::passing(a, &UiTestRecorder::Name));
  // Set by name through the type information, which stores the text without running onEndEdit.
  ASSERT_TRUE(field.typeInfo()->findField("text")->set(field, Value("Ann")));
  EXPECT_TRUE(journal.empty());  // typing is not finishing
  field.endEdit();
  EXPECT_EQ(journal, (std::vector<std::string>{"Name:Ann"}));
}

TEST_F(UiTest, ImageFillIsClampedAndNotANumberIsRefused) {
  auto& img = w.createObject("Bar").addComponent<Image>();
  const FieldInfo* fill = img.typeInfo()->findField(img.typeInfo()->primary());
  ASSERT_NE(fill, nullptr);
  struct Case {
    double in, out;
  };
  // The order matters: 0.3 comes last because the check after the loop expects that value to
  // survive. A number out of range still counts as set and is stored as the nearer bound.
  for (auto c : {Case{0.72, 0.72}, Case{1.5, 1.0}, Case{-0.2, 0.0}, Case{0.3, 0.3}}) {
    ASSERT_TRUE(fill->set(img, Value(c.in)));
    EXPECT_NEAR(fill->get(img).as<double>(), c.out, 1e-6);
  }
  // NaN compares false with both 0 and 1, so there is no bound to move it to; the old fill stays
  // and the log says so.
  img.setFillAmount(std::numeric_limits<float>::quiet_NaN());
  EXPECT_NEAR(img.fillAmount(), 0.3f, 1e-6);
  EXPECT_TRUE(log::contains("not a number"));
}

TEST_F(UiTest, TextLabelComparesByItsText) {
  auto& t = w.createObject("timer").addComponent<Text>();
  const TypeInfo* info = t.typeInfo();
  // The type's primary field is the text itself, and the line break in it is kept as given.
  ASSERT_TRUE(info->findField(info->primary())->set(t, Value("Time Left\n00 : 30")));
  EXPECT_EQ(t.text, "Time Left\n00 : 30");
}

TEST_F(UiTest, LayoutRectanglesFollowAnchorsPivotAndParents) {
  struct Case {
    const char* what;
    Vec2 amin, amax, pivot, pos, size;
    Rect expect;
  };
  // Size is the anchors' span of the parent plus `size`; the pivot is the point of the rectangle
  // placed at the anchor plus `pos`. For the top-left corner the anchor is 0, 720, the offset
  // gives 5, 715, and a pivot at the rectangle's top puts its lower edge at 715 - 40 = 675.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 1260, 700}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {200, 40}, {5, 675, 200, 40}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 640, 1280, 80}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto& r = w.createObject(c.what).addComponent<UiRect>();
    r.anchorMin = c.amin;
    r.anchorMax = c.amax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.pos;
    r.sizeDelta = c.size;
    EXPECT_EQ(r.screenRect(), c.expect);
  }
  // A child laid out inside the top bar: its right half.
  auto& bar = w.createObject("bar").addComponent<UiRect>();
  bar.anchorMin = {0, 1};
  bar.anchorMax = {1, 1};
  bar.pivot = {0.5f, 1};
  bar.sizeDelta = {0, 80};
  auto& half = w.createObject("half", &bar.gameObject()).addComponent<UiRect>();
  // Anchors count within the parent, which is 0, 640, 1280 x 80: half to full width gives 640 to
  // 1280, and full height gives 640 to 720.
  half.anchorMin = {0.5f, 0};
  half.anchorMax = {1, 1};
  half.sizeDelta = {0, 0};
  EXPECT_EQ(half.screenRect(), (Rect{640, 640, 640, 80}));
}

// Draws one label per frame while `draw` is set; in update notes what the screen showed.
class UiTestOverlay : public Component {
 public:
  bool draw = true;
  std::size_t shownAtUpdate = 0, drawnAtUpdate = 0;
  // Runs before onGui() in the same frame, so it sees the list of new labels while that is still
  // empty.
  void update() override {
    shownAtUpdate = gui::shownLabels().size();
    drawnAtUpdate = gui::labels().size();
  }
  void onGui() override {
    if (draw)
      gui::label(Rect{0, 0, 1280, 28}, "20.0 ms (50 fps)", gui::Style{43, Color(0, 0, 0.5f, 1), TextAnchor::UpperLeft});
  }
};

TEST_F(UiTest, ImmediateLabelsAreCollectedPerFrame) {
  auto& overlay = w.createObject("fps").addComponent<UiTestOverlay>();
  w.step(1.0 / 60);
  ASSERT_EQ(gui::labels().size(), 1u);
  // Refers into the frame's own list, so it is read before the next step clears it.
  const gui::Label& l = gui::labels()[0];
  EXPECT_EQ(l.text, "20.0 ms (50 fps)");
  EXPECT_EQ(l.rect, (Rect{0, 0, 1280, 28}));
  EXPECT_EQ(l.style.fontSize, 43);
  EXPECT_EQ(l.style.color, Color(0, 0, 0.5f, 1));

  w.step(1.0 / 60);
  EXPECT_EQ(gui::labels().size(), 1u);   // drawn again, not piled up
  EXPECT_EQ(overlay.drawnAtUpdate, 0u);  // cleared when the frame began
  EXPECT_EQ(overlay.shownAtUpdate, 1u);  // the previous frame is what the screen shows

  overlay.draw = false;
  w.step(1.0 / 60);
  EXPECT_TRUE(gui::labels().empty());
  // The finished frame has already become the shown one when step() returns, so both lists are
  // empty after a single frame without labels.
  EXPECT_TRUE(gui::shownLabels().empty());
}

}  // namespace
}  // namespace engine
