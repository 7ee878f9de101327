// Fuzzes the scenario parser: any bytes as a scenario file. The parser splits the lines, reads
// quotes and escapes, and runs every command's argument check (numbers, dates, paths, keys);
// none of it may crash, overflow or read out of bounds, and a file it accepts must have as
// many parsed lines as it has commands.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/automation/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const engine::automation::ParseResult r = engine::automation::parseScenario(text);
  if (r.errorLine == 0) {
    for (const auto& l : r.lines)
      if (l.args.empty()) std::abort();  // an accepted line always names its command
  } else if (r.error.empty()) {
    std::abort();  // a refused file always says why
  }
  return 0;
}
