#pragma once
// The picture of the window's frame, kept offscreen: each frame is drawn into it (the 3D
// scene, the intro film, the interface), swap shows it by copying it into the window, and it
// stays until the next frame is drawn, so a screenshot reads the very frame the player saw
// instead of drawing the world again (the window's own buffer is undefined once swapped).
//
//   picture.bind(w, h, smoothing);   // the 3D world is drawn into picture.sceneFramebuffer()
//   ... draw the world ...
//   picture.resolve();               // its edges smoothed into the picture, which is bound
//   ... draw the interface ...       // into picture.framebuffer(), already smooth
//   picture.show();                  // into the window's buffer; then swap it
//   picture.read(w, h, rgba);    // a screenshot, between frames
//
// The world's edges are smoothed as the anti-aliasing setting asks: by multisampling (a
// multisampled target, resolved into the picture with a framebuffer blit), or by the
// edge-smoothing pass (client/EdgeSmoothing.h) over a picture of the world, or not at all.
// Where the context cannot make a multisampled target, or is OpenGL ES (WebGL 2), the
// edge-smoothing pass stands in.
//
// A GL context must be current for every call, and stay so until the picture goes.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/EdgeSmoothing.h"

namespace client {

// How the world's edges are smoothed; the numbers are the stored setting's.
enum class Smoothing { Off = 0, EdgePass = 1, Multisample = 2 };

class FramePicture {
 public:
  FramePicture() = default;
  ~FramePicture();
  FramePicture(const FramePicture&) = delete;
  FramePicture& operator=(const FramePicture&) = delete;

  // Binds the world's target for drawing at width x height, made anew when the size or the
  // smoothing changed (what it held goes). False, with an error line once, when the GL cannot
  // make the picture: the frame is then drawn straight into the window (framebuffer 0),
  // unsmoothed, and cannot be read.
  bool bind(int width, int height, Smoothing smoothing = Smoothing::Off);
  // The framebuffer the world is drawn into between bind and resolve.
  unsigned sceneFramebuffer() const;
  // The world's picture, its edges smoothed, into the picture, which is left bound.
  void resolve();
  // The picture's framebuffer, or 0 (the window's) without one: the interface is drawn here.
  unsigned framebuffer() const { return fbo_; }
  // The smoothing in use since the last bind (a multisampling that cannot be had is the pass).
  Smoothing smoothing() const { return used_; }

  // Copies the frame into the window's buffer, to be swapped onto the screen.
  void show();

  // The frame as last drawn, the top row first, 4 bytes a pixel (alpha 255). width and height
  // are the picture's size or a whole multiple of it (a capture at several times the screen):
  // then each pixel fills a square of that many pixels on a side, the frame shown larger,
  // with no detail that was not drawn. False when no frame of that size is kept.
  bool read(int width, int height, std::vector<std::uint8_t>& rgba) const;

  // Each pixel of the width x height picture in (top row first) as a times x times square.
  static std::vector<std::uint8_t> enlarged(const std::vector<std::uint8_t>& rgba, int width, int height, int times);

 private:
  void release();
  void releaseScene();
  bool makeMultisampled();
  bool makeEdgeTarget();
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  // The world's own target while it is smoothed: multisampled renderbuffers, or a texture the
  // edge-smoothing pass reads.
  unsigned sceneFbo_ = 0, sceneColor_ = 0, sceneTexture_ = 0, sceneDepth_ = 0;
  Smoothing used_ = Smoothing::Off;
  std::unique_ptr<EdgeSmoothing> pass_;
  bool noMultisampling_ = false, noPass_ = false;  // found wanting once, not tried again
  int width_ = 0, height_ = 0;
  bool drawn_ = false;  // a frame has been drawn at this size
  bool failed_ = false;
};

}  // namespace client
