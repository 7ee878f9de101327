#pragma once
// The pieces of a ride's HUD that the race rides and the level framework's drives share, in the
// interface's style (content/ui/Style.h), each at its one place on the screen:
//
//   auto& hud = ui::fill(w, "HUD", nullptr);
//   ui::DrivingControls c = ui::addDrivingControls(w, hud);   // pedals and steering
//   engine::Button& view = ui::addHudButton(w, hud, "CameraButton", 1, "button_camera");
//   engine::Text& timer = ui::addTimerPlate(w, hud);          // the clock at the top
//   auto panel = ui::addObjectivePanel(w, hud, "Win the race"); // over everything, with its OK
//
// Bottom left: the steering controls, each a ring the steering hint lights up (the button's own
// picture, clear until then) around its plate. Bottom right: the pedals, captioned. Top right:
// a row of round controls, slot 0 in the corner (the pause control's), 1 and 2 to its left.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace content::ui {

struct DrivingControls {
  engine::Button* gas = nullptr;
  engine::Button* brake = nullptr;
  engine::Button* left = nullptr;
  engine::Button* right = nullptr;
};
// The pedals and steering, each with its on-screen pedal input.
DrivingControls addDrivingControls(engine::World& w, engine::GameObject& hud);

// A round control in the top-right row; slot 0 is the corner. On a touch screen
// (engine::screen::touchScreen) the row is larger, a fingertip across on a phone.
engine::Button& addHudButton(engine::World& w, engine::GameObject& hud, const std::string& name, int slot,
                             const std::string& sprite);
// How far down from the top edge the row reaches, in reference units.
float hudRowBottom();

// A readout's plate (the pointer passes through it) and the small caption at its top.
engine::GameObject& addPlate(engine::World& w, const std::string& name, engine::GameObject& parent, engine::Vec2 anchor,
                             engine::Vec2 pos, engine::Vec2 size);
engine::Text& addPlateCaption(engine::World& w, const std::string& name, engine::GameObject& plate,
                              const std::string& text);

// The clock's label on its plate at the top middle of the screen, hidden until a ride shows it.
engine::Text& addTimerPlate(engine::World& w, engine::GameObject& hud, const std::string& name = "Timer");

// The objective panel, on screen as the ride opens: the dim layer that holds the ride's controls
// off, and its card with the objective's title and the OK control "ObjectiveOK" at its foot;
// what the objective pays or asks goes on the card between them. The root object carries the
// panel.
struct ObjectivePanelParts {
  engine::GameObject* root = nullptr;
  engine::GameObject* card = nullptr;
  engine::Button* ok = nullptr;
};
ObjectivePanelParts addObjectivePanel(engine::World& w, engine::GameObject& hud, const std::string& title);

}  // namespace content::ui
