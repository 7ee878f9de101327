#pragma once
// Reads a file that the command line names (a scenario, a recording) whole, up to a bound: a
// device or a file that never ends (/dev/zero) stops being read once past it, so it cannot
// fill the memory.
//
//   std::string text;
//   switch (readFileText(path, kMaxScenarioBytes, text)) {
//     case FileText::Read: ...
//     case FileText::Unreadable: ...   // no such file, no right to read it, a folder
//     case FileText::TooLarge: ...     // text holds nothing then
//   }
#include <cstddef>
#include <string>

namespace engine::automation {

enum class FileText { Read, Unreadable, TooLarge };

FileText readFileText(const std::string& path, std::size_t maxBytes, std::string& out);

// "16 MiB", "64 MiB": a bound as messages give it.
std::string sizeText(std::size_t bytes);

}  // namespace engine::automation
