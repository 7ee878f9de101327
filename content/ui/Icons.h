#pragma once
// The game's icons, each drawn from simple shapes (engine/ui/UiIcon.h) in its main colour with
// markings in its detail colour: the money and nitrous, the controls, the HUD's readouts and
// the setup pages' pictures. The skin hands them out under their sprite names
// (content/ui/Skin.cpp), which is where their colours are chosen.
#include "engine/ui/UiIcon.h"

namespace content::ui {

enum class Icon {
  Coin,
  Gem,
  Nitrous,
  Lock,
  ArrowUp,
  ArrowLeft,
  ArrowRight,
  Pause,
  Camera,
  Reset,
  Check,
  Star,
  Close,
  Flag,
  Clock,
  Speed,  // a gauge whose needle is in the detail colour
  Trophy,
  Gear,
  Play,
  PedalGas,
  PedalBrake,
  Car,
  Sun,
  Moon,
  Rain,
  Snow,
  Sunrise,
  Mountain,
  City,
  Waves,
  Dunes,
  Road,
  Cars,
  Drift,
  Parking,
  Pine  // the last
};

// The shapes of an icon.
engine::UiIcon iconShapes(Icon icon);

}  // namespace content::ui
