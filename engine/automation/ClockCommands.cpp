// The scenario's commands on the local clock:
//   clock-set "YYYY-MM-DD HH:MM:SS"   sets it
//   clock-advance HOURS               moves it on
#include "engine/automation/Arguments.h"
#include "engine/automation/Commands.h"
#include "engine/core/Clock.h"

namespace engine::automation {
namespace {

// Each check parses its argument only to validate it, and run parses the same text again.
// Command::operator() calls check first, which is why run can ignore the parse result.
[[maybe_unused]] const bool kRegistered = addCommands({
    {.name = "clock-set",
     .minArgs = 1,
     .maxArgs = 1,
     .check =
         [](const Args& a, std::string& why) {
           LocalDateTime t;
           // The comma expression fills in why and yields false, and || reaches it only when
           // parsing fails.
           return LocalDateTime::parse(a[0], t) ||
                  (why = "clock-set needs a real date and time as \"YYYY-MM-DD HH:MM:SS\"", false);
         },
     .run =
         [](World&, const Args& a, std::string&) {
           LocalDateTime t;
           LocalDateTime::parse(a[0], t);
           clock::set(t);
           return kOk;
         }},
    {.name = "clock-advance",
     .minArgs = 1,
     .maxArgs = 1,
     .check =
         [](const Args& a, std::string& why) {
           double h;
           // The && order matters: h has no initial value and is compared only once parseNumber
           // has succeeded. Both 0 and the limit itself are accepted.
           return (parseNumber(a[0], h) && h >= 0 && h <= clock::kMaxAdvanceHours) ||
                  (why = "clock-advance needs hours from 0 to " +
                         std::to_string(static_cast<long>(clock::kMaxAdvanceHours)),
                   false);
         },
     .run =
         [](World&, const Args& a, std::string&) {
           double h;
           parseNumber(a[0], h);
           clock::advanceHours(h);
           return kOk;
         }},
});

}  // namespace
}  // namespace engine::automation
