#include "client/FramePicture.h"

#include <algorithm>

#include "client/Gl.h"
#include "engine/core/Log.h"

namespace client {

FramePicture::~FramePicture() { release(); }

void FramePicture::release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
  drawn_ = false;
}

bool FramePicture::bind(int width, int height) {
  if (!fbo_ || width != width_ || height != height_) {
    release();
    if (failed_ || width <= 0 || height <= 0) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      engine::log::error(
          "Window: the frame's picture could not be made; frames are drawn into the window and "
          "screenshots cannot be saved");
      failed_ = true;
      release();
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
    width_ = width;
    height_ = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  drawn_ = true;
  return true;
}

void FramePicture::show() {
  if (!fbo_) return;
  glDisable(GL_SCISSOR_TEST);  // it would clip the copy
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool FramePicture::read(int width, int height, std::vector<std::uint8_t>& rgba) const {
  if (!fbo_ || !drawn_ || width < width_ || width % width_ != 0 || height != height_ * (width / width_)) return false;
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height_));
  while (glGetError() != GL_NO_ERROR) {}  // an error left by earlier work is not this read's
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  if (glGetError() != GL_NO_ERROR) return false;
  std::vector<std::uint8_t> frame(bottomUp.size());
  for (int y = 0; y < height_; ++y)
    std::copy_n(&bottomUp[static_cast<std::size_t>(height_ - 1 - y) * row], row,
                &frame[static_cast<std::size_t>(y) * row]);
  for (std::size_t i = 3; i < frame.size(); i += 4) frame[i] = 255;
  rgba = width == width_ ? std::move(frame) : enlarged(frame, width_, height_, width / width_);
  return true;
}

std::vector<std::uint8_t> FramePicture::enlarged(const std::vector<std::uint8_t>& rgba, int width, int height,
                                                 int times) {
  const std::size_t w = static_cast<std::size_t>(width), k = static_cast<std::size_t>(times);
  const std::size_t outRow = w * k * 4;
  std::vector<std::uint8_t> out(outRow * static_cast<std::size_t>(height) * k);
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    std::uint8_t* first = &out[y * k * outRow];
    for (std::size_t x = 0; x < w; ++x)
      for (std::size_t i = 0; i < k; ++i) std::copy_n(&rgba[(y * w + x) * 4], 4, first + (x * k + i) * 4);
    for (std::size_t i = 1; i < k; ++i) std::copy_n(first, outRow, first + i * outRow);
  }
  return out;
}

}  // namespace client
