/*
 * Reads a file whole in 64 KiB pieces, giving up once it passes the caller's bound.
 */
#include "engine/automation/FileText.h"

#include <fstream>

namespace engine::automation {

FileText readFileText(const std::string& path, std::size_t maxBytes, std::string& out) {
  out.clear();
  std::ifstream f(path, std::ios::binary);
  if (!f) return FileText::Unreadable;
  std::string text;
  char buf[1 << 16];
  while (f) {
    f.read(buf, sizeof buf);
    const auto n = static_cast<std::size_t>(f.gcount());
    // Tested before appending, so text never outgrows the bound; a file of exactly maxBytes still
    // passes.
    if (text.size() + n > maxBytes) return FileText::TooLarge;
    text.append(buf, n);
  }
  if (f.bad()) return FileText::Unreadable;  // a folder, or a read that failed part way
  out = std::move(text);
  return FileText::Read;
}

std::string sizeText(std::size_t bytes) {
  // 16777216 gives "16 MiB"; 1000000 is no whole multiple, so "1000000 bytes".
  if (bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace engine::automation
