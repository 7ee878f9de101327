// The scenario's `ads` commands: they steer the simulated ad services.
//   ads A fill on|off        whether service A fills its loads
//   ads B fill on|off        whether service B's placements get ready
//   ads outcome watched|skipped|failed   how the viewer ends the next ads
//   ads duration S           how long a watched ad holds the screen (seconds)
//   ads delay S              how long a load takes (seconds)
//   ads close                the viewer closes the ad on screen now
#include <string>
#include <vector>

#include "engine/ads/Ads.h"
#include "engine/automation/Arguments.h"
#include "engine/automation/Commands.h"

namespace engine::ads {
namespace {

using automation::Args;

constexpr double kMaxSeconds = 3600;

bool checkAds(const Args& a, std::string& why) {
  if (a.size() == 2 && (a[0] == "duration" || a[0] == "delay")) {
    double s;
    if (automation::parseNumber(a[1], s) && s >= 0 && s <= kMaxSeconds) return true;
    return why = "ads " + a[0] + " needs a number of seconds from 0 to 3600", false;
  }
  const bool ok = a.size() == 3   ? (a[0] == "A" || a[0] == "B") && a[1] == "fill" && (a[2] == "on" || a[2] == "off")
                  : a.size() == 2 ? a[0] == "outcome" && (a[1] == "watched" || a[1] == "skipped" || a[1] == "failed")
                                  : a[0] == "close";
  if (!ok) why = "ads takes: A|B fill on|off, outcome watched|skipped|failed, duration S, delay S, close";
  return ok;
}

int runAds(World& w, const Args& a, std::string&) {
  AdSystem& ads = w.system<AdSystem>();
  if (a.size() == 3) {
    ads.setFill(a[0][0], a[2] == "on");
  } else if (a[0] == "outcome") {
    ads.setOutcome(a[1] == "watched" ? Outcome::Watched : a[1] == "skipped" ? Outcome::Skipped : Outcome::Failed);
  } else if (a[0] == "duration" || a[0] == "delay") {
    double s = 0;
    automation::parseNumber(a[1], s);
    a[0] == "duration" ? ads.setDuration(s) : ads.setLoadDelay(s);
  } else {
    ads.closeAd();
  }
  return automation::kOk;
}

[[maybe_unused]] const bool kRegistered =
    automation::addCommand({.name = "ads", .minArgs = 1, .maxArgs = 3, .check = checkAds, .run = runAds});

}  // namespace
}  // namespace engine::ads
