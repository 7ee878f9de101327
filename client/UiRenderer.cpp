#include "client/UiRenderer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "client/Font.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayout.h"

namespace client {
namespace {

constexpr float kDefaultLabelSize = 16;

// Sprite and texture pictures are not part of this build. A widget showing one is drawn as a
// mid-tone panel tinted by its colour, light and dark text both reading over it.
const engine::Color kPictureBase{0.50f, 0.56f, 0.64f, 1};

engine::Color pictureColor(bool named, engine::Color tint) {
  if (!named) return tint;
  return engine::Color(tint.r * kPictureBase.r, tint.g * kPictureBase.g, tint.b * kPictureBase.b, tint.a);
}

// A button whose picture carries its caption shows the picture's name instead:
// "button_ok" reads "OK", "pedal_gas" reads "PEDAL GAS".
std::string captionOf(const std::string& sprite) {
  std::string c = sprite.rfind("button_", 0) == 0 ? sprite.substr(7) : sprite;
  for (char& ch : c) ch = ch == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return c;
}

bool hasText(const engine::GameObject& o) {
  if (o.getComponent<engine::Text>()) return true;
  for (const engine::GameObject* c : o.children())
    if (c->activeSelf() && hasText(*c)) return true;
  return false;
}

void fillRect(const engine::Rect& r, engine::Color c) {
  if (c.a <= 0 || r.width <= 0 || r.height <= 0) return;
  glColor4f(c.r, c.g, c.b, c.a);
  glBegin(GL_QUADS);
  glVertex2f(r.x, r.y);
  glVertex2f(r.x + r.width, r.y);
  glVertex2f(r.x + r.width, r.y + r.height);
  glVertex2f(r.x, r.y + r.height);
  glEnd();
}

void outlineRect(const engine::Rect& r, engine::Color c, float t) {
  fillRect({r.x, r.y, r.width, t}, c);
  fillRect({r.x, r.y + r.height - t, r.width, t}, c);
  fillRect({r.x, r.y, t, r.height}, c);
  fillRect({r.x + r.width - t, r.y, t, r.height}, c);
}

// A gauge or countdown picture shows only its fill fraction: a strip from the left or the
// bottom, or a pie slice clockwise from the top.
void drawImage(const engine::Image& img, const engine::Rect& r, engine::Color c) {
  const float f = img.fillAmount();
  switch (img.fillMethod) {
    case engine::FillMethod::Horizontal:
      fillRect({r.x, r.y, r.width * f, r.height}, c);
      break;
    case engine::FillMethod::Vertical:
      fillRect({r.x, r.y, r.width, r.height * f}, c);
      break;
    default: {
      if (f >= 1) {
        fillRect(r, c);
        break;
      }
      if (f <= 0 || c.a <= 0) break;
      const float span = img.fillMethod == engine::FillMethod::Radial90    ? 90.0f
                         : img.fillMethod == engine::FillMethod::Radial180 ? 180.0f
                                                                           : 360.0f;
      const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
      const int steps = std::max(2, static_cast<int>(64 * f * span / 360));
      glColor4f(c.r, c.g, c.b, c.a);
      glBegin(GL_TRIANGLE_FAN);
      glVertex2f(cx, cy);
      for (int i = 0; i <= steps; ++i) {
        float a = glm::radians(90.0f - span * f * static_cast<float>(i) / static_cast<float>(steps));
        glVertex2f(cx + std::cos(a) * r.width / 2, cy + std::sin(a) * r.height / 2);
      }
      glEnd();
    }
  }
}

// Draws one widget at its place.
void drawWidget(engine::GameObject& o, const engine::Rect& r, const Font& font, const engine::InputField* caret) {
  if (auto* img = o.getComponent<engine::Image>(); img && img->enabled()) {
    const bool named = !img->sprite.empty();
    const engine::Color c = pictureColor(named, img->color);
    drawImage(*img, r, c);
    // A darker edge keeps a picture apart from one of the same colour behind it.
    if (named && c.a > 0) {
      outlineRect(r, engine::Color(c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, c.a), 2);
      if ((o.getComponent<engine::Button>() || o.getComponent<engine::Toggle>()) && !hasText(o))
        font.draw(captionOf(img->sprite), r, std::clamp(r.height * 0.3f, 12.0f, 32.0f),
                  engine::TextAnchor::MiddleCenter, engine::Color(1, 1, 1, c.a));
    }
  }
  if (auto* raw = o.getComponent<engine::RawImage>(); raw && raw->enabled())
    fillRect(r, pictureColor(!raw->texture.empty(), raw->color));
  if (auto* field = o.getComponent<engine::InputField>(); field && field->enabled()) {
    float size = std::clamp(r.height * 0.5f, 10.0f, 40.0f);
    engine::Rect inner{r.x + 8, r.y, std::max(0.0f, r.width - 16), r.height};
    std::string shown = field->text();
    if (field == caret) shown += "|";
    font.draw(shown, inner, size, engine::TextAnchor::MiddleLeft, engine::Color(0.1f, 0.1f, 0.1f, 1), false);
    if (field == caret) outlineRect(r, engine::Color(1, 0.8f, 0.2f, 1), 2);
  }
  if (auto* text = o.getComponent<engine::Text>(); text && text->enabled())
    font.draw(text->text, r, static_cast<float>(std::max(1, text->fontSize)), text->alignment, text->color);
  if (auto* toggle = o.getComponent<engine::Toggle>(); toggle && toggle->enabled()) {
    // The switch's state: a box at its left end, filled while on.
    const float side = std::clamp(r.height * 0.5f, 10.0f, 36.0f);
    const engine::Rect box{r.x + side * 0.4f, r.y + (r.height - side) / 2, side, side};
    fillRect(box, engine::Color(0.12f, 0.12f, 0.14f, 0.85f));
    if (toggle->isOn())
      fillRect({box.x + 4, box.y + 4, box.width - 8, box.height - 8}, engine::Color(0.4f, 0.9f, 0.4f, 1));
  }
  if (auto* button = o.getComponent<engine::Button>())
    if (!button->interactable() && button->enabled())
      fillRect(r, engine::Color(0.2f, 0.2f, 0.2f, 0.45f));  // greyed out
}

}  // namespace

void drawUi(engine::World& world, const Font& font, int width, int height, const engine::InputField* caret) {
  const float W = static_cast<float>(width), H = static_cast<float>(height);
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, W, 0, H, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  const engine::UiLayout layout = engine::layOutUi(world, W, H);
  for (const auto& w : layout.widgets)
    if (engine::GameObject* o = w.object.get()) drawWidget(*o, w.rect, font, caret);
  // The control the gamepad has selected: a bright frame around it.
  if (layout.hasSelection) {
    const engine::Rect& r = layout.selection;
    const float t = 4;
    const engine::Color c(1.0f, 0.85f, 0.2f, 1);
    fillRect({r.x - t, r.y - t, r.width + 2 * t, t}, c);
    fillRect({r.x - t, r.y + r.height, r.width + 2 * t, t}, c);
    fillRect({r.x - t, r.y, t, r.height}, c);
    fillRect({r.x + r.width, r.y, t, r.height}, c);
  }

  // Immediate-mode labels measure from the top-left corner, y down.
  for (const engine::gui::Label& l : engine::gui::shownLabels()) {
    engine::Rect r{l.rect.x, H - l.rect.y - l.rect.height, l.rect.width, l.rect.height};
    float size = l.style.fontSize > 0 ? static_cast<float>(l.style.fontSize) : kDefaultLabelSize;
    font.draw(l.text, r, size, l.style.anchor, l.style.color);
  }

  // The test ad holds the whole screen until it ends or the viewer closes it.
  if (const engine::ads::AdScreen& ad = layout.ad; ad.showing) {
    fillRect({0, 0, W, H}, engine::Color(0.05f, 0.05f, 0.08f, 0.92f));
    font.draw("Test ad", {0, H * 0.45f, W, H * 0.2f}, 64, engine::TextAnchor::MiddleCenter, engine::Color(1, 1, 1, 1));
    std::string what = std::string(1, ad.service ? ad.service : '?') + " " + ad.format + " - " + ad.id;
    font.draw(what, {0, H * 0.35f, W, H * 0.1f}, 22, engine::TextAnchor::MiddleCenter,
              engine::Color(0.8f, 0.8f, 0.8f, 1));
    int left = static_cast<int>(std::ceil(std::max(0.0, ad.duration - ad.elapsed)));
    font.draw(std::to_string(left) + " s", {0, H * 0.28f, W, H * 0.07f}, 20, engine::TextAnchor::MiddleCenter,
              engine::Color(0.7f, 0.7f, 0.7f, 1));
    if (layout.adCloseShown) {
      fillRect(layout.adClose, engine::Color(0.85f, 0.85f, 0.85f, 1));
      font.draw("X", layout.adClose, 34, engine::TextAnchor::MiddleCenter, engine::Color(0.1f, 0.1f, 0.1f, 1));
    }
  }
}

}  // namespace client
