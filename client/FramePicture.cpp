/*
 * Keeps each frame in an offscreen framebuffer, with a second one for the world while its edges
 * are smoothed. bind makes or reuses both and picks the one the world goes into, resolve brings
 * the second into the first, and show and read copy the first to the window or to memory. A GL
 * name of 0 means the object does not exist, so without fbo_ those later steps do nothing. used_
 * records which world target exists and steers both sceneFramebuffer and resolve.
 */
#include "client/FramePicture.h"

#include <algorithm>
#include <string_view>

#include "client/EdgeSmoothing.h"
#include "client/Gl.h"
#include "engine/core/Log.h"

namespace client {
namespace {

constexpr int kSamples = 4;  // the multisampled target's samples a pixel (fewer if the GL allows fewer)

// A renderbuffer of width x height in format, multisampled with samples above 1.
unsigned renderbuffer(unsigned format, int width, int height, int samples = 1) {
  unsigned id = 0;
  glGenRenderbuffers(1, &id);
  glBindRenderbuffer(GL_RENDERBUFFER, id);
  if (samples > 1)
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  else
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  return id;
}

// A framebuffer of a colour renderbuffer (or, with colorTexture, a texture) and a depth
// renderbuffer, left bound; true when the GL can draw into it.
bool makeFramebuffer(unsigned& fbo, unsigned color, bool colorTexture, unsigned depth) {
  while (glGetError() != GL_NO_ERROR) {}  // an error left by earlier work is not this one's
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  if (colorTexture)
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  else
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  // Both tests are needed: a refused call shows as an error, while attachments that are valid
  // alone but unsupported together show only in the status.
  return glGetError() == GL_NO_ERROR && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace

FramePicture::~FramePicture() { release(); }

// Names of 0 are skipped, so a half-made target can be released too. Setting used_ back to Off
// makes sceneFramebuffer fall back to fbo_ and makes the next bind rebuild whatever smoothing is
// asked for.
void FramePicture::releaseScene() {
  if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
  if (sceneColor_) glDeleteRenderbuffers(1, &sceneColor_);
  if (sceneTexture_) glDeleteTextures(1, &sceneTexture_);
  if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
  sceneFbo_ = sceneColor_ = sceneTexture_ = sceneDepth_ = 0;
  used_ = Smoothing::Off;
}

// The failure flags and pass_ outlive this: a target that could not be made is not tried again at
// another size.
void FramePicture::release() {
  releaseScene();
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
  drawn_ = false;
}

bool FramePicture::bind(int width, int height, Smoothing smoothing) {
  // A new size releases the world's target as well, which leaves used_ at Off; the comparison
  // further down then rebuilds it at the new size though the setting has not changed.
  if (!fbo_ || width != width_ || height != height_) {
    release();
    if (failed_ || width <= 0 || height <= 0) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
    color_ = renderbuffer(GL_RGBA8, width, height);
    depth_ = renderbuffer(GL_DEPTH_COMPONENT24, width, height);
    if (!makeFramebuffer(fbo_, color_, false, depth_)) {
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
  // Known failures are applied before the comparison with used_. Otherwise a Multisample request
  // served by EdgePass would differ from used_ at each bind, and the target would be rebuilt every
  // frame.
  if (smoothing == Smoothing::Multisample && noMultisampling_) smoothing = Smoothing::EdgePass;
  if (smoothing == Smoothing::EdgePass && noPass_) smoothing = Smoothing::Off;
  if (smoothing != used_) {
    releaseScene();
    if (smoothing == Smoothing::Multisample && !makeMultisampled()) {
      noMultisampling_ = true;
      engine::log::warning("Window: the world cannot be multisampled here; its edges are smoothed by a pass instead");
      smoothing = Smoothing::EdgePass;
    }
    if (smoothing == Smoothing::EdgePass && !makeEdgeTarget()) {
      noPass_ = true;
      engine::log::error("Window: the edge-smoothing pass cannot be made; edges are drawn as they fall");
      smoothing = Smoothing::Off;
    }
    // Set only now, because releaseScene and the failed attempts reset it to Off.
    used_ = smoothing;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer());
  drawn_ = true;
  return true;
}

unsigned FramePicture::sceneFramebuffer() const { return used_ == Smoothing::Off ? fbo_ : sceneFbo_; }

// Not on OpenGL ES (WebGL 2): there a blit may not draw into a multisampled framebuffer, and
// the renderer's motion blur shows its frame with one, so a blurred frame would be lost.
bool FramePicture::makeMultisampled() {
  const GLubyte* version = glGetString(GL_VERSION);
  if (version && std::string_view(reinterpret_cast<const char*>(version)).find("OpenGL ES") != std::string_view::npos)
    return false;
  int most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  // With a limit of 2 the target gets 2 samples, with 16 it gets 4; a limit of 1, or a failed
  // query that leaves 0, is refused.
  const int samples = std::min(kSamples, most);
  if (samples < 2) return false;
  // Colour and depth must have the same sample count, or the framebuffer is incomplete.
  sceneColor_ = renderbuffer(GL_RGBA8, width_, height_, samples);
  sceneDepth_ = renderbuffer(GL_DEPTH_COMPONENT24, width_, height_, samples);
  if (makeFramebuffer(sceneFbo_, sceneColor_, false, sceneDepth_)) return true;
  releaseScene();
  return false;
}

bool FramePicture::makeEdgeTarget() {
  if (!pass_) pass_ = std::make_unique<EdgeSmoothing>();
  if (!pass_->init()) return false;
  glGenTextures(1, &sceneTexture_);
  glBindTexture(GL_TEXTURE_2D, sceneTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps; with level 0 alone the texture would be
  // incomplete and could not be sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  sceneDepth_ = renderbuffer(GL_DEPTH_COMPONENT24, width_, height_);
  if (makeFramebuffer(sceneFbo_, sceneTexture_, true, sceneDepth_)) return true;
  releaseScene();
  return false;
}

void FramePicture::resolve() {
  if (!fbo_) return;
  glDisable(GL_SCISSOR_TEST);  // it would clip the copy
  if (used_ == Smoothing::Multisample) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    // The blit averages the samples, which needs source and destination rectangles of the same
    // size. Only colour is copied, so the world's depth stays behind in sceneDepth_.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  } else if (used_ == Smoothing::EdgePass) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    pass_->run(sceneTexture_, width_, height_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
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
  // For an 800 x 450 picture, 1600 x 900 passes with factor 2, 1600 x 800 fails on the height and
  // 1200 on the remainder. The test for a smaller width also stops 0 x 0, which would pass the
  // other two as factor 0.
  if (!fbo_ || !drawn_ || width < width_ || width % width_ != 0 || height != height_ * (width / width_)) return false;
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height_));
  while (glGetError() != GL_NO_ERROR) {}  // an error left by earlier work is not this read's
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  // bottomUp has no room for padding: an alignment of 8 would stretch a 3-pixel row from 12 bytes
  // to 16 and write past the end.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  if (glGetError() != GL_NO_ERROR) return false;
  std::vector<std::uint8_t> frame(bottomUp.size());
  // GL returns the bottom row first, so at height 450 output row 0 takes row 449.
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
  // Builds the first row of each block, then copies it down. At width 2 and times 3 a row is 24
  // bytes, source pixel 1 fills columns 3 to 5, and source row 1 starts at byte 72.
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    std::uint8_t* first = &out[y * k * outRow];
    for (std::size_t x = 0; x < w; ++x)
      for (std::size_t i = 0; i < k; ++i) std::copy_n(&rgba[(y * w + x) * 4], 4, first + (x * k + i) * 4);
    for (std::size_t i = 1; i < k; ++i) std::copy_n(first, outRow, first + i * outRow);
  }
  return out;
}

}  // namespace client
