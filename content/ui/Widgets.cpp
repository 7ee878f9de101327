/*
 * Creates the basic objects the interface's pages are made of. widget() and fill() make an object
 * and its rectangle, one of a given size and the other stretched over its parent; the other
 * builders add a picture, a text or a button. Ink, alignment and pointer handling get their
 * defaults at creation, so callers change them afterwards through the returned reference.
 */
#include "content/ui/Widgets.h"

#include "content/ui/Style.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiRect.h"

namespace content::ui {

engine::GameObject& widget(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                           engine::Vec2 pos, engine::Vec2 size) {
  engine::GameObject& o = w.createObject(name, parent);
  auto& r = o.addComponent<engine::UiRect>();
  // One value for all three makes pos run from a point of the parent to the same point of the
  // widget, and makes size the true size. At the bottom right, {-20, 20} leaves 20 free on both
  // sides.
  r.anchorMin = r.anchorMax = r.pivot = anchor;
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  return o;
}

engine::GameObject& fill(engine::World& w, const std::string& name, engine::GameObject* parent) {
  engine::GameObject& o = w.createObject(name, parent);
  auto& r = o.addComponent<engine::UiRect>();
  r.anchorMin = engine::Vec2(0, 0);
  r.anchorMax = engine::Vec2(1, 1);
  // With the anchors at opposite corners, sizeDelta is the difference from the parent's size, so
  // zero covers it exactly.
  r.sizeDelta = engine::Vec2(0, 0);
  return o;
}

engine::Text& label(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                    engine::Vec2 pos, engine::Vec2 size, const std::string& text, int fontSize) {
  auto& t = widget(w, name, parent, anchor, pos, size).addComponent<engine::Text>();
  t.text = text;
  t.fontSize = fontSize;
  // The floor never rises above the wanted size: 16 gives 12, while 10 gives 10.
  t.minFontSize = std::min(fontSize, style::kMinText);
  t.color = style::kInk;
  t.alignment = engine::TextAnchor::MiddleCenter;
  return t;
}

engine::Text& heading(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                      engine::Vec2 pos, engine::Vec2 size, const std::string& text, int fontSize) {
  auto& t = label(w, name, parent, anchor, pos, size, text, fontSize);
  t.fontStyle = engine::FontStyle::Bold;
  return t;
}

engine::Button& button(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                       engine::Vec2 pos, engine::Vec2 size, const std::string& sprite) {
  engine::GameObject& o = widget(w, name, parent, anchor, pos, size);
  o.addComponent<engine::Image>().sprite = sprite;
  return o.addComponent<engine::Button>();
}

float forFinger(float mouse, float touch) { return engine::screen::touchScreen() ? touch : mouse; }
engine::Vec2 forFinger(engine::Vec2 mouse, engine::Vec2 touch) { return engine::screen::touchScreen() ? touch : mouse; }

// Goes by the picture's name, not its colour in the skin: only the main button gets dark ink, so
// another light face has to be added here.
engine::Color inkFor(const std::string& sprite) { return sprite == style::kButton ? style::kInkDark : style::kInk; }

engine::Button& textButton(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                           engine::Vec2 pos, engine::Vec2 size, const std::string& caption, const std::string& sprite,
                           int fontSize) {
  auto& b = button(w, name, parent, anchor, pos, size, sprite);
  // Keeps the caption 8 clear at the sides and 4 above and below: a 280 x 76 button gets a 264 x
  // 68 caption.
  auto& t = heading(w, name + "Label", &b.gameObject(), kCentre, {0, 0}, size - engine::Vec2(16, 8), caption, fontSize);
  t.color = inkFor(sprite);
  return b;
}

engine::GameObject& card(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                         engine::Vec2 pos, engine::Vec2 size, const std::string& sprite) {
  auto& o = widget(w, name, parent, anchor, pos, size);
  o.addComponent<engine::Image>().sprite = sprite;
  return o;
}

engine::Image& scrim(engine::GameObject& o) {
  // The object gets its Image here, so pass one that has none yet, such as a fresh fill().
  auto& img = o.addComponent<engine::Image>();
  img.sprite = style::kScrim;
  return img;
}

engine::Image& icon(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                    engine::Vec2 pos, engine::Vec2 size, const std::string& sprite) {
  auto& img = widget(w, name, parent, anchor, pos, size).addComponent<engine::Image>();
  img.sprite = sprite;
  // Icons can lie on top of buttons, where one that caught the pointer would take the press from
  // the control beneath.
  img.raycastTarget = false;
  return img;
}

engine::Text& amount(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                     engine::Vec2 pos, engine::Vec2 size, const std::string& iconSprite, const std::string& caption,
                     const std::string& value, engine::Color ink) {
  auto& box = widget(w, name, parent, anchor, pos, size);
  // In a 200 x 50 box the icon is 32 across and ends at 40, the text starts at 50 and is 200 - 50
  // - 6 = 144 wide. The icon grows with the height, so a taller box needs more width to keep the
  // same room for text.
  const float side = size.y * 0.64f;
  const float textX = side + 18;
  icon(w, name + "Icon", &box, kLeft, {8, 0}, {side, side}, iconSprite);
  const engine::Vec2 textSize(size.x - textX - 6, size.y * 0.36f);
  auto& cap = label(w, name + "Caption", &box, kTopLeft, {textX, -size.y * 0.08f}, textSize, caption, style::kCaption);
  cap.alignment = engine::TextAnchor::MiddleLeft;
  cap.color = style::kInkMuted;
  auto& v = heading(w, name + "Text", &box, kBottomLeft, {textX, size.y * 0.06f}, {textSize.x, size.y * 0.52f}, value,
                    style::kBody);
  v.alignment = engine::TextAnchor::MiddleLeft;
  v.color = ink;
  return v;
}

}  // namespace content::ui
