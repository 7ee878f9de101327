#pragma once
// The post-process that smooths the edges of a frame drawn without multisampling: a pass over
// the whole picture that finds where the brightness steps (an edge of a car, a barrier, a
// kerb), and there blends the pixel with its neighbours along the edge and a little across
// it, so that a staircase of pixels turns into a ramp of colours between the two sides.
// Flat areas are copied as they are.
//
//   EdgeSmoothing pass;
//   pass.init();                           // with the GL context current; false: not available
//   pass.run(sceneTexture, width, height); // into the bound framebuffer, over its whole size
//
// The look is the implementer's: a Sobel gradient of the brightness gives the edge's
// direction; five taps along the edge (reaching farther on near-level and near-upright
// edges, whose steps are long) and two across it, half a pixel each side, are averaged and
// kept within the brightest and darkest neighbour, so nothing bleeds past the edge. Edges
// whose contrast is under a twentieth of the brightness scale are left alone: noise and
// soft shading would only blur.
#include "client/GlProgram.h"

namespace client {

class EdgeSmoothing {
 public:
  EdgeSmoothing() = default;
  ~EdgeSmoothing();
  EdgeSmoothing(const EdgeSmoothing&) = delete;
  EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;

  bool init();
  bool ready() const { return program_.ready() && vao_ != 0; }
  // Draws the smoothed picture of sceneTexture (width x height, linear filtering) over the
  // bound framebuffer; depth test, blending and the scissor are left off.
  void run(unsigned sceneTexture, int width, int height) const;

 private:
  gl::Program program_;
  unsigned vao_ = 0;
};

}  // namespace client
