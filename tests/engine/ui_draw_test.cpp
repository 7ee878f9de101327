// What the interface draws, headless: the typeface's metrics (widths add up, lines break at
// spaces to the width, a text shrinks to its box down to its minimum size), the canvas scale
// that fits the 1280 x 720 page into any window, and the faces a control shows for its states
// (under the pointer, held, disabled with a readable caption, refusing a click), and an icon
// the skin is handed drawn shape by shape into its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiIcon.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSkin.h"

using namespace engine;

namespace {

// Widths are compared as sums and ratios, not as pixel counts, so the test holds for whatever
// typeface uiFont() loads.
TEST(FontFaceTest, WidthsAddUpAndScaleWithTheSize) {
  const FontFace& f = uiFont();
  ASSERT_TRUE(f.loaded());
  EXPECT_GT(f.width("W", 20), f.width("i", 20));
  // Letters are added up with no kerning between W and i; the tolerance takes up float rounding.
  EXPECT_NEAR(f.width("WiW", 20), 2 * f.width("W", 20) + f.width("i", 20), 1e-3);
  EXPECT_NEAR(f.width("KESTREL", 40), 2 * f.width("KESTREL", 20), 1e-3);
  EXPECT_NEAR(f.lineHeight(40), 2 * f.lineHeight(20), 1e-3);
  EXPECT_GT(uiFont(FontStyle::Bold).width("KESTREL", 20), f.width("KESTREL", 20)) << "bold is wider";
  EXPECT_EQ(f.width("", 20), 0);
  // A code point the atlas lacks measures as "?".
  EXPECT_NEAR(f.width("\xF0\x9F\x9A\x97", 20), f.width("?", 20), 1e-3);
  EXPECT_GT(f.width("\xC3\xAB", 20), 0) << "Latin-1 is in the atlas";
}

TEST(FontFaceTest, LinesBreakAtSpacesToTheWidthAndAtLineBreaks) {
  const FontFace& f = uiFont();
  // The width of the whole phrase, both words and the space. One pixel more and one pixel less put
  // the box on either side of the point where the line must break.
  const float oneWord = f.width("RIDE SETUP", 20);
  EXPECT_EQ(f.lines("RIDE SETUP", oneWord + 1, 20), (std::vector<std::string>{"RIDE SETUP"}));
  // The space at which the line breaks belongs to neither line, so the pieces come back without
  // it.
  EXPECT_EQ(f.lines("RIDE SETUP", oneWord - 1, 20), (std::vector<std::string>{"RIDE", "SETUP"}));
  EXPECT_EQ(f.lines("Time Left\n00 : 30", 1000, 20), (std::vector<std::string>{"Time Left", "00 : 30"}));
  EXPECT_EQ(f.lines("UNBREAKABLE", 5, 20), (std::vector<std::string>{"UNBREAKABLE"})) << "a word stays whole";
  EXPECT_EQ(f.lines("A B", 1, 20, false), (std::vector<std::string>{"A B"})) << "without wrapping";
  // The box measured is as wide as its widest line, here "Time Left", and as high as the lines
  // stacked: two of them at size 20.
  const auto e = f.measure("Time Left\n00 : 30", 1000, 20);
  EXPECT_NEAR(e.height, 2 * f.lineHeight(20), 1e-3);
  EXPECT_NEAR(e.width, f.width("Time Left", 20), 1e-3);
}

TEST(FontFaceTest, ATextShrinksToItsBoxDownToItsMinimum) {
  const FontFace& f = uiFont();
  const std::string t = "2147483647";
  // As wide as the text at size 20 plus a quarter pixel, and high enough for size 40, so width
  // alone decides. Widths grow in proportion to the size: at 21 the ten digits would be 5% wider,
  // far more than the quarter pixel to spare.
  const Rect box{0, 0, f.width(t, 20) + 0.25f, f.lineHeight(40)};
  EXPECT_FALSE(f.fits(t, box, 24));
  EXPECT_FLOAT_EQ(f.fitSize(t, box, 24, 12), 20) << "the largest whole size that fits";
  // 22 is still too wide for this box. The minimum wins over fitting, so the text would stick out
  // rather than become smaller.
  EXPECT_FLOAT_EQ(f.fitSize(t, box, 24, 22), 22) << "never below the minimum";
  EXPECT_FLOAT_EQ(f.fitSize(t, box, 24, 0), 24) << "no minimum: the size stays";
  EXPECT_FLOAT_EQ(f.fitSize("1", box, 24, 12), 24) << "what fits keeps its size";
}

TEST(CanvasScaleTest, ThePageFitsEveryWindowAndKeepsToItsAnchors) {
  struct Case {
    float w, h, scale;
  };
  // The scale is the smaller of width / 1280 and height / 720. For 800 x 600 that is min(0.625,
  // 0.833) = 0.625; for 2560 x 720 it is min(2, 1) = 1, which leaves the extra width empty.
  for (const Case c :
       {Case{1280, 720, 1}, Case{800, 600, 0.625f}, Case{1920, 1080, 1.5f}, Case{2560, 720, 1}, Case{1024, 768, 0.8f}})
    EXPECT_FLOAT_EQ(canvasScale(c.w, c.h), c.scale) << c.w << " x " << c.h;
  EXPECT_FLOAT_EQ(canvasScale(0, 720), 1) << "no window: no scale";

  World w;
  auto& o = w.createObject("Centre");
  auto& r = o.addComponent<UiRect>();
  r.sizeDelta = {1280, 720};
  o.addComponent<Image>();
  // screenRect() takes no window size and reads this shared one, so it must agree with the 800 x
  // 600 passed to layOutUi() for the two results to match.
  screen::setSize(800, 600);
  const UiLayout l = layOutUi(w, 800, 600);
  // The whole reference page fits, centred, 0.625 times as large.
  EXPECT_EQ(l.find(o)->rect, (Rect{0, 75, 800, 450}));
  // In window pixels: 1280 * 0.625 = 800 wide, 720 * 0.625 = 450 high, and (600 - 450) / 2 = 75
  // left below.
  EXPECT_EQ(r.screenRect(), (Rect{0, 75, 800, 450}));
  // The same rectangle in page units. The window is 600 / 0.625 = 960 units high, so the 720 high
  // page starts at (960 - 720) / 2 = 120.
  EXPECT_EQ(r.referenceRect(), (Rect{0, 120, 1280, 720}));
  // The screen size outlives this test's world, so it is put back for tests that count on 1280 x
  // 720.
  screen::setSize(1280, 720);
}

// A centred button of 200 x 60, covering 540 to 740 across and 330 to 390 up, with a caption of
// the same size as its child. Each state has its own fill colour, so the colour drawn tells which
// state was chosen.
class DrawTest : public ::testing::Test {
 protected:
  DrawTest() {
    screen::setSize(1280, 720);
    Look b;
    b.kind = Look::Kind::Button;
    b.fill = Color(0.2f, 0.2f, 0.2f, 1);
    b.hover = Color(0.3f, 0.3f, 0.3f, 1);
    b.pressed = Color(0.1f, 0.1f, 0.1f, 1);
    b.disabled = Color(0.25f, 0.25f, 0.3f, 1);
    // The image below names this entry as its sprite. The skin is shared by the whole process,
    // hence the blank Look the destructor puts in its place.
    uiSkin().set("test_button", b);
    auto& o = w.createObject("Play");
    auto& r = o.addComponent<UiRect>();
    r.anchoredPosition = {0, 0};
    r.sizeDelta = {200, 60};
    o.addComponent<Image>().sprite = "test_button";
    button = &o.addComponent<Button>();
    auto& l = w.createObject("PlayLabel", &o);
    l.addComponent<UiRect>().sizeDelta = {200, 60};
    label = &l.addComponent<Text>();
    label->text = "PLAY";
    label->color = Color(1, 1, 1, 1);
  }
  ~DrawTest() override { uiSkin().set("test_button", Look{}); }

  // The face of the button and the colour its caption is drawn in.
  std::pair<Color, Color> drawn(const UiPointerView& p) {
    // Layout and draw list are built anew on each call, so a change made to the button or label
    // between two calls shows in the next one.
    const UiLayout l = layOutUi(w, 1280, 720);
    const UiDrawList list = buildUiDrawList(w, l, p);
    // Fully transparent black stands for "not found": it differs from the colours the tests
    // expect, so a missing face or caption fails the comparison.
    Color faceColour(0, 0, 0, 0), ink(0, 0, 0, 0);
    for (const auto& d : list.items) {
      // A box without a border is the filled face; one with a border is an outline and is noted
      // separately below.
      if (d.kind == UiDraw::Kind::Box && d.owner.get() == &button->gameObject() && d.border == 0) {
        faceColour = d.color;
        faceAt = d.rect;
      }
      if (d.kind == UiDraw::Kind::Text && d.text == "PLAY") ink = d.color;
      // This sets the flag but does not clear it, so a test must reset `edged` before the call
      // whose outline it wants to know about.
      if (d.kind == UiDraw::Kind::Box && d.border > 0) edged = true;
    }
    return {faceColour, ink};
  }

  World w;
  Button* button = nullptr;
  Text* label = nullptr;
  // Where the last drawn() found the face; the next call overwrites it.
  Rect faceAt;
  bool edged = false;
};

TEST_F(DrawTest, AControlShowsWhetherItIsUnderThePointerHeldDisabledOrRefusing) {
  UiPointerView away;
  EXPECT_EQ(drawn(away).first, Color(0.2f, 0.2f, 0.2f, 1));
  // Copied now, because the later calls replace faceAt and the shifts are measured against this
  // resting place.
  const Rect rest = faceAt;

  UiPointerView over;
  over.present = true;
  // The middle of the 1280 x 720 page, which lies inside the button.
  over.at = {640, 360};
  EXPECT_EQ(drawn(over).first, Color(0.3f, 0.3f, 0.3f, 1));

  UiPointerView held = over;
  held.pressed = &button->gameObject();
  EXPECT_EQ(drawn(held).first, Color(0.1f, 0.1f, 0.1f, 1));
  // y grows upward, so a smaller y is further down the screen.
  EXPECT_LT(faceAt.y, rest.y) << "a held control sinks";
  UiPointerView heldAway = held;
  heldAway.at = {10, 10};  // the pointer left it: a release there clicks nothing, so it shows as at rest
  EXPECT_EQ(drawn(heldAway).first, Color(0.2f, 0.2f, 0.2f, 1));

  button->setInteractable(false);
  // The pointer is still over the button, so the disabled colour has to win over the hover colour.
  // The caption likewise takes the skin's colour in place of the white set on the label.
  const auto [face, ink] = drawn(over);
  EXPECT_EQ(face, Color(0.25f, 0.25f, 0.3f, 1)) << "no hover on a disabled control";
  EXPECT_EQ(ink, uiSkin().disabledText) << "its caption stays readable";

  UiPointerView refused;
  refused.refused = &button->gameObject();
  refused.refusedAgo = 0.1;
  edged = false;
  drawn(refused);
  EXPECT_TRUE(edged) << "a refused click shows on the control";
  EXPECT_NE(faceAt.x, rest.x) << "and shakes it";
  // Just past the time a refusal is shown, with the same object still named as refused: the age
  // alone ends the effect, and the face returns to exactly its resting rectangle.
  refused.refusedAgo = kRefusalSeconds + 0.1;
  edged = false;
  drawn(refused);
  EXPECT_FALSE(edged) << "for a moment only";
  EXPECT_EQ(faceAt, rest);
}

TEST_F(DrawTest, TextIsDrawnAtItsSizeTimesTheScaleSmallerWhereItsMinimumLetsItFit) {
  label->fontSize = 30;
  // Draws the scene as a window of the given size would show it and returns the size of the first
  // text found. The result is 0 when no text is drawn, which the equality checks and the lower
  // bound of 10 both reject.
  auto sizeOf = [&](float width, float height) {
    screen::setSize(static_cast<int>(width), static_cast<int>(height));
    const UiDrawList list = buildUiDrawList(w, layOutUi(w, width, height));
    screen::setSize(1280, 720);
    for (const auto& d : list.items)
      if (d.kind == UiDraw::Kind::Text) return d.size;
    return 0.0f;
  };
  EXPECT_FLOAT_EQ(sizeOf(1280, 720), 30);
  EXPECT_FLOAT_EQ(sizeOf(800, 600), 30 * 0.625f);
  label->text = "A CAPTION FAR TOO LONG FOR ITS BUTTON";
  label->minFontSize = 10;
  // At this window size the scale is 1, so the drawn size can be compared directly with the font
  // sizes and with the 200 x 60 label box.
  const float shrunk = sizeOf(1280, 720);
  EXPECT_LT(shrunk, 30);
  EXPECT_GE(shrunk, 10);
  EXPECT_TRUE(uiFont().fits(label->text, Rect{0, 0, 200, 60}, shrunk));
}

TEST_F(DrawTest, ADecorationLetsThePointerThroughToTheControlUnderIt) {
  auto& o = w.createObject("Glow");
  auto& r = o.addComponent<UiRect>();
  // Larger than the button and created after it, so it covers the button completely and is the
  // first thing the pointer meets.
  r.sizeDelta = {300, 100};
  auto& img = o.addComponent<Image>();
  const UiLayout caught = layOutUi(w, 1280, 720);
  EXPECT_EQ(caught.hit(640, 360), &o);
  img.raycastTarget = false;
  // A layout keeps what was true when it was made, so the changed flag needs a new one.
  const UiLayout through = layOutUi(w, 1280, 720);
  EXPECT_EQ(through.hit(640, 360), &button->gameObject());
}

// One shape of each kind, in both inks: the unit square lands on the square centred in the
// picture (here 50 pixels at the middle of a 200 x 100 picture drawn at half its height).
UiIcon oneOfEachShape() {
  UiIcon icon;
  // Corners, then corner radius and border width, in parts of the unit square. At 50 pixels a
  // side, starting at 615, 335, this becomes 627.5 to 652.5 across and 360 to 385 up, with radius
  // 5 and border 2.5.
  icon.box({0.25f, 0.5f}, {0.75f, 1}, UiShape::Ink::Main, 0.1f, 0.05f);
  icon.triangle({0, 0}, {1, 0}, {0.5f, 1}, UiShape::Ink::Detail);
  icon.stroke({0, 0.5f}, {1, 0.5f}, 0.2f, UiShape::Ink::Main);
  // An inner radius of 0 makes the ring a filled sector; angles 0 to pi cover its upper half.
  icon.arc({0.5f, 0.5f}, 0, 0.5f, 0, kPi, UiShape::Ink::Detail);
  return icon;
}

class IconDrawTest : public ::testing::Test {
 protected:
  IconDrawTest() {
    screen::setSize(1280, 720);
    look.kind = Look::Kind::Icon;
    look.icon = oneOfEachShape();
    // Half of the picture's height of 100, hence a square of 50 pixels.
    look.iconSize = 0.5f;
    look.iconColor = Color(1, 0.5f, 0, 1);
    look.iconDetail = Color(0, 0, 1, 0.5f);
    auto& o = w.createObject("Marker");
    o.addComponent<UiRect>().sizeDelta = {200, 100};  // at the middle: 540, 310 to 740, 410
    image = &o.addComponent<Image>();
    image->sprite = "test_icon";
    image->color = Color(1, 1, 1, 0.8f);
  }
  ~IconDrawTest() override { uiSkin().set("test_icon", Look{}); }

  std::vector<UiDraw> drawn() {
    // The look is handed to the skin again before each drawing, so a test may edit `look` and call
    // drawn() to see the effect.
    uiSkin().set("test_icon", look);
    return buildUiDrawList(w, layOutUi(w, 1280, 720)).items;
  }

  World w;
  Look look;
  Image* image = nullptr;
};

TEST_F(IconDrawTest, EachShapeIsFittedIntoThePictureInItsInk) {
  const std::vector<UiDraw> items = drawn();
  const Color main(1, 0.5f, 0, 0.8f), detail(0, 0, 1, 0.4f);  // the picture's alpha applies to both
  // The index checks below rest on this order: 0 is the box, 1 the triangle, 2 and 3 the stroke,
  // and 4 to 27 the half disc.
  ASSERT_EQ(items.size(), 1u + 1 + 2 + 24) << "a box, a triangle, a stroke's two and a half disc's 24";
  EXPECT_EQ(items[0].kind, UiDraw::Kind::Box);
  EXPECT_EQ(items[0].rect, (Rect{627.5f, 360, 25, 25}));
  EXPECT_FLOAT_EQ(items[0].radius, 5);
  EXPECT_FLOAT_EQ(items[0].border, 2.5f);
  EXPECT_EQ(items[0].color, main);
  EXPECT_EQ(items[1].kind, UiDraw::Kind::Triangle);
  EXPECT_EQ(items[1].a, Vec2(615, 335));
  EXPECT_EQ(items[1].b, Vec2(665, 335));
  EXPECT_EQ(items[1].c, Vec2(640, 385));
  EXPECT_EQ(items[1].color, detail);
  for (const UiDraw* d : {&items[2], &items[3]}) {  // the stroke: 10 pixels across the square
    EXPECT_EQ(d->color, main);
    for (Vec2 p : {d->a, d->b, d->c}) {
      // The stroke's ends are at the square's left and right edges, and its width of 0.2 * 50 = 10
      // puts the corners 5 above and below the middle line.
      EXPECT_TRUE(p.x == 615 || p.x == 665) << p.x;
      EXPECT_NEAR(std::abs(p.y - 360), 5, 1e-4);
    }
  }
  for (std::size_t i = 4; i < items.size(); ++i) {  // the upper half of the disc round the middle
    EXPECT_EQ(items[i].color, detail);
    for (Vec2 p : {items[i].a, items[i].b, items[i].c}) {
      EXPECT_LE(glm::length(p - Vec2(640, 360)), 25 + 1e-3);
      EXPECT_GE(p.y, 360 - 1e-3);
    }
  }
}

TEST_F(IconDrawTest, AnIconOnItsOwnTurnsWithItsObjectAndADisabledButtonGreysItsMainInk) {
  image->transform().setLocalEulerAngles(Vec3(0, 0, 90));
  std::vector<UiDraw> items = drawn();
  ASSERT_GE(items.size(), 3u);
  EXPECT_EQ(items[0].kind, UiDraw::Kind::Triangle) << "a turned box is two triangles";
  // Index 2 now, since the turned box takes up two entries. The corner 615, 335 lies (-25, -25)
  // from the middle; a quarter turn makes that (25, -25), which is 665, 335.
  EXPECT_NEAR(items[2].a.x, 665, 1e-3) << "the lower left corner turned a quarter about the middle";
  EXPECT_NEAR(items[2].a.y, 335, 1e-3);

  image->transform().setLocalEulerAngles(Vec3(0, 0, 0));
  look.kind = Look::Kind::Button;
  look.disabled = Color(0.3f, 0.3f, 0.3f, 1);
  auto& button = image->gameObject().addComponent<Button>();
  button.setInteractable(false);
  items = drawn();
  // Counts by colour rather than by index, so a face drawn by the button look does not shift the
  // result. `items` is captured by reference and must be filled first.
  auto drawnIn = [&](Color c) {
    return std::count_if(items.begin(), items.end(), [&](const UiDraw& d) { return d.color == c; });
  };
  const Color grey = uiSkin().disabledText;
  // One box and two triangles for the stroke. The skin's grey replaces the icon colour, while the
  // picture's alpha of 0.8 still multiplies it.
  EXPECT_EQ(drawnIn(Color(grey.r, grey.g, grey.b, grey.a * 0.8f)), 3) << "the box and the stroke";
  EXPECT_EQ(drawnIn(Color(0, 0, 1, 0.4f)), 25) << "the markings keep their ink";
}

TEST(UiIconTest, APlacedIconIsFittedIntoTheSquareCentredInItsRectangle) {
  const UiIcon inner = oneOfEachShape();
  UiIcon outer;
  outer.place(inner, {0.2f, 0.1f}, {0.8f, 0.3f});  // 0.6 wide, 0.2 high: a square of 0.2 from 0.4, 0.1
  ASSERT_EQ(outer.shapes.size(), inner.shapes.size());
  const UiShape& box = outer.shapes[0];
  // Each coordinate is the square's corner plus 0.2 times the inner one: 0.4 + 0.25 * 0.2 = 0.45
  // across and 0.1 + 0.5 * 0.2 = 0.2 up. Radii and widths are lengths and are just multiplied: 0.1
  // becomes 0.02.
  EXPECT_NEAR(box.a.x, 0.45f, 1e-6);
  EXPECT_NEAR(box.a.y, 0.2f, 1e-6);
  EXPECT_NEAR(box.b.x, 0.55f, 1e-6);
  EXPECT_NEAR(box.b.y, 0.3f, 1e-6);
  EXPECT_NEAR(box.radius, 0.02f, 1e-6);
  EXPECT_NEAR(box.width, 0.01f, 1e-6);
  EXPECT_NEAR(outer.shapes[2].width, 0.04f, 1e-6) << "a stroke's width";
  const UiShape& arc = outer.shapes[3];
  EXPECT_NEAR(arc.a.x, 0.5f, 1e-6);
  EXPECT_NEAR(arc.a.y, 0.2f, 1e-6);
  EXPECT_NEAR(arc.outer, 0.1f, 1e-6);
  EXPECT_EQ(arc.from, 0);
  EXPECT_EQ(arc.to, kPi) << "angles stay";
  EXPECT_EQ(arc.ink, UiShape::Ink::Detail) << "inks stay";
}

}  // namespace
