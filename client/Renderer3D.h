#pragma once
// The 3D scene on OpenGL 3.3 core (using only what OpenGL ES 3.0 and WebGL 2 also have): it
// draws a DrawList and knows nothing of the game.
//
// One frame: the shadow map (the sun's view of the things near the camera, drawn into a depth
// texture), the opaque shapes (instanced, one call per model or mesh) lit by the sun with soft
// shadows (several filtered taps of the shadow map), a hemisphere of sky light, gloss on paint,
// glass and water, surface patterns (lane markings and kerbs, windows lit at night, mottled
// ground, layered rock, moving waves), snow on upper faces and fog; the outline round the
// player's car; the sky (gradient, sun, clouds, stars) where nothing else was drawn; see-through
// shapes; falling rain or snow around the camera; and, while the motion blur is on, the picture
// smeared toward its edges and blended with the frames before.
#include <memory>
#include <string>

#include "client/DrawList.h"

namespace client {

class Renderer3D {
 public:
  Renderer3D();
  ~Renderer3D();
  Renderer3D(const Renderer3D&) = delete;
  Renderer3D& operator=(const Renderer3D&) = delete;

  // Builds the shaders and buffers (a GL context must be current). False, with error lines,
  // when the context cannot run them; draw() then only clears.
  bool init();

  // Draws the list into the rectangle (x, y, width, height; pixels from the bottom left) of
  // the target's picture, leaving depth testing off and blending on for the interface.
  void draw(const DrawList& list, int x, int y, int width, int height);
  // The framebuffer draw() draws into: 0 (the default) is the window's own, another the
  // frame's picture kept offscreen (client/FramePicture.h).
  void setTarget(unsigned framebuffer) { target_ = framebuffer; }

  // Waits until every GL command given so far has run.
  static void finish();
  // The name of the GL implementation drawing ("llvmpipe (LLVM 15.0.6, 256 bits)", ...).
  static std::string deviceName();

  struct Stats {
    int drawCalls = 0;
    int shapes = 0;        // instances drawn in the main pass
    int shadowShapes = 0;  // instances drawn into the shadow map
  };
  const Stats& lastFrame() const { return stats_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Stats stats_;
  unsigned target_ = 0;
};

}  // namespace client
