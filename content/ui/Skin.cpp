/*
 * Turns the interface's picture names into drawn looks: colours, corner radius, edge, shadow and,
 * for some, an icon. Small helpers each fill in one kind of Look, and rows() combines them into a
 * table that pairs every name with its finished look. installSkin() then empties the engine's
 * shared skin and enters the table row by row. Colours that widgets also use directly come from
 * Style.h, while those needed only for the pictures are kept here.
 */
#include "content/ui/Skin.h"

#include <string>
#include <vector>

#include "content/ui/Icons.h"
#include "content/ui/Style.h"
#include "engine/ui/UiSkin.h"

namespace content::ui {
namespace {

using engine::Color;
using engine::Look;
using K = Look::Kind;

// The dark faces step up in brightness from kNight through kWell and kCard to kSecondary, and each
// edge colour is lighter than its face, so a well looks sunk into a card and a button raised from
// it.
const Color kCard{0.086f, 0.114f, 0.184f, 1};
const Color kCardEdge{0.19f, 0.25f, 0.38f, 1};
const Color kWell{0.055f, 0.075f, 0.13f, 1};
// Besides the splash, this is the detail ink of the lock, flag and car icons, whose markings then
// look like dark cut-outs in the light shape.
const Color kNight{0.027f, 0.043f, 0.078f, 1};
const Color kSecondary{0.17f, 0.215f, 0.33f, 1};
const Color kSecondaryEdge{0.30f, 0.37f, 0.55f, 1};
// button() gives this to every button, so a control that can't be used turns the same grey
// whatever its normal colour.
const Color kDisabled{0.23f, 0.25f, 0.31f, 1};
const Color kGreen{0.36f, 0.87f, 0.50f, 1};

// The base that button() builds on too. With the defaults the edge is clear and has no width, and
// there is no shadow, so a plain surface needs only its fill and radius.
Look panel(Color fill, float radius, Color edge = Color(0, 0, 0, 0), float edgeWidth = 0, bool shadow = false) {
  Look l;
  l.kind = K::Panel;
  l.fill = fill;
  l.radius = radius;
  l.edge = edge;
  l.edgeWidth = edgeWidth;
  l.shadow = shadow;
  return l;
}

// Starts from a panel with its shadow on and then changes the kind, so a caller that wants a flat
// button has to clear the shadow afterwards.
Look button(Color fill, Color hover, Color pressed, float radius, Color edge = Color(0, 0, 0, 0), float edgeWidth = 0) {
  Look l = panel(fill, radius, edge, edgeWidth, true);
  l.kind = K::Button;
  l.hover = hover;
  l.pressed = pressed;
  l.disabled = kDisabled;
  return l;
}

// Works on its own copy of the look and hands that back, so it can wrap any panel or button call.
// The kind stays as it was: "lock" remains a panel and "button_close" a button.
Look withIcon(Look l, Icon icon, Color color, float size = 0.6f, Color detail = Color(0, 0, 0, 0.35f)) {
  l.icon = iconShapes(icon);
  l.iconColor = color;
  l.iconSize = size;
  l.iconDetail = detail;
  return l;
}

// A picture that is only an icon, with no plate behind it, hence size 1 where withIcon() defaults
// to 0.6. Icons without markings can leave out the detail colour.
Look icon(Icon i, Color color, Color detail = Color(0, 0, 0, 0.3f)) {
  Look l;
  l.kind = K::Icon;
  l.icon = iconShapes(i);
  l.iconColor = color;
  l.iconDetail = detail;
  l.iconSize = 1;
  return l;
}

// Two colours make the bar: the fill for the part reached and the track for the rest.
Look gauge(Color fill, Color track, float radius) {
  Look l;
  l.kind = K::Gauge;
  l.fill = fill;
  l.track = track;
  l.radius = radius;
  return l;
}

// A round control of the ride's HUD: a dark plate with its icon, sized for a thumb.
Look hudButton(Icon i, Color iconColor) {
  // The faces are translucent so the road shows through, and they grow more opaque from normal
  // (0.78) through hover (0.85) to pressed (0.9). The radius of 200 is the one the round looks in
  // the table share.
  Look l = button(Color(0.04f, 0.06f, 0.11f, 0.78f), Color(0.1f, 0.13f, 0.22f, 0.85f), Color(0.02f, 0.03f, 0.06f, 0.9f),
                  200, Color(1, 1, 1, 0.35f), 2);
  // Must follow the button() call, which switches the shadow on.
  l.shadow = false;
  // The detail ink is the plate's own colour, so an icon's markings, such as the camera's lens
  // ring, look like holes through to the plate.
  return withIcon(l, i, iconColor, 0.56f, Color(0.04f, 0.06f, 0.11f, 0.9f));
}

// The name is a bare pointer, not a copy. The rows use string literals and the constants of
// Style.h, which last as long as the program.
struct Row {
  const char* sprite;
  Look look;
};

// Builds the whole table afresh on each call, icon shapes included, so it is meant for installing
// and not for looking up a picture while drawing. A scene finds a look only by its exact name, so
// renaming a row means renaming it wherever a scene uses it; keep each name to one row.
std::vector<Row> rows() {
  using namespace style;
  // For both the amber and the secondary buttons, hover is lighter than the normal face and
  // pressed is darker.
  const Color amberHover(1.0f, 0.77f, 0.33f, 1), amberPressed(0.87f, 0.58f, 0.0f, 1);
  const Color secondaryHover(0.23f, 0.29f, 0.45f, 1), secondaryPressed(0.12f, 0.15f, 0.24f, 1);
  return {
      // Surfaces.
      {kScrim, panel(Color(0.02f, 0.03f, 0.06f, 0.86f), 0)},
      {kPanel, panel(kCard, 22, kCardEdge, 2, true)},
      {kInset, panel(kWell, 14)},
      {kPlate, panel(Color(0.03f, 0.045f, 0.09f, 0.8f), 14, Color(1, 1, 1, 0.12f), 1)},
      {"panel_objective", panel(kCard, 24, kCardEdge, 2, true)},
      {"panel_level_passed", panel(kCard, 24, Color(0.36f, 0.87f, 0.5f, 0.8f), 3, true)},
      {"panel_game_over", panel(kCard, 24, Color(1.0f, 0.45f, 0.45f, 0.8f), 3, true)},
      {"panel_pause", panel(kCard, 24, kCardEdge, 2, true)},
      {"panel_rate_us", panel(kCard, 24, kCardEdge, 2, true)},
      {"banner_race_finished", panel(Color(0.03f, 0.045f, 0.09f, 0.88f), 20, kAmber, 3, true)},
      {"kestrel_splash", panel(kNight, 0)},
      {"countdown_disc", panel(Color(0.03f, 0.045f, 0.09f, 0.78f), 200, Color(1, 1, 1, 0.2f), 2)},
      // Buttons.
      {kButton, button(kAmber, amberHover, amberPressed, 16)},
      {kButtonSecondary, button(kSecondary, secondaryHover, secondaryPressed, 16, kSecondaryEdge, 2)},
      {kButtonDanger,
       button(Color(0.74f, 0.19f, 0.19f, 1), Color(0.84f, 0.25f, 0.25f, 1), Color(0.6f, 0.13f, 0.13f, 1), 16)},
      {kOption, button(kSecondary, secondaryHover, secondaryPressed, 18, kSecondaryEdge, 2)},
      {"toggle", button(kSecondary, secondaryHover, secondaryPressed, 16, kSecondaryEdge, 2)},
      {"bonus_day", button(kSecondary, secondaryHover, secondaryPressed, 18, kSecondaryEdge, 2)},
      {"button_logo",
       [&] {
         Look l = button(Color(0.03f, 0.045f, 0.09f, 0.82f), Color(0.05f, 0.07f, 0.13f, 0.85f),
                         Color(0.02f, 0.03f, 0.06f, 0.9f), 22, Color(1, 1, 1, 0.12f), 1);
         // Replaces the common grey with the normal fill, so the logo's plate looks the same when
         // its button is disabled.
         l.disabled = l.fill;
         return l;
       }()},
      {"button_revive_ring", button(kAmber, amberHover, amberPressed, 200)},
      {"button_icon", button(kSecondary, secondaryHover, secondaryPressed, 200, kSecondaryEdge, 2)},
      {"button_close",
       withIcon(button(kSecondary, secondaryHover, secondaryPressed, 16, kSecondaryEdge, 2), Icon::Close, kInk, 0.5f)},
      {"button_skip",
       withIcon(button(kSecondary, secondaryHover, secondaryPressed, 16, kSecondaryEdge, 2), Icon::Play, kInk, 0.5f)},
      {"field", panel(Color(0.95f, 0.96f, 0.98f, 1), 12, Color(0.6f, 0.65f, 0.75f, 1), 2)},
      // The ride's controls.
      {"pedal_gas",
       [&] {
         // hudButton() sets the icon to 0.56; the tall gas pedal is brought down to 0.5, while the
         // wide brake pedal below keeps 0.56.
         Look l = hudButton(Icon::PedalGas, kInk);
         l.iconSize = 0.5f;
         return l;
       }()},
      {"pedal_brake",
       [&] {
         Look l = hudButton(Icon::PedalBrake, kInk);
         l.iconSize = 0.56f;
         return l;
       }()},
      {"steer_left", hudButton(Icon::ArrowLeft, kInk)},
      {"steer_right", hudButton(Icon::ArrowRight, kInk)},
      {"button_nitrous", withIcon(button(Color(0.15f, 0.38f, 0.8f, 0.92f), Color(0.22f, 0.46f, 0.9f, 0.95f),
                                         Color(0.1f, 0.28f, 0.62f, 1), 200, Color(1, 1, 1, 0.5f), 2),
                                  Icon::Nitrous, kInk, 0.56f, Color(0.15f, 0.38f, 0.8f, 1))},
      {"button_camera", hudButton(Icon::Camera, kInk)},
      {"button_reset", hudButton(Icon::Reset, kInk)},
      {"button_pause", hudButton(Icon::Pause, kInk)},
      // The steering hint lights a steering control up with this ring.
      {"steer_hint", panel(Color(1.0f, 0.69f, 0.13f, 0.35f), 200, kAmber, 4)},
      // Markers and gauges.
      {kSelectedRing,
       [] {
         // Begins as a clear panel and becomes an Outline, so the tile it marks stays visible
         // inside it. Fill and edge both end up amber, with an edge width of 4.
         Look l = panel(Color(0, 0, 0, 0), 20, kAmber, 4);
         l.kind = K::Outline;
         l.fill = kAmber;
         l.edgeWidth = 4;
         return l;
       }()},
      {"stat_bar", gauge(kAmber, kWell, 6)},
      {"nitrous_gauge", gauge(kNitroBlue, Color(0.03f, 0.045f, 0.09f, 0.85f), 7)},
      {"lock",
       withIcon(panel(Color(0.02f, 0.03f, 0.06f, 0.9f), 18), Icon::Lock, kInk, 0.36f, Color(0.02f, 0.03f, 0.06f, 1))},
      {"lock_tile", button(Color(0.02f, 0.03f, 0.06f, 0.5f), Color(0.02f, 0.03f, 0.06f, 0.42f),
                           Color(0.02f, 0.03f, 0.06f, 0.6f), 18)},
      {"badge_new", panel(kGreen, 10)},
      {"arrow_up", icon(Icon::ArrowUp, kGreen)},
      {"loading_ring", icon(Icon::Reset, kAmber)},
      {"heading_arrow", icon(Icon::ArrowUp, kInk)},
      {"star_filled", icon(Icon::Star, kAmber)},
      {"star_empty", icon(Icon::Star, Color(0.4f, 0.45f, 0.56f, 1))},
      // Icons.
      {kIconCoin, icon(Icon::Coin, kCoinGold, Color(0.62f, 0.42f, 0.02f, 1))},
      {kIconGem, icon(Icon::Gem, kGemCyan, Color(0.7f, 0.95f, 1.0f, 1))},
      {kIconNitrous, icon(Icon::Nitrous, kNitroBlue, Color(0.95f, 0.97f, 1.0f, 1))},
      {"icon_lock", icon(Icon::Lock, kInk, kNight)},
      {"icon_clock", icon(Icon::Clock, kInk)},
      {"icon_flag", icon(Icon::Flag, kInk, kNight)},
      {"icon_speed", icon(Icon::Speed, kInk, kAmber)},
      {"icon_trophy", icon(Icon::Trophy, kAmber)},
      {"icon_car", icon(Icon::Car, kInk, kNight)},
      {"icon_check", icon(Icon::Check, kGreen)},
      {"icon_gear", icon(Icon::Gear, kInk, kCard)},
      {"icon_close", icon(Icon::Close, kInk)},
      {"icon_arrow_left", icon(Icon::ArrowLeft, kInkDark)},
      // The setup pages' pictures.
      {"icon_sun", icon(Icon::Sun, kAmber)},
      {"icon_sunrise", icon(Icon::Sunrise, Color(1.0f, 0.6f, 0.3f, 1))},
      {"icon_moon", icon(Icon::Moon, Color(0.85f, 0.88f, 1.0f, 1))},
      {"icon_rain", icon(Icon::Rain, Color(0.78f, 0.84f, 0.95f, 1), kGemCyan)},
      {"icon_snow", icon(Icon::Snow, Color(0.92f, 0.96f, 1.0f, 1))},
      {"icon_mountain", icon(Icon::Mountain, Color(0.55f, 0.64f, 0.8f, 1), Color(0.95f, 0.97f, 1.0f, 1))},
      {"icon_city", icon(Icon::City, Color(0.6f, 0.68f, 0.85f, 1), kAmber)},
      {"icon_waves", icon(Icon::Waves, kGemCyan)},
      {"icon_dunes", icon(Icon::Dunes, Color(0.93f, 0.74f, 0.42f, 1), kAmber)},
      {"icon_road", icon(Icon::Road, kInk)},
      {"icon_cars", icon(Icon::Cars, kInk, kNight)},
      {"icon_drift", icon(Icon::Drift, kInk, kNight)},
      {"icon_parking", icon(Icon::Parking, Color(0.45f, 0.7f, 1.0f, 1))},
      {"icon_pine", icon(Icon::Pine, Color(0.36f, 0.72f, 0.46f, 1), Color(0.62f, 0.45f, 0.3f, 1))},
      {"icon_arrow_right", icon(Icon::ArrowRight, kInkDark)},
  };
}

}  // namespace

// Replaces the shared skin as a whole. Because it clears first, calling it again gives the same
// table, but looks entered by other code before the call are lost; add those afterwards.
void installSkin() {
  auto& skin = engine::uiSkin();
  skin.clear();
  // The temporary table lives until the loop ends, so the references to its rows hold for each
  // set() call.
  for (const Row& r : rows()) skin.set(r.sprite, r.look);
}

}  // namespace content::ui
