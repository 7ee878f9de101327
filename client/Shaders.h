/*
 * Holds the GLSL source text for each pass of the 3D picture: lit shapes, their outline, the
 * shadow depth, sky, weather and a final blur. Each vertex source passes its out variables by name
 * to a fragment source, so a rename has to be made on both sides. kSceneVertex and kShadowVertex
 * read positions and instance matrices from the same attribute locations, and the depth drawn by
 * the shadow pass is what shadowAt compares against in the lit pass. The sky and blur passes read
 * no vertex attributes and build their triangle from gl_VertexID. The sky and the patterned
 * surfaces call hash or noise, so they do not compile without kNoise ahead of them.
 */
#pragma once
// The 3D renderer's shaders (GLSL 3.30 and GLSL ES 3.00 alike; the #version line is added
// when they are built).
namespace client::shaders {

// A hash of a point and smooth value noise over the plane, for the fragment shaders that
// pattern surfaces and clouds (put before their sources).
inline const char* kNoise = R"(
float hash(vec2 p) {
  vec3 p3 = fract(vec3(p.xyx) * 0.1031);
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}
)";

// ---- the shapes: vertex and instance attributes shared by the lit and the shadow pass ----
inline const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iM0;
layout(location = 5) in vec4 iM1;
layout(location = 6) in vec4 iM2;
layout(location = 7) in vec4 iM3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iColor2;
layout(location = 10) in vec4 iParams;
layout(location = 11) in vec3 iN0;  // the normals' matrix (inverse transpose of the model's)
layout(location = 12) in vec3 iN1;
layout(location = 13) in vec3 iN2;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uOutline;
uniform vec3 uBendEye;      // the camera
uniform vec4 uBendAxes;     // xy: ahead, zw: to the right (horizontal, unit)
uniform vec2 uBend;         // down and aside, per metre ahead squared
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec3 vLocal;
out vec4 vBase;
out vec4 vColor2;
out vec4 vParams;
out vec4 vLightPos;
void main() {
  mat4 M = mat4(iM0, iM1, iM2, iM3);
  vec3 n = normalize(mat3(iN0, iN1, iN2) * aNormal);
  vec4 world = M * vec4(aPos, 1.0);
  world.xyz += n * uOutline;
  vWorld = world.xyz;
  vNormal = n;
  vUv = aUv;
  vLocal = aPos * vec3(length(M[0].xyz), length(M[1].xyz), length(M[2].xyz));
  // Painted corners take the material's colour; the others keep their own. The finish rides in alpha.
  vec3 base = aColor.a > 0.9 ? aColor.rgb * iColor.rgb : aColor.rgb;
  vBase = vec4(base, aColor.a);
  vColor2 = iColor2;
  vParams = vec4(iParams.xyz, iParams.w);
  vLightPos = uLightViewProj * world;
  // The world's bend, for the picture only: light, shadows and fog keep the flat world.
  vec2 rel = world.xz - uBendEye.xz;
  float ahead = max(dot(rel, uBendAxes.xy), 0.0);
  vec4 bent = world;
  bent.y -= uBend.x * ahead * ahead;
  bent.xz += uBendAxes.zw * (uBend.y * ahead * ahead);
  gl_Position = uViewProj * bent;
}
)";

// Built once per surface kind with SURFACE defined (0 plain, paint and lamps; 2 asphalt;
// 3 barrier; 4 ground; 5 rock; 6 water; 7 windows), so each shape pays only for its own
// pattern; and once more with LAMPS (the most headlights) for the frames that have any.
inline const char* kSceneFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec3 vLocal;
in vec4 vBase;
in vec4 vColor2;
in vec4 vParams;
in vec4 vLightPos;
uniform vec3 uEye;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uNight;
uniform float uRain;
uniform float uTime;
uniform float uAlpha;
uniform int uShadows;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform highp sampler2DShadow uShadowMap;
uniform int uLampCount;
uniform vec4 uLampPos[4];   // xyz: a car's headlights, w: reach (m)
uniform vec4 uLampDir[4];   // xyz: where they point
out vec4 fragColor;

// 1 inside a band of half width w round d = 0, smoothed over a pixel.
float band(float d, float w) {
  float fw = max(fwidth(d), 1e-4);
  return 1.0 - smoothstep(w - fw, w + fw, abs(d));
}

float shadowAt(vec3 n) {
  if (uShadows == 0) return 1.0;
  vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float slope = clamp(1.0 - abs(dot(n, uLightDir)), 0.0, 1.0);
  float z = p.z - (0.0015 + 0.004 * slope);
  float r = 1.5 * uShadowTexel;
  // Two filtered taps a texel and a half apart: a soft edge at a small cost.
  float s = texture(uShadowMap, vec3(p.xy + vec2(r, r * 0.4), z));
  s += texture(uShadowMap, vec3(p.xy - vec2(r, r * 0.4), z));
  s *= 0.5;
  // Fade out toward the map's edges instead of stopping at a line.
  vec2 edge = min(p.xy, 1.0 - p.xy);
  float fade = smoothstep(0.0, 0.08, min(edge.x, edge.y));
  return mix(1.0, mix(1.0 - uShadowStrength, 1.0, s), fade);
}

vec3 skyColor(vec3 dir) {
  return mix(uHorizon, uZenith, sqrt(clamp(dir.y, 0.0, 1.0)));
}

void main() {
  float finish = vBase.a;
  vec3 base = vBase.rgb;
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toEye = uEye - vWorld;
  float dist = length(toEye);
  vec3 v = toEye / max(dist, 1e-4);
  float gloss = finish > 0.9 ? 0.35 : (finish > 0.15 && finish < 0.4 ? 0.9 : 0.0);
  float glow = vParams.y;
  if (finish > 0.4 && finish < 0.6) glow = max(glow, 0.45 + 0.55 * uNight);

#if SURFACE == 2
  // Asphalt: lane edge lines, a dashed centre line, red and white kerbs, wet in the rain.
  float hw = max(vParams.w, 1.0);
  float au = abs(vUv.x);
  base *= 0.88 + 0.2 * noise(vWorld.xz * 1.3);
  base = mix(base, vec3(0.95), band(au - (hw - 0.5), 0.14));
  base = mix(base, vColor2.rgb, band(vUv.x, 0.1) * step(fract(vUv.y / 12.0), 0.45));
  float kerb = step(hw, au);
  base = mix(base, mix(vec3(0.8, 0.13, 0.1), vec3(0.92), step(0.5, fract(vUv.y / 3.0))), kerb);
  gloss = 0.6 * uRain;  // only a wet road shines
  base *= 1.0 - 0.2 * uRain;
#elif SURFACE == 3
  // Barrier panels, every other one striped when the place has stripes.
  float seam = band(fract(vUv.y / 4.0) - 0.5, 0.02);
  base = mix(base, vColor2.rgb, step(0.5, vParams.w) * step(0.5, fract(vUv.y / 4.0)));
  base *= (1.0 - 0.35 * seam) * (0.88 + 0.12 * clamp(vUv.x, 0.0, 1.0));
#elif SURFACE == 4
  // Ground: mottled, in patches.
  float m = noise(vWorld.xz * 0.11) * 0.65 + noise(vWorld.xz * 0.53) * 0.35;
  base *= 0.84 + 0.3 * m;
#elif SURFACE == 5
  // Rock in layers.
  float layer = sin(vWorld.y * 1.4 + noise(vWorld.xz * 0.08) * 4.0) * 0.5 + 0.5;
  base *= 0.82 + 0.25 * layer;
#elif SURFACE == 6
  // Water: moving waves mirroring the sky.
  vec2 p = vWorld.xz;
  vec2 slope = vec2(cos(p.x * 0.21 + uTime * 1.1) * 0.5 + cos((p.x + p.y) * 0.37 - uTime * 1.5) * 0.35,
                    cos(p.y * 0.17 + uTime * 0.9) * 0.5 + cos((p.y - p.x) * 0.41 + uTime * 1.3) * 0.35) * 0.12;
  n = normalize(vec3(-slope.x, 1.0, -slope.y));
  float fres = pow(1.0 - max(dot(n, v), 0.0), 4.0);
  base = mix(base, skyColor(reflect(-v, n)), 0.2 + 0.7 * fres);
  gloss = 1.0;
#elif SURFACE == 7
  // Rows of windows on the walls, a share of them lit at night.
  if (abs(n.y) < 0.5) {
    float across = abs(n.x) > abs(n.z) ? vLocal.z : vLocal.x;
    vec2 cell = vec2(across / 2.8, (vLocal.y + 1000.0) / 3.3);
    vec2 f = fract(cell);
    float win = step(0.22, f.x) * step(f.x, 0.78) * step(0.25, f.y) * step(f.y, 0.8);
    float lit = step(0.45, hash(floor(cell) + floor(vWorld.xz * 0.05) * 13.0));
    vec3 dayGlass = mix(vec3(0.16, 0.2, 0.27), skyColor(reflect(-v, n)), 0.45);
    vec3 nightGlass = mix(vec3(0.05, 0.06, 0.08), vec3(1.0, 0.82, 0.45), lit);
    base = mix(base, mix(dayGlass, nightGlass, uNight), win);
    glow = max(glow, win * lit * uNight * 0.9);
    gloss = max(gloss, win * 0.5);
  }
#endif

  // Snow lies on what faces up.
  base = mix(base, vec3(0.93, 0.95, 0.98), vParams.z * smoothstep(0.45, 0.8, n.y));

  float ndl = max(dot(n, -uLightDir), 0.0);
  float sh = ndl > 0.0 ? shadowAt(n) : 1.0;
  vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uLightColor * ndl * sh;
  // Headlights at night and in the rain: a pool of light ahead of each car.
#ifdef LAMPS
  for (int i = 0; i < LAMPS; ++i) {  // the unused ones reach nowhere
    vec3 d = vWorld - uLampPos[i].xyz;
    float len = length(d);
    float cone = smoothstep(0.82, 0.95, dot(d / max(len, 1e-3), uLampDir[i].xyz));
    float reach = 1.0 - smoothstep(0.3 * uLampPos[i].w, uLampPos[i].w, len);
    light += vec3(1.0, 0.93, 0.78) * (cone * reach * max(dot(n, -d / max(len, 1e-3)), 0.0) * 1.6);
  }
#endif
  vec3 color = base * light;
  if (gloss > 0.0) {
    vec3 h = normalize(v - uLightDir);
    float spec = pow(max(dot(n, h), 0.0), 24.0 + 60.0 * gloss);
    color += uLightColor * (spec * gloss * sh * 0.8);
    float fres = pow(1.0 - max(dot(n, v), 0.0), 3.0);
    color = mix(color, skyColor(reflect(-v, n)), fres * gloss * 0.45);
  }
  color = mix(color, base, clamp(glow, 0.0, 1.0));
  float fog = 1.0 - exp(-(uFogDensity * dist) * (uFogDensity * dist));
  fragColor = vec4(mix(color, uFogColor, clamp(fog, 0.0, 1.0)), uAlpha);
}
)";

// Fills the shape with one unlit colour. The outline's width comes from kSceneVertex, which moves
// each corner along its world normal by uOutline after the instance matrix has been applied; the
// normal has unit length by then, so an instance scaled up ten times gets the same rim as a small
// one. The width is in world units, so under a perspective view it narrows on screen with
// distance. None of the varyings are read here, which GLSL allows, and the alpha of uOutlineColor
// goes out unchanged for the blending to use.
inline const char* kOutlineFragment = R"(
uniform vec4 uOutlineColor;
out vec4 fragColor;
void main() { fragColor = uOutlineColor; }
)";

// The shadow pass needs only where each corner lands in the sun's view.
inline const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 iM0;
layout(location = 5) in vec4 iM1;
layout(location = 6) in vec4 iM2;
layout(location = 7) in vec4 iM3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0)); }
)";

inline const char* kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// ---- the sky: one triangle over the whole view, at the far plane ----
inline const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel's far-plane point is taken back to the world, divided by w, and turned into a
// direction from uEye, so the matrix and the eye must belong to the same view. Below the horizon
// the colour reaches uGround by h = -1/6. Stars sit in grid cells, about 6 in 1000 holding one.
// Adding 0.12 to h keeps the cloud plane finite at the horizon, where cover also fades to nothing.
// With uClouds 0.5 cover rises over noise 0.3 to 0.85, so noise 0.575 gives 0.5, and high up the
// cloud hides 0.5 * 0.75 = 0.375 of the sky.
inline const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uEye;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uLightDir;
uniform vec3 uSunColor;
uniform float uStars;
uniform float uClouds;
uniform float uNight;
uniform float uTime;
out vec4 fragColor;
void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uEye);
  float h = dir.y;
  vec3 col = h >= 0.0 ? mix(uHorizon, uZenith, pow(clamp(h, 0.0, 1.0), 0.55))
                      : mix(uHorizon, uGround, clamp(-h * 6.0, 0.0, 1.0));
  vec3 toSun = -uLightDir;
  float s = max(dot(dir, toSun), 0.0);
  float clear = 1.0 - 0.85 * uClouds;
  col += uSunColor * (pow(s, 900.0) * 4.0 + pow(s, 40.0) * 0.18 + pow(s, 6.0) * 0.08) * clear;
  if (h > 0.0) {
    if (uStars > 0.0) {
      vec2 q = vec2(atan(dir.z, dir.x) * 160.0, h * 260.0);
      vec2 cell = floor(q);
      float star = step(0.994, hash(cell));
      float d = length(fract(q) - 0.5);
      float tw = 0.6 + 0.4 * sin(uTime * 3.0 + hash(cell + 7.0) * 20.0);
      col += vec3(star * (1.0 - smoothstep(0.05, 0.3, d)) * tw * uStars * clear * smoothstep(0.03, 0.2, h));
    }
    vec2 p = dir.xz / (h + 0.12) * 1.3 + vec2(uTime * 0.012, uTime * 0.004);
    float n = noise(p) * 0.65 + noise(p * 2.7) * 0.35;
    float cover = smoothstep(1.0 - uClouds - 0.2, 1.0 - uClouds + 0.35, n) * smoothstep(0.0, 0.18, h);
    vec3 lit = mix(vec3(1.0), uSunColor, 0.25) * (1.0 - 0.85 * uNight);
    vec3 cloud = mix(lit, uHorizon * 0.75, 0.35 + 0.4 * uClouds);
    col = mix(col, cloud, cover * (0.55 + 0.4 * uClouds));
  }
  fragColor = vec4(col, 1.0);
}
)";

// ---- rain and snow: small quads placed round the camera from their seeds and the time ----
inline const char* kWeatherVertex = R"(
layout(location = 0) in vec4 aSeed;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uRight;
uniform vec3 uUp;
uniform float uTime;
uniform int uSnow;
out vec2 vQuad;
out float vFade;
const vec3 kBox = vec3(36.0, 22.0, 36.0);
void main() {
  int corner = gl_VertexID % 6;
  vec2 q = vec2(corner == 1 || corner == 2 || corner == 4 ? 1.0 : -1.0, corner == 2 || corner == 4 || corner == 5 ? 1.0 : -1.0);
  vQuad = q;
  float speed = uSnow == 1 ? 1.4 + aSeed.w : 14.0 + 6.0 * aSeed.w;
  vec3 p = aSeed.xyz * kBox;
  p.y -= uTime * speed;
  if (uSnow == 1) {
    p.x += sin(uTime * 0.9 + aSeed.w * 30.0) * 0.6;
    p.z += cos(uTime * 0.7 + aSeed.w * 20.0) * 0.6;
  } else {
    p.x -= uTime * 1.5;
  }
  // Wrapped into the box round the camera, so the fall never runs out.
  vec3 rel = mod(p - uEye + kBox * 0.5, kBox) - kBox * 0.5;
  vec3 world = uEye + rel;
  vFade = (1.0 - smoothstep(0.6, 1.0, length(rel.xz) / (kBox.x * 0.5))) * smoothstep(uSnow == 1 ? 2.5 : 0.5, uSnow == 1 ? 6.0 : 2.0, length(rel));
  if (uSnow == 1) {
    float size = 0.045 + 0.03 * aSeed.w;
    world += uRight * q.x * size + uUp * q.y * size;
  } else {
    vec3 axis = normalize(vec3(-0.1, -1.0, 0.0));
    vec3 side = normalize(cross(axis, world - uEye));
    world += side * q.x * 0.012 + axis * q.y * (0.35 + 0.25 * aSeed.w);
  }
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// vQuad runs from -1 to 1 across the quad. A flake is a disc: alpha 0.9 out to 0.55 of the radius
// and 0 from 1 on, so the quad's corners vanish. A raindrop is brightest on its centre line and
// toward y = 1, which is its lower end because the vertex shader's axis points down: 0.45 there,
// 0.225 halfway along, 0 at the top. vFade hides particles close to the camera and those nearing
// the sides of the box, where wrapping would make them jump. The tint is not multiplied by alpha,
// so the blending has to do that.
inline const char* kWeatherFragment = R"(
in vec2 vQuad;
in float vFade;
uniform int uSnow;
uniform vec3 uTint;
out vec4 fragColor;
void main() {
  float a;
  if (uSnow == 1) {
    a = 1.0 - smoothstep(0.55, 1.0, length(vQuad));
    a *= 0.9;
  } else {
    a = (1.0 - abs(vQuad.x)) * (0.5 + 0.5 * vQuad.y) * 0.45;
  }
  fragColor = vec4(uTint, a * vFade);
}
)";

// ---- the motion blur: the new picture smeared toward its edges, blended with the last ----
inline const char* kPostVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Takes eight samples from the pixel toward a point slightly below the middle, where the picture
// stays sharp within a distance of 0.05. Dividing by 7 makes the first sample the pixel itself and
// the last the full reach: with uAmount 1 and a distance of 0.6 or more, that is 6 percent of the
// way in. Sampling inward keeps the lookups inside the picture. uKeep is the old picture's share,
// so it must be 0 while uHistory holds nothing yet, and at 1 the new picture would never show. If
// the output is fed back, 0.5 leaves a frame shares of 0.5, 0.25, 0.125.
inline const char* kBlurFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uHistory;
uniform float uAmount;
uniform float uKeep;
out vec4 fragColor;
void main() {
  vec2 d = vUv - vec2(0.5, 0.45);
  float reach = uAmount * 0.06 * smoothstep(0.05, 0.6, length(d));
  vec3 c = vec3(0.0);
  for (int i = 0; i < 8; ++i) c += texture(uScene, vUv - d * reach * float(i) / 7.0).rgb;
  c /= 8.0;
  vec3 last = texture(uHistory, vUv).rgb;
  fragColor = vec4(mix(c, last, uKeep), 1.0);
}
)";

}  // namespace client::shaders
