/*
 * Turns a time-of-day number into light, from one fixed table of sun angles and colours. The sun
 * and the day sky both look up their row through the same function, so they match as long as
 * callers pass both the same number. The night sky uses its own constants and reads no row.
 */
#include "content/environments/Daylight.h"

#include <array>
#include <cmath>

#include "engine/render/Light.h"

namespace content::environments {
namespace {

using engine::Color;

// One row per time of day: a low warm morning sun in the east, a high white noon sun, a low
// orange evening sun in the west.
const std::array<Daylight, 3> kDaylight = {{
    {24,
     70,
     {1.0f, 0.88f, 0.72f, 1},
     1.05f,
     {0.36f, 0.56f, 0.86f, 1},
     {0.93f, 0.85f, 0.76f, 1},
     {0.48f, 0.5f, 0.58f, 1},
     0.35f},
    {58,
     160,
     {1.0f, 0.97f, 0.92f, 1},
     1.15f,
     {0.22f, 0.45f, 0.86f, 1},
     {0.7f, 0.82f, 0.95f, 1},
     {0.44f, 0.5f, 0.6f, 1},
     0.3f},
    {11,
     250,
     {1.0f, 0.6f, 0.34f, 1},
     1.0f,
     {0.28f, 0.34f, 0.6f, 1},
     {1.0f, 0.62f, 0.42f, 1},
     {0.5f, 0.42f, 0.48f, 1},
     0.4f},
}};

}  // namespace

const Daylight& daylight(int dayTime) {
  // Checked before the cast, since a negative number would become a huge index.
  if (dayTime < 0 || dayTime > 2) dayTime = 1;
  return kDaylight[static_cast<std::size_t>(dayTime)];
}

engine::GameObject& addSun(engine::World& w, int dayTime) {
  const Daylight& d = daylight(dayTime);
  auto& o = w.createObject("Directional Light");
  const float el = d.elevation * engine::kDeg2Rad, az = d.azimuth * engine::kDeg2Rad;
  // Unit vector towards the sun, with east as +x. Noon's 58 and 160 degrees give about (0.18,
  // 0.85, -0.50): high, and a little east of south.
  const engine::Vec3 toSun(std::cos(el) * std::sin(az), std::sin(el), std::cos(el) * std::cos(az));
  // Negated because the light shines away from the sun.
  o.transform().lookAt(-toSun);
  auto& light = o.addComponent<engine::Light>();
  light.color = d.sun;
  light.intensity = d.intensity;
  return o;
}

void paintDaySky(engine::Material& sky, int dayTime) {
  const Daylight& d = daylight(dayTime);
  sky.setColor("_SkyTint", d.zenith);
  sky.setColor("_HorizonColor", d.horizon);
  sky.setColor("_Ambient", d.ambient);
  sky.setFloat("_Clouds", d.clouds);
}

void paintNightSky(engine::Material& sky) {
  sky.setColor("_SkyTint", Color(0.02f, 0.03f, 0.1f, 1));
  sky.setColor("_HorizonColor", Color(0.09f, 0.11f, 0.22f, 1));
  sky.setColor("_Ambient", Color(0.13f, 0.15f, 0.26f, 1));
  // The day painter never writes this tint, nor the scale, stars and night values below, so a
  // material painted for night keeps them if repainted for day.
  sky.setColor("_LightTint", Color(0.62f, 0.72f, 1.0f, 1));
  sky.setFloat("_LightScale", 0.32f);
  sky.setFloat("_Stars", 1);
  sky.setFloat("_Night", 1);
  sky.setFloat("_Clouds", 0.2f);
}

}  // namespace content::environments
