// The interface of every page of every scene of the build, as a player would see it at
// 1280 x 720 and at 800 x 600: every shown control lies inside the window, can be pressed at
// its middle, keeps clear of every other control and of every picture or text that is not its
// own; every text fits its box, stays on screen, does not run into another text, and reads at
// a contrast of at least 4.5 : 1 over what lies behind it (over a bright and a dark scene
// alike, for text over the 3D view). Built headless from the same layout, draw list and font
// metrics the window uses. A small fixture shows each check catching its fault.
//
// The pages: each scene as it opens; the same with the dialogs it opens with (the name entry,
// the objective panel) put away; and then, one at a time, every part of it that shows later: a
// hidden object with something to draw is shown (with its hidden parents, a full-screen page
// replacing the pages beside it, as the game's controls do), a panel waiting off screen is
// brought on screen, a notice label held disabled is enabled. Objects under one named
// "Offstage" are held hidden by the scenes and never shown, so they are left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSkin.h"

using namespace engine;

namespace {

constexpr float kMinGap = 8;          // reference units between two controls
constexpr double kMinContrast = 4.5;  // text over its background
constexpr float kOpaque = 0.8f;       // a face at least this opaque hides what lies under it

double luminance(Color c) {
  auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double contrast(Color a, Color b) {
  double la = luminance(a), lb = luminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

Color over(Color top, Color under) {
  const float a = top.a;
  return Color(top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1);
}

bool intersects(const Rect& a, const Rect& b, float margin = 0) {
  return a.x < b.x + b.width + margin && b.x < a.x + a.width + margin && a.y < b.y + b.height + margin &&
         b.y < a.y + a.height + margin;
}

bool contains(const Rect& outer, const Rect& inner, float slack = 0.5f) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}

bool isAncestor(const GameObject* a, const GameObject* b) {  // a is b or holds it
  for (const GameObject* o = b; o; o = o->parent())
    if (o == a) return true;
  return false;
}

bool related(const GameObject* a, const GameObject* b) { return isAncestor(a, b) || isAncestor(b, a); }

std::string pathOf(const GameObject* o) {
  std::string p;
  for (; o; o = o->parent()) p = o->name() + (p.empty() ? "" : "/" + p);
  return p;
}

std::string str(const Rect& r) {
  return cat("(", std::lround(r.x), ", ", std::lround(r.y), ", ", std::lround(r.width), " x ", std::lround(r.height),
             ")");
}

// Where the ink of a text item lies, as the window lays it out (client/Font).
Rect inkOf(const UiDraw& d) {
  const FontFace& f = uiFont(d.style);
  const auto lines = f.lines(d.text, d.rect.width, d.size, d.wrap);
  float width = 0;
  for (const auto& l : lines) width = std::max(width, f.width(l, d.size));
  const float height = f.lineHeight(d.size) * static_cast<float>(lines.size());
  const int row = static_cast<int>(d.anchor) / 3, column = static_cast<int>(d.anchor) % 3;
  const float top = row == 0   ? d.rect.y + d.rect.height
                    : row == 1 ? d.rect.y + (d.rect.height + height) / 2
                               : d.rect.y + height;
  const float x = column == 0   ? d.rect.x
                  : column == 1 ? d.rect.x + (d.rect.width - width) / 2
                                : d.rect.x + d.rect.width - width;
  return Rect{x, top - height, width, height};
}

// Controls too small for a fingertip on a touch screen of width x height pixels, ratio pixels
// to a CSS pixel: a fingertip (a disc UiPointer::kFingerReach CSS pixels across) centred on a
// control's middle must land on that control wherever it touches, round its whole rim.
std::vector<std::string> inspectTouch(World& world, float width, float height, float ratio) {
  screen::setSize(static_cast<int>(width), static_cast<int>(height));
  screen::setPixelRatio(ratio);
  const UiLayout layout = layOutUi(world, width, height);
  const float rim = UiPointer::kFingerReach * ratio / 2 - 1;
  std::vector<std::string> out;
  for (const UiLayout::Widget& w : layout.widgets) {
    const GameObject* o = w.object.get();
    if (!o || !w.control || !w.takesPointer) continue;
    const Rect& r = w.rect;
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    if (!related(UiPointer::fingerHit(layout, Vec2(cx, cy)), o)) continue;  // out of sight: the checks above
    for (int k = 0; k < 8; ++k) {
      const float x = cx + rim * std::cos(static_cast<float>(k) * kPi / 4);
      const float y = cy + rim * std::sin(static_cast<float>(k) * kPi / 4);
      if (x < 0 || x > width || y < 0 || y > height) continue;  // the screen's edge stops a finger
      const GameObject* got = UiPointer::fingerHit(layout, Vec2(x, y));
      if (got && related(got, o)) continue;
      out.push_back(cat("control ", pathOf(o), " ", str(r), " is smaller than a fingertip: ", std::lround(rim),
                        " pixels from its middle at ", k * 45, " degrees a finger lands on ",
                        got ? pathOf(got) : "nothing"));
      break;
    }
  }
  screen::setPixelRatio(1);
  return out;
}

// Everything wrong with the interface on a width x height screen.
std::vector<std::string> inspect(World& world, float width, float height) {
  screen::setSize(static_cast<int>(width), static_cast<int>(height));
  const UiLayout layout = layOutUi(world, width, height);
  const UiDrawList list = buildUiDrawList(world, layout);
  const float s = layout.scale;
  std::vector<std::string> out;

  const std::size_t n = layout.widgets.size();
  std::vector<const GameObject*> obj(n);
  for (std::size_t i = 0; i < n; ++i) obj[i] = layout.widgets[i].object.get();
  auto indexOf = [&](const GameObject* o) -> int {
    for (std::size_t i = 0; i < n; ++i)
      if (obj[i] == o) return static_cast<int>(i);
    return -1;
  };
  // What each widget draws, whether it has a face (a filled picture over its rectangle) and
  // whether that face hides what lies under it.
  std::vector<bool> draws(n, false), hides(n, false), face(n, false);
  for (const UiDraw& d : list.items) {
    const int i = indexOf(d.owner.get());
    if (i < 0) continue;
    draws[static_cast<std::size_t>(i)] = true;
    if (d.kind == UiDraw::Kind::Box && d.border <= 0 &&
        contains(d.rect, layout.widgets[static_cast<std::size_t>(i)].rect, 1.5f)) {
      if (d.color.a >= 0.5f) face[static_cast<std::size_t>(i)] = true;
      if (d.color.a >= kOpaque) hides[static_cast<std::size_t>(i)] = true;
    }
  }
  // A widget is out of sight when a face drawn later, not its own parent's, covers it whole.
  std::vector<bool> hidden(n, false);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n && !hidden[i]; ++j)
      if (hides[j] && !isAncestor(obj[j], obj[i]) && contains(layout.widgets[j].rect, layout.widgets[i].rect))
        hidden[i] = true;
  // A panel waiting off screen (moved away by its offset) is not shown; anything else off
  // screen is a fault.
  auto waiting = [&](std::size_t i) {
    if (intersects(layout.widgets[i].rect, Rect{0, 0, width, height})) return false;
    for (const GameObject* o = obj[i]; o; o = o->parent())
      if (o->transform().localPosition() != Vec3(0, 0, 0)) return true;
    return false;
  };
  auto shown = [&](std::size_t i) {
    if (hidden[i] || waiting(i)) return false;
    for (std::size_t k = 0; k < n; ++k)  // it or something of it draws
      if (draws[k] && isAncestor(obj[i], obj[k])) return true;
    return false;
  };

  const Rect screenRect{0, 0, width, height};
  std::vector<std::size_t> controls;
  for (std::size_t i = 0; i < n; ++i)
    if (layout.widgets[i].control && shown(i)) controls.push_back(i);
  for (std::size_t c : controls) {
    const Rect& r = layout.widgets[c].rect;
    const std::string name = pathOf(obj[c]);
    if (!contains(screenRect, r)) out.push_back(cat("control ", name, " ", str(r), " is not inside the window"));
    const GameObject* top = layout.hit(r.x + r.width / 2, r.y + r.height / 2);
    if (!top || !related(top, obj[c]))
      out.push_back(
          cat("control ", name, " cannot be pressed at its middle: ", top ? pathOf(top) : "nothing", " takes it"));
    for (std::size_t d : controls)
      if (d > c && !related(obj[c], obj[d]) && intersects(r, layout.widgets[d].rect, kMinGap * s))
        out.push_back(cat("controls ", name, " ", str(r), " and ", pathOf(obj[d]), " ", str(layout.widgets[d].rect),
                          " are closer than ", kMinGap, " units"));
  }
  // Pictures and texts that are not a control's own keep off it, unless they are the
  // background it stands on or belong to a control that holds it (a locked level's overlay
  // over the level's number).
  auto controlHolding = [&](const GameObject* o) {
    for (; o; o = o->parent())
      if (const UiLayout::Widget* wgt = layout.find(*o); wgt && wgt->control) return o;
    return static_cast<const GameObject*>(nullptr);
  };
  for (const UiDraw& d : list.items) {
    const int wi = indexOf(d.owner.get());
    if (wi < 0 || d.kind == UiDraw::Kind::Triangle || !shown(static_cast<std::size_t>(wi))) continue;
    const std::size_t w = static_cast<std::size_t>(wi);
    if (layout.widgets[w].control) continue;
    const Rect area = d.kind == UiDraw::Kind::Text ? inkOf(d) : d.rect;
    const GameObject* own = controlHolding(obj[w]);
    for (std::size_t c : controls) {
      if (related(obj[c], obj[w]) || (own && isAncestor(own, obj[c]))) continue;
      const Rect& r = layout.widgets[c].rect;
      if (!intersects(area, r, -1)) continue;
      if (d.kind == UiDraw::Kind::Box && w < c && contains(d.rect, r)) continue;  // the ground it stands on
      out.push_back(cat(d.kind == UiDraw::Kind::Text ? "text \"" + d.text + "\" of " : "picture ", pathOf(obj[w]), " ",
                        str(area), " runs into control ", pathOf(obj[c]), " ", str(r)));
      break;
    }
  }
  // Faces that are not one another's lie apart or one wholly on the other.
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n && face[i] && shown(i); ++j) {
      const Rect &a = layout.widgets[i].rect, &b = layout.widgets[j].rect;
      if (face[j] && shown(j) && !related(obj[i], obj[j]) && intersects(a, b, -1) && !contains(a, b) && !contains(b, a))
        out.push_back(cat("pictures ", pathOf(obj[i]), " ", str(a), " and ", pathOf(obj[j]), " ", str(b), " overlap"));
    }
  // Texts.
  std::vector<std::pair<Rect, const UiDraw*>> inks;
  for (std::size_t k = 0; k < list.items.size(); ++k) {
    const UiDraw& d = list.items[k];
    if (d.kind != UiDraw::Kind::Text) continue;
    const int wi = indexOf(d.owner.get());
    if (wi >= 0 && !shown(static_cast<std::size_t>(wi))) continue;
    const std::string name = (wi >= 0 ? pathOf(obj[static_cast<std::size_t>(wi)]) : std::string("(label)"));
    const Rect ink = inkOf(d);
    if (!uiFont(d.style).fits(d.text, d.rect, d.size, d.wrap))
      out.push_back(cat("text \"", d.text, "\" of ", name, " at ", std::lround(d.size), " px needs ", str(ink),
                        ", more than its box ", str(d.rect)));
    if (!contains(screenRect, ink)) out.push_back(cat("text \"", d.text, "\" of ", name, " leaves the window"));
    for (std::size_t j = 0; j < n && wi >= 0; ++j)
      if (face[j] && shown(j) && !isAncestor(obj[j], d.owner.get()) && intersects(ink, layout.widgets[j].rect, -1) &&
          !contains(layout.widgets[j].rect, ink))
        out.push_back(cat("text \"", d.text, "\" of ", name, " crosses the edge of ", pathOf(obj[j])));
    // What lies behind it, sampled across its ink, over a dark and a bright scene.
    double worst = 1e9;
    const float y = ink.y + ink.height / 2;
    for (float x : {ink.x + 2, ink.x + ink.width / 2, ink.x + ink.width - 2})
      for (Color scene : {Color(0, 0, 0, 1), Color(1, 1, 1, 1)}) {
        Color ground = scene;
        for (std::size_t j = 0; j < k; ++j) {
          const UiDraw& b = list.items[j];
          if (b.kind == UiDraw::Kind::Box && b.border <= 0 && b.rect.contains(x, y)) ground = over(b.color, ground);
        }
        worst = std::min(worst, contrast(over(d.color, ground), ground));
      }
    if (worst < kMinContrast)
      out.push_back(cat("text \"", d.text, "\" of ", name, " reads at ", std::round(worst * 100) / 100,
                        " : 1 over what lies behind it"));
    for (const auto& [other, o] : inks)
      if (o->owner.get() != d.owner.get() && intersects(ink, other, -1))
        out.push_back(cat("text \"", d.text, "\" of ", name, " runs into \"", o->text, "\""));
    inks.push_back({ink, &d});
  }
  return out;
}

// ---- the pages of a scene ----

bool offstage(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p->name() == "Offstage") return true;
  return false;
}

bool drawsSomething(const GameObject& o) {
  if (o.getComponent<Image>() || o.getComponent<RawImage>() || o.getComponent<Text>() || o.getComponent<Button>())
    return true;
  for (const GameObject* c : o.children())
    if (drawsSomething(*c)) return true;
  return false;
}

// A page fills its parent: opening one replaces the pages beside it.
bool fillsParent(const GameObject& o) {
  const auto* r = o.getComponent<UiRect>();
  return r && r->anchorMin == Vec2(0, 0) && r->anchorMax == Vec2(1, 1) && r->sizeDelta == Vec2(0, 0);
}

// A dialog over everything: a full-screen page with an opaque face.
bool modal(const GameObject& o) {
  if (!fillsParent(o) || !o.activeInHierarchy()) return false;
  const auto* img = o.getComponent<Image>();
  return img && img->enabled() && img->color.a >= kOpaque && !img->sprite.empty() &&
         (!uiSkin().find(img->sprite) || uiSkin().find(img->sprite)->fill.a >= kOpaque);
}

// Undoes what it did, last first.
struct Changes {
  std::vector<std::function<void()>> undo;
  void setActive(GameObject& o, bool on) {
    if (o.activeSelf() == on) return;
    o.setActive(on);
    undo.push_back([&o, on] { o.setActive(!on); });
  }
  void moveTo(GameObject& o, Vec3 p) {
    const Vec3 was = o.transform().localPosition();
    o.transform().setLocalPosition(p);
    undo.push_back([&o, was] { o.transform().setLocalPosition(was); });
  }
  void enable(Component& c) {
    if (c.enabled()) return;
    c.setEnabled(true);
    undo.push_back([&c] { c.setEnabled(false); });
  }
  ~Changes() {
    for (auto it = undo.rbegin(); it != undo.rend(); ++it) (*it)();
  }
};

struct Page {
  std::string name;
  std::function<void(Changes&)> open;
};

std::vector<Page> pagesOf(World& w) {
  std::vector<GameObject*> dialogs;  // open as the scene opens
  std::vector<Page> pages;
  for (const auto& o : w.objects())
    if (modal(*o) && !offstage(*o)) dialogs.push_back(o.get());
  auto putAwayDialogs = [dialogs](Changes& c, const GameObject* keep) {
    for (GameObject* d : dialogs)
      if (!isAncestor(d, keep)) c.setActive(*d, false);
  };
  pages.push_back({"as it opens", [](Changes&) {}});
  if (!dialogs.empty())
    pages.push_back({"with its opening dialogs put away", [=](Changes& c) { putAwayDialogs(c, nullptr); }});

  screen::setSize(1280, 720);
  const UiLayout at = layOutUi(w, 1280, 720);
  auto offScreen = [&](const GameObject& o) {
    const UiLayout::Widget* wgt = at.find(o);
    return wgt && o.transform().localPosition() != Vec3(0, 0, 0) && !intersects(wgt->rect, Rect{0, 0, 1280, 720});
  };
  std::vector<GameObject*> waiting;  // panels off screen as the scene opens
  for (const auto& o : w.objects())
    if (o->activeInHierarchy() && offScreen(*o) && drawsSomething(*o)) waiting.push_back(o.get());
  // Brings an object into view as the game would: its hidden parents shown (a page replacing
  // the pages beside it), a panel it lies on slid on screen, the dialogs over it put away.
  auto bringIntoView = [=](Changes& c, GameObject& o) {
    putAwayDialogs(c, &o);
    std::vector<GameObject*> chain;
    for (GameObject* p = &o; p; p = p->parent()) chain.insert(chain.begin(), p);
    for (GameObject* p : chain) {
      if (p->activeSelf()) continue;
      if (fillsParent(*p) && p->parent())
        for (GameObject* sibling : p->parent()->children())
          if (sibling != p && fillsParent(*sibling) && drawsSomething(*sibling)) c.setActive(*sibling, false);
      c.setActive(*p, true);
    }
    for (GameObject* panel : waiting)
      if (isAncestor(panel, &o)) c.moveTo(*panel, Vec3(0, 0, 0));
  };
  for (const auto& shared : w.objects()) {
    GameObject* o = shared.get();
    if (offstage(*o)) continue;
    if (!o->activeSelf() && drawsSomething(*o))
      pages.push_back({"with " + pathOf(o) + " shown", [=](Changes& c) { bringIntoView(c, *o); }});
    else if (std::find(waiting.begin(), waiting.end(), o) != waiting.end())
      pages.push_back({"with " + pathOf(o) + " on screen", [=](Changes& c) { bringIntoView(c, *o); }});
    else if (auto* t = o->getComponent<Text>(); t && !t->enabled())
      pages.push_back({"with " + pathOf(o) + " enabled", [=](Changes& c) {
                         bringIntoView(c, *o);
                         c.enable(*t);
                       }});
  }
  return pages;
}

class UiLayoutTest : public ::testing::Test {
 protected:
  void TearDown() override { screen::setSize(1280, 720); }
};

TEST_F(UiLayoutTest, EveryPageOfEverySceneFitsTheWindowWithReadableUnclutteredControls) {
  ASSERT_TRUE(uiFont(FontStyle::Normal).loaded() && uiFont(FontStyle::Bold).loaded()) << "the interface's font";
  std::vector<std::string> names;
  {
    World w;
    content::installScenes(w);
    for (const auto& s : w.scenes().all()) names.push_back(s.name);
  }
  ASSERT_FALSE(names.empty());
  std::size_t pagesSeen = 0;
  std::set<std::string> reported;
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    World w;
    content::installScenes(w);
    screen::setSize(1280, 720);
    ASSERT_TRUE(w.loadScene(static_cast<int>(i)));
    w.frames(3);
    ASSERT_EQ(w.activeSceneName(), names[i]);
    for (const Page& page : pagesOf(w)) {
      ++pagesSeen;
      Changes changes;
      page.open(changes);
      for (auto [width, height] : {std::pair{1280.0f, 720.0f}, std::pair{800.0f, 600.0f}})
        for (const std::string& defect : inspect(w, width, height)) {
          const std::string line = cat(names[i], ", ", page.name, ", ", width, " x ", height, ": ", defect);
          if (reported.insert(line).second) ADD_FAILURE() << line;
        }
    }
  }
  EXPECT_GT(pagesSeen, names.size()) << "every scene has pages that show later";
}

// On a phone held sideways (844 x 390 CSS pixels at three pixels to one) the race's controls
// are each a fingertip across when the game knows it is touched: the row at the top right is
// built larger, and the page stays as tidy as on any window. Built for a mouse, that row is
// too small for a finger, which shows the check at work.
TEST_F(UiLayoutTest, OnATouchScreenTheRaceControlsAreAFingertipAcross) {
  for (bool touch : {true, false}) {
    SCOPED_TRACE(touch ? "a touch screen" : "a mouse");
    screen::setTouchScreen(touch);
    World w;
    content::installScenes(w);
    screen::setSize(2532, 1170);
    ASSERT_TRUE(w.loadScene("Scene_Gameplay"));
    w.frames(3);
    GameObject* objective = w.find("ObjectivePanel");
    ASSERT_NE(objective, nullptr);
    objective->setActive(false);  // as its OK puts it away
    const std::vector<std::string> small = inspectTouch(w, 2532, 1170, 3);
    if (touch) {
      for (const std::string& defect : small) ADD_FAILURE() << defect;
      for (auto [width, height] : {std::pair{2532.0f, 1170.0f}, std::pair{1280.0f, 720.0f}})
        for (const std::string& defect : inspect(w, width, height))
          ADD_FAILURE() << width << " x " << height << ": " << defect;
    } else {
      const bool rowTooSmall = std::any_of(small.begin(), small.end(), [](const std::string& d) {
        return d.find("HUD/CameraButton") != std::string::npos;
      });
      EXPECT_TRUE(rowTooSmall) << "the mouse's row of round controls is smaller than a fingertip";
    }
  }
  screen::setTouchScreen(false);
}

// ---- the checks catch what they look for ----

// A page drawn by hand on a 1280 x 720 screen.
struct Sketch {
  World w;
  GameObject& canvas = w.createObject("Canvas");
  Sketch() {
    screen::setSize(1280, 720);
    auto& r = canvas.addComponent<UiRect>();
    r.anchorMin = Vec2(0, 0);
    r.anchorMax = Vec2(1, 1);
    r.sizeDelta = Vec2(0, 0);
  }
  GameObject& at(const std::string& name, Vec2 pos, Vec2 size, GameObject* parent = nullptr) {
    auto& o = w.createObject(name, parent ? parent : &canvas);
    auto& r = o.addComponent<UiRect>();
    r.anchorMin = r.anchorMax = r.pivot = Vec2(0, 0);
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return o;
  }
  Button& button(const std::string& name, Vec2 pos, Vec2 size = {200, 60}) {
    auto& o = at(name, pos, size);
    o.addComponent<Image>().color = Color(0.1f, 0.1f, 0.15f, 1);
    return o.addComponent<Button>();
  }
  Text& text(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const std::string& s, Color c) {
    auto& t = at(name, pos, size, parent).addComponent<Text>();
    t.text = s;
    t.fontSize = 24;
    t.color = c;
    t.alignment = TextAnchor::MiddleCenter;
    return t;
  }
  std::vector<std::string> found() { return inspect(w, 1280, 720); }
};

bool has(const std::vector<std::string>& v, const std::string& part) {
  for (const auto& s : v)
    if (s.find(part) != std::string::npos) return true;
  return false;
}

std::string first(const std::vector<std::string>& v) { return v.empty() ? std::string("nothing found") : v.front(); }

TEST_F(UiLayoutTest, AWellLaidOutPageHasNoFindings) {
  Sketch k;
  auto& a = k.button("Play", {100, 100});
  k.text("PlayLabel", &a.gameObject(), {0, 0}, {200, 60}, "PLAY", Color(1, 1, 1, 1));
  k.button("Quit", {320, 100});
  EXPECT_TRUE(k.found().empty()) << first(k.found());
}

TEST_F(UiLayoutTest, EachFaultIsFound) {
  struct Case {
    const char* what;
    std::function<void(Sketch&)> make;
    const char* finding;
  };
  const Case cases[] = {
      {"a control off the window's edge",
       [](Sketch& k) {
         k.button("Edge", {1200, 100});
       },
       "is not inside the window"},
      {"two controls touching",
       [](Sketch& k) {
         k.button("A", {100, 100});
         k.button("B", {304, 100});
       },
       "are closer than"},
      {"a control under another widget",
       [](Sketch& k) {
         k.button("Under", {100, 100});
         k.at("Cover", {150, 110}, {60, 40}).addComponent<Image>().color = Color(1, 0, 0, 0.5f);
       },
       "cannot be pressed at its middle"},
      {"a picture over part of a control",
       [](Sketch& k) {
         k.button("Partly", {100, 100});
         auto& img = k.at("Gauge", {250, 150}, {100, 30}).addComponent<Image>();
         img.color = Color(0, 1, 1, 1);
         img.raycastTarget = false;
       },
       "runs into control"},
      {"a text too long for its box",
       [](Sketch& k) {
         auto& panel = k.at("Panel", {100, 400}, {300, 80});
         panel.addComponent<Image>().color = Color(0, 0, 0, 1);
         k.text("Long", &panel, {0, 0}, {80, 30}, "UNBREAKABLEWORD", Color(1, 1, 1, 1));
       },
       "more than its box"},
      {"a text that reads poorly over its panel",
       [](Sketch& k) {
         auto& panel = k.at("Panel", {100, 400}, {300, 80});
         panel.addComponent<Image>().color = Color(0.5f, 0.5f, 0.5f, 1);
         k.text("Grey", &panel, {0, 0}, {300, 80}, "LOW", Color(0.6f, 0.6f, 0.6f, 1));
       },
       "over what lies behind it"},
      {"a text over the open scene",
       [](Sketch& k) {
         k.text("Bare", nullptr, {100, 400}, {300, 80}, "BARE", Color(1, 1, 1, 1));
       },
       "over what lies behind it"},
      {"two panels partly over each other",
       [](Sketch& k) {
         k.at("Left", {100, 400}, {300, 100}).addComponent<Image>().color = Color(0, 0, 0, 1);
         k.at("Right", {350, 420}, {300, 100}).addComponent<Image>().color = Color(0, 0, 0, 1);
       },
       "overlap"},
      {"a text running over a panel's edge",
       [](Sketch& k) {
         auto& panel = k.at("Panel", {100, 400}, {300, 100});
         panel.addComponent<Image>().color = Color(0, 0, 0, 1);
         auto& plate = k.at("Plate", {360, 400}, {300, 100});
         plate.addComponent<Image>().color = Color(0, 0, 0, 1);
         k.text("Wide", &panel, {0, 0}, {500, 100}, "A CAPTION THAT RUNS ON", Color(1, 1, 1, 1));
       },
       "crosses the edge of"},
      {"two texts into each other",
       [](Sketch& k) {
         auto& panel = k.at("Panel", {100, 400}, {400, 100});
         panel.addComponent<Image>().color = Color(0, 0, 0, 1);
         k.text("One", &panel, {0, 0}, {400, 100}, "FIRST", Color(1, 1, 1, 1));
         k.text("Two", &panel, {20, 0}, {400, 100}, "SECOND", Color(1, 1, 1, 1));
       },
       "runs into \"FIRST\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sketch k;
    c.make(k);
    const auto f = k.found();
    EXPECT_TRUE(has(f, c.finding)) << first(f);
  }
}

TEST_F(UiLayoutTest, ADialogOverThePageHidesWhatLiesUnderIt) {
  Sketch k;
  k.button("Behind", {100, 100});
  k.at("Dim", {0, 0}, {1280, 720}).addComponent<Image>().color = Color(0, 0, 0, 0.9f);
  k.button("Front", {110, 110});  // where the page's control was: no clash, the page is out of sight
  EXPECT_TRUE(k.found().empty()) << first(k.found());
}

TEST_F(UiLayoutTest, ThePageIsLaidOutForTheWindowItIsShownIn) {
  // Anchored to the top-right corner: in the corner of either window, scaled with it.
  Sketch k;
  auto& b = k.button("Corner", {0, 0}, {100, 50});
  auto* r = b.gameObject().getComponent<UiRect>();
  r->anchorMin = r->anchorMax = r->pivot = Vec2(1, 1);
  r->anchoredPosition = Vec2(-20, -20);
  for (auto [width, height] : {std::pair{1280.0f, 720.0f}, std::pair{800.0f, 600.0f}}) {
    const UiLayout l = layOutUi(k.w, width, height);
    const float s = canvasScale(width, height);
    const Rect got = l.find(b.gameObject())->rect;
    EXPECT_NEAR(got.x + got.width, width - 20 * s, 0.01f) << width;
    EXPECT_NEAR(got.y + got.height, height - 20 * s, 0.01f) << width;
    EXPECT_NEAR(got.width, 100 * s, 0.01f) << width;
  }
  EXPECT_FLOAT_EQ(canvasScale(800, 600), 0.625f);
  EXPECT_FLOAT_EQ(canvasScale(1920, 1080), 1.5f);
}

}  // namespace
