/*
 * Holds the screen's state in process-wide variables; the size and pixel ratio setters keep the
 * old value on bad input, while the two flags are taken as given.
 */
#include "engine/render/Screen.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine::screen {
namespace {
int g_width = 1280;
int g_height = 720;
bool g_fullScreen = false;
float g_pixelRatio = 1;
bool g_touchScreen = false;
}  // namespace

bool fullScreen() { return g_fullScreen; }
void setFullScreen(bool on) { g_fullScreen = on; }

bool touchScreen() { return g_touchScreen; }
void setTouchScreen(bool on) { g_touchScreen = on; }

float pixelRatio() { return g_pixelRatio; }
void setPixelRatio(float ratio) {
  // The finite test is needed for NaN, which fails both comparisons and would get through them;
  // 0.25 and 16 themselves are accepted.
  if (!std::isfinite(ratio) || ratio < 0.25f || ratio > 16) {
    log::error(cat("Pixel ratio ", ratio, " ignored: it must be from 0.25 to 16"));
    return;
  }
  g_pixelRatio = ratio;
}

int width() { return g_width; }
int height() { return g_height; }

void setSize(int w, int h) {
  if (w <= 0 || h <= 0) {
    log::error(cat("Screen size ", w, " x ", h, " ignored: both sides must be positive"));
    return;
  }
  g_width = w;
  g_height = h;
}

}  // namespace engine::screen
