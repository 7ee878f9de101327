#pragma once
// The interface's one visual style: its colours, its type scale and the names of the skin's
// pictures (content/ui/Skin.cpp draws them). Every text colour here reads at a contrast of at
// least 4.5 : 1 over the faces it is meant for (light ink over the dark panels and plates, dark
// ink over the amber buttons and the entry fields); tests/content/ui_layout_test.cpp measures
// it on every page.
//
// Sizes are reference units of the 1280 x 720 screen the pages are made for.
#include "engine/core/Math.h"

namespace content::ui::style {

// Ink.
inline const engine::Color kInk{0.95f, 0.96f, 0.98f, 1};       // on the dark panels, plates, secondary buttons
inline const engine::Color kInkMuted{0.69f, 0.73f, 0.81f, 1};  // captions on the dark panels
inline const engine::Color kInkDark{0.08f, 0.07f, 0.05f, 1};   // on amber buttons and light faces
inline const engine::Color kCoinInk{1.0f, 0.80f, 0.30f, 1};    // coin amounts
inline const engine::Color kGemInk{0.45f, 0.86f, 0.98f, 1};    // gem amounts
inline const engine::Color kNitroInk{0.55f, 0.76f, 1.0f, 1};   // nitrous
inline const engine::Color kGoodInk{0.45f, 0.90f, 0.58f, 1};   // confirmations
inline const engine::Color kBadInk{1.0f, 0.50f, 0.50f, 1};     // refusals, not enough money

// Faces (the skin's fills, for the few widgets coloured directly).
inline const engine::Color kAmber{1.0f, 0.69f, 0.13f, 1};
inline const engine::Color kCoinGold{1.0f, 0.77f, 0.2f, 1};
inline const engine::Color kGemCyan{0.3f, 0.82f, 0.95f, 1};
inline const engine::Color kNitroBlue{0.33f, 0.62f, 1.0f, 1};

// The type scale.
constexpr int kDisplay = 64;  // the game's name, the countdown
constexpr int kTitle = 40;    // a page's or a dialog's title
constexpr int kHeading = 30;  // large numbers, big buttons
constexpr int kBody = 24;     // buttons, values
constexpr int kLabel = 20;    // captions beside values, small buttons
constexpr int kCaption = 16;  // the small print over a value
constexpr int kMinText = 12;  // nothing is drawn smaller

// The skin's pictures.
inline constexpr const char* kScrim = "scrim";        // the dim layer under a dialog
inline constexpr const char* kPanel = "panel";        // a dialog's or a page's card
inline constexpr const char* kInset = "panel_inset";  // a darker well inside a card
inline constexpr const char* kPlate = "plate";        // a HUD readout's plate over the road
inline constexpr const char* kButton = "button";      // the main action of a page (amber)
inline constexpr const char* kButtonSecondary = "button_secondary";
inline constexpr const char* kButtonDanger = "button_danger";
inline constexpr const char* kOption = "button_option";  // a choice on a setup page
inline constexpr const char* kSelectedRing = "selected_ring";
inline constexpr const char* kIconCoin = "icon_coin";
inline constexpr const char* kIconGem = "icon_gem";
inline constexpr const char* kIconNitrous = "icon_nitrous";

}  // namespace content::ui::style
