#pragma once
// How the interface's pictures look. A picture's sprite name picks a look from the skin: a
// panel, a button with its hover, pressed and disabled faces, an outline, a gauge, or an icon
// drawn from the simple shapes the game hands over with it (engine/ui/UiIcon.h); the engine
// knows none of the game's icons. The game fills the skin with one row per sprite
// (content/ui/Skin.cpp, its icons content/ui/Icons.cpp):
//
//   engine::uiSkin().set("button", {.kind = engine::Look::Kind::Button, .fill = amber, ...});
//
// A sprite the skin does not name looks like a plain panel tinted by the picture's colour, and
// a button showing one without a caption writes the sprite's name on itself ("button_ok" reads
// "OK"), so a picture never goes missing. A picture without a sprite is a plain rectangle of
// its colour. Sizes are in reference units (they scale with the interface).
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UiIcon.h"

namespace engine {

struct Look {
  enum class Kind {
    Panel,    // a filled rectangle with rounded corners and an edge
    Button,   // a panel whose face follows the control's state
    Outline,  // only the edge (a selection ring)
    Gauge,    // a track with the filled part (the picture's fill fraction) over it
    Icon,     // the icon alone, fitted into the rectangle
  };
  Kind kind = Kind::Panel;
  Color fill{0.5f, 0.56f, 0.64f, 1};
  Color edge{0, 0, 0, 0};
  float edgeWidth = 0;
  float radius = 0;            // corner radius; half the height or more gives a pill
  bool shadow = false;         // a soft shadow under the rectangle
  Color hover{0, 0, 0, 0};     // a button's face under the pointer (alpha 0: the fill)
  Color pressed{0, 0, 0, 0};   // held down
  Color disabled{0, 0, 0, 0};  // not interactable
  Color track{0, 0, 0, 0};     // a gauge's unfilled part
  UiIcon icon;                 // drawn centred over the face (none: no shapes)
  float iconSize = 0.62f;      // of the rectangle's smaller side
  Color iconColor{1, 1, 1, 1};
  Color iconDetail{0, 0, 0, 0.35f};
  bool tint = true;  // the picture's colour tints the fill (its alpha always applies)
};

class UiSkin {
 public:
  Color disabledText{0.71f, 0.73f, 0.78f, 1};  // a disabled control's caption, over its disabled face
  Color refusedEdge{1, 0.33f, 0.33f, 1};       // the edge a control flashes when it refuses a click
  Color caret{1, 0.8f, 0.2f, 1};               // an entry field's caret and edge while it has the keyboard
  Color selection{1, 0.85f, 0.2f, 1};          // the frame round the control the gamepad has selected
  Color toggleOn{0.18f, 0.65f, 0.42f, 1}, toggleOff{0.24f, 0.28f, 0.36f, 1}, toggleKnob{0.95f, 0.96f, 0.98f, 1};

  void set(const std::string& sprite, const Look& look) { looks_[sprite] = look; }
  const Look* find(const std::string& sprite) const;
  void clear() { looks_.clear(); }

 private:
  std::map<std::string, Look, std::less<>> looks_;
};

// The game's one skin.
UiSkin& uiSkin();

}  // namespace engine
