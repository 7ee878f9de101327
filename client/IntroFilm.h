#pragma once
// The intro film shown in place of a recorded video: a short title sequence made from the
// game's own art. Cars race down a coast road at sunset while the camera cuts between a low
// roadside shot, a chase and a sweep round the leader; the title "KESTREL" grows in letter by
// letter, a line about the game follows, and the picture fades out before the end. Every
// frame is a function of the film's time alone, so it can be drawn at any moment (and
// tested) without playing it.
#include <string>

#include "client/DrawList.h"
#include "engine/ui/Rect.h"

namespace client {

class Canvas2D;
class Font;

namespace film {

inline constexpr double kLength = 28;  // seconds, the length of the video it stands in for

// The 3D frame at film time t (seconds from its start; wraps past the end).
DrawList scene(double t);
// The film's titles over its picture in rect, at film time t.
void titles(Canvas2D& canvas, const Font& font, const engine::Rect& rect, double t);
// How bright the picture is at time t: 0 black (fading in at the start, out at the end) .. 1.
float brightness(double t);

}  // namespace film
}  // namespace client
