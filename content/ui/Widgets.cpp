#include "content/ui/Widgets.h"

#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace content::ui {

engine::GameObject& widget(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                           engine::Vec2 pos, engine::Vec2 size) {
  engine::GameObject& o = w.createObject(name, parent);
  auto& r = o.addComponent<engine::UiRect>();
  r.anchorMin = r.anchorMax = anchor;
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  return o;
}

engine::Text& label(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                    engine::Vec2 pos, engine::Vec2 size, const std::string& text, int fontSize) {
  auto& t = widget(w, name, parent, anchor, pos, size).addComponent<engine::Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = engine::Color(1, 1, 1, 1);
  t.alignment = engine::TextAnchor::MiddleCenter;
  return t;
}

engine::Button& button(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                       engine::Vec2 pos, engine::Vec2 size, const std::string& sprite) {
  engine::GameObject& o = widget(w, name, parent, anchor, pos, size);
  o.addComponent<engine::Image>().sprite = sprite;
  return o.addComponent<engine::Button>();
}

}  // namespace content::ui
