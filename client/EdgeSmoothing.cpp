/*
 * Runs a full-screen fragment pass that softens brightness steps in a finished picture. init()
 * must succeed once with a GL context current before run() draws anything, since both depend on
 * the shader program and the vertex array. For each pixel the shader measures contrast against its
 * four direct neighbours, copies the pixel if that is below 0.05, and otherwise blends along the
 * edge. A level edge gives reach 3, so its outer taps lie three pixels away, while a diagonal one
 * gives reach 1. The blend fades in with contrast: 0.125 lies midway between 0.05 and 0.2, so half
 * of it is applied.
 */
#include "client/EdgeSmoothing.h"

#include "client/Gl.h"
#include "client/Shaders.h"

namespace client {
namespace {

// GLSL 3.30 and ES 3.00 alike, as the renderer's own (client/Shaders.h).
const char* kEdgeFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;
float lumaAt(vec2 uv) { return dot(texture(uScene, uv).rgb, vec3(0.299, 0.587, 0.114)); }
void main() {
  vec3 centre = texture(uScene, vUv).rgb;
  vec2 px = vec2(uTexel.x, 0.0), py = vec2(0.0, uTexel.y);
  float n = lumaAt(vUv + py), s = lumaAt(vUv - py), e = lumaAt(vUv + px), w = lumaAt(vUv - px);
  float ne = lumaAt(vUv + px + py), nw = lumaAt(vUv - px + py);
  float se = lumaAt(vUv + px - py), sw = lumaAt(vUv - px - py);
  float c = dot(centre, vec3(0.299, 0.587, 0.114));
  float lo = min(c, min(min(n, s), min(e, w)));
  float hi = max(c, max(max(n, s), max(e, w)));
  if (hi - lo < 0.05) {
    fragColor = vec4(centre, 1.0);
    return;
  }
  vec2 g = vec2((ne + 2.0 * e + se) - (nw + 2.0 * w + sw), (nw + 2.0 * n + ne) - (sw + 2.0 * s + se));
  float len = length(g);
  if (len < 1e-4) {
    fragColor = vec4(centre, 1.0);
    return;
  }
  vec2 normal = g / len;
  vec2 along = vec2(-normal.y, normal.x);
  float level = max(abs(along.x), abs(along.y));  // 1 on a level or upright edge, 0.71 on a diagonal
  float reach = mix(1.0, 3.0, smoothstep(0.8, 0.99, level));
  vec2 t = along * uTexel * reach;
  vec3 line = (texture(uScene, vUv + t).rgb + texture(uScene, vUv - t).rgb +
               texture(uScene, vUv + 0.5 * t).rgb + texture(uScene, vUv - 0.5 * t).rgb + centre) / 5.0;
  vec2 across = normal * uTexel * 0.5;
  vec3 cross = 0.5 * (texture(uScene, vUv + across).rgb + texture(uScene, vUv - across).rgb);
  vec3 smoothed = mix(line, cross, 0.4);
  vec3 nbLo = min(centre, min(min(texture(uScene, vUv + py).rgb, texture(uScene, vUv - py).rgb),
                              min(texture(uScene, vUv + px).rgb, texture(uScene, vUv - px).rgb)));
  vec3 nbHi = max(centre, max(max(texture(uScene, vUv + py).rgb, texture(uScene, vUv - py).rgb),
                              max(texture(uScene, vUv + px).rgb, texture(uScene, vUv - px).rgb)));
  float strength = smoothstep(0.05, 0.2, hi - lo);
  fragColor = vec4(mix(centre, clamp(smoothed, nbLo, nbHi), strength), 1.0);
}
)";

}  // namespace

// Needs the GL context still current if init() made the vertex array; with vao_ at 0 this body
// makes no GL call.
EdgeSmoothing::~EdgeSmoothing() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool EdgeSmoothing::init() {
  // Repeated calls cost nothing once ready, and a failed build leaves vao_ untouched, so init()
  // can be tried again.
  if (ready()) return true;
  if (!program_.build("edge smoothing", shaders::kPostVertex, kEdgeFragment)) return false;
  if (!vao_) glGenVertexArrays(1, &vao_);
  return ready();
}

void EdgeSmoothing::run(unsigned sceneTexture, int width, int height) const {
  // An empty size would also divide by zero in the texel step below.
  if (!ready() || width <= 0 || height <= 0) return;
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  program_.use();
  glUniform1i(program_.uniform("uScene"), 0);
  // One pixel's step in texture coordinates: a width of 1280 gives about 0.00078.
  glUniform2f(program_.uniform("uTexel"), 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sceneTexture);
  glBindVertexArray(vao_);
  // No vertex buffer is set up here, so the vertex shader gets no attribute data for these three
  // vertices.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  // Blending is switched on whatever its state was before, while the depth test and scissor stay
  // disabled for whatever draws next.
  glEnable(GL_BLEND);
}

}  // namespace client
