// The scenario's `ads` commands: they steer the simulated ad services.
//   ads A fill on|off        whether service A fills its loads
//   ads B fill on|off        whether service B's placements get ready
//   ads outcome watched|skipped|failed   how the viewer ends the next ads
//   ads duration S           how long a watched ad holds the screen (seconds)
//   ads delay S              how long a load takes (seconds)
//   ads close                the viewer closes the ad on screen now
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ads/Ads.h"
#include "engine/automation/Commands.h"

namespace engine::ads {
namespace {

bool parseSeconds(const std::string& s, double& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(out) && out >= 0;
}

int adsCommand(World& w, const std::vector<std::string>& a, std::string& message) {
  using namespace engine::automation;
  const char* usage =
      "ads takes: A|B fill on|off, outcome watched|skipped|failed, duration S, delay S, close";
  AdSystem& ads = w.system<AdSystem>();
  if (a.size() == 3 && (a[0] == "A" || a[0] == "B") && a[1] == "fill" && (a[2] == "on" || a[2] == "off")) {
    ads.setFill(a[0][0], a[2] == "on");
    return kOk;
  }
  if (a.size() == 2 && a[0] == "outcome") {
    if (a[1] == "watched") ads.setOutcome(Outcome::Watched);
    else if (a[1] == "skipped") ads.setOutcome(Outcome::Skipped);
    else if (a[1] == "failed") ads.setOutcome(Outcome::Failed);
    else return message = usage, kMalformed;
    return kOk;
  }
  if (a.size() == 2 && (a[0] == "duration" || a[0] == "delay")) {
    double s;
    if (!parseSeconds(a[1], s)) return message = "ads " + a[0] + " needs a number of seconds >= 0", kMalformed;
    if (a[0] == "duration") ads.setDuration(s);
    else ads.setLoadDelay(s);
    return kOk;
  }
  if (a.size() == 1 && a[0] == "close") {
    ads.closeAd();
    return kOk;
  }
  message = usage;
  return kMalformed;
}

[[maybe_unused]] const bool registered = automation::addCommand("ads", adsCommand);

}  // namespace
}  // namespace engine::ads
