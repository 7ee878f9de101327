#pragma once
// The picture of the window's frame, kept offscreen: each frame is drawn into it (the 3D
// scene, the intro film, the interface), swap shows it by copying it into the window, and it
// stays until the next frame is drawn, so a screenshot reads the very frame the player saw
// instead of drawing the world again (the window's own buffer is undefined once swapped).
//
//   picture.bind(w, h);          // the frame is drawn into it (renderer.setTarget(picture.framebuffer()))
//   ... draw ...
//   picture.show();              // into the window's buffer; then swap it
//   picture.read(w, h, rgba);    // a screenshot, between frames
//
// A GL context must be current for every call, and stay so until the picture goes.
#include <cstdint>
#include <vector>

namespace client {

class FramePicture {
 public:
  FramePicture() = default;
  ~FramePicture();
  FramePicture(const FramePicture&) = delete;
  FramePicture& operator=(const FramePicture&) = delete;

  // Binds the picture for drawing at width x height, made anew when the size changed (what
  // it held goes). False, with an error line once, when the GL cannot make one: the frame is
  // then drawn straight into the window (framebuffer 0) and cannot be read.
  bool bind(int width, int height);
  // The framebuffer a frame is drawn into: the picture's, or 0 (the window's) without one.
  unsigned framebuffer() const { return fbo_; }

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
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  bool drawn_ = false;  // a frame has been drawn at this size
  bool failed_ = false;
};

}  // namespace client
