#pragma once
// Where every shown widget sits on the screen and which of them take the pointer: worked out
// from the scene in one place, so that what the window draws, what a player's click in the
// window lands on and what a scenario's pointer presses are the same.
//
//   engine::UiLayout layout = engine::layOutUi(world, width, height);
//   if (engine::GameObject* o = layout.hit(x, y)) ...     // topmost widget under (x, y)
//
// Coordinates are screen pixels from the bottom-left corner, y up. The scene's interface is
// made for a 1280 x 720 reference screen (engine/ui/UiRect.h): it is laid out in reference
// units on a canvas of the screen's shape at least 1280 x 720 units large, then scaled by
// canvasScale to the screen. So a page that fits 1280 x 720 fits every screen, with what is
// anchored to an edge or a corner at that edge or corner, and text grows and shrinks with
// the rest (`scale`).
//
// Roots are laid out in creation order and children after (over) their parent, in order; only
// active objects count. A widget sits at its layout rectangle (UiRect) inside its parent's,
// moved by its transform's local offset (panels slide in and out that way); one without a
// layout rectangle covers its parent's, moved by its local offset. Pictures (Image, RawImage)
// catch the pointer, so that what lies under them cannot be clicked through, unless they have
// faded out (a cleared fade overlay lets it pass) or are decorations (not a raycast target);
// buttons, toggles and entry fields take it even when invisible. While a test ad shows it
// covers everything: only its close control does something (see overlayClose).
//
// A layout is a snapshot: take a fresh one once the scene has changed.
#include <vector>

#include "engine/core/ModalOverlay.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace engine {

class World;

struct UiLayout {
  struct Widget {
    Ref<GameObject> object;
    Rect rect;  // screen pixels
    bool takesPointer = false;
    bool control = false;  // a button, toggle or entry field
  };
  std::vector<Widget> widgets;  // every shown object with a widget component, in drawing order
  float width = 0, height = 0;  // the screen, pixels
  float scale = 1;              // screen pixels per reference unit
  ModalOverlay overlay;         // what holds the screen over the page (a test ad), if anything
  // Its close control: shown once the overlay says it may be closed, in the first corner (top
  // right, top left, bottom right, bottom left) where it lies over no control of the page
  // behind it, so that a click meant for the overlay never lands on the page once it has gone.
  // Empty while it does not show.
  Rect overlayClose;
  bool overlayCloseShown = false;
  bool hasSelection = false;  // the control the gamepad has selected (engine/ui/UiNavigation.h)
  Rect selection;

  // The topmost widget under the point that takes the pointer, or none.
  GameObject* hit(float x, float y) const;
  // What a fingertip at the point lands on: the topmost widget under it when that is a control
  // or a part of one; otherwise the control nearest the point among those drawn over that
  // widget (over the whole page when nothing is under the point) whose box, grown about its
  // middle to at least reach x reach pixels, holds the point. So a control smaller than a
  // fingertip still takes a touch just beside it, and a dialog's card or dim layer keeps the
  // page behind it out of a finger's reach as it does the mouse's.
  GameObject* touchHit(float x, float y, float reach) const;
  // The widget of that object, if it is shown.
  const Widget* find(const GameObject& o) const;
};

// The interface of the world on a width x height screen.
UiLayout layOutUi(World& world, float width, float height);

}  // namespace engine
