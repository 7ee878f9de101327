// kestrel-economy: plays the twenty levels headless as a player would, without and with the
// double-reward videos, and writes what the coins and gems did (tools/economy/EconomyPlayer.h).
//   kestrel-economy [--levels N] [--csv FILE] [--table FILE] [--prices FILE]
// --csv: a row per level of each career; --table: the Markdown tables of docs/economy.md;
// --prices: the car prices and the upgrade price, the yardsticks the plot draws them against.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/core/Log.h"
#include "tools/economy/EconomyPlayer.h"

int main(int argc, char** argv) {
  int levels = 20;
  std::string csvPath, tablePath, pricesPath;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--levels" && i + 1 < argc) {
      char* end = nullptr;
      const long n = std::strtol(argv[++i], &end, 10);
      if (*end || n < 1 || n > 20) {
        std::fprintf(stderr, "kestrel-economy: --levels needs 1 to 20\n");
        return 2;
      }
      levels = static_cast<int>(n);
    } else if (a == "--csv" && i + 1 < argc) {
      csvPath = argv[++i];
    } else if (a == "--table" && i + 1 < argc) {
      tablePath = argv[++i];
    } else if (a == "--prices" && i + 1 < argc) {
      pricesPath = argv[++i];
    } else {
      std::fprintf(stderr, "usage: kestrel-economy [--levels N] [--csv FILE] [--table FILE] [--prices FILE]\n");
      return 2;
    }
  }
  engine::log::setErrorsToStderr(false);
  std::vector<economy::Career> careers;
  try {
    for (bool videos : {false, true}) {
      economy::Career c = economy::play({.videos = videos, .levels = levels});
      std::fprintf(stderr, "%s: %zu levels, %d races%s\n", videos ? "with videos" : "without videos", c.rows.size(),
                   c.races, c.stalledAt >= 0 ? (", stopped at level " + std::to_string(c.stalledAt)).c_str() : "");
      careers.push_back(std::move(c));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kestrel-economy: %s\n", e.what());
    return 1;
  }
  auto write = [](const std::string& path, const std::string& text) {
    if (path.empty()) {
      std::cout << text;
      return true;
    }
    std::ofstream f(path, std::ios::trunc);
    f << text;
    return static_cast<bool>(f);
  };
  if (!write(csvPath, economy::csv(careers)) || !write(tablePath, economy::markdown(careers)) ||
      (!pricesPath.empty() && !write(pricesPath, economy::prices()))) {
    std::fprintf(stderr, "kestrel-economy: cannot write the results\n");
    return 1;
  }
  return 0;
}
