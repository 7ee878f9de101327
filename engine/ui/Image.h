#pragma once
// A picture of the interface: a sprite tinted by a colour, optionally drawn only in part
// (a gauge or a countdown ring) by its fill fraction.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Component {
 public:
  std::string sprite;  // the sprite's name; empty draws a plain rectangle of the colour
  Color color{1, 1, 1, 1};
  FillMethod fillMethod = FillMethod::Horizontal;
  bool raycastTarget = true;  // catches the pointer (false: a decoration the pointer passes through)

  float fillAmount() const { return fill_; }
  // Clamped to 0..1; a value that is not a number writes an error line and changes nothing.
  void setFillAmount(float f);

 private:
  float fill_ = 1;
};

}  // namespace engine
