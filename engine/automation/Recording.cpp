/*
 * Writes a Recording as lines of text closed by a checksum, and reads such text back.
 * parseRecording checks the format, then the checksum, and only then the lines, filling a local
 * recording that is handed over once everything holds. saveRecording and loadRecording put the
 * file around this. Writer and reader depend on each other in pairs (word and the tokenizer,
 * exactText and parseExact, the order of lines and the checks on it), so a change to one side
 * needs the other.
 */
#include "engine/automation/Recording.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/automation/Arguments.h"
#include "engine/automation/FileText.h"
#include "engine/automation/Ranges.h"
#include "engine/automation/RecordedEvents.h"
#include "engine/automation/Scenario.h"
#include "engine/automation/StateHash.h"
#include "engine/core/BuildInfo.h"

namespace engine::automation {
namespace {

constexpr std::size_t kHashesPerLine = 32;

// A word as the scenario tokenizer reads it back: quoted when it holds what would split it.
std::string word(const std::string& w) {
  // An empty word has to be quoted, or it would vanish between its spaces and shift the words
  // after it.
  bool plain = !w.empty();
  for (char c : w)
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"' || c == '\\' || c == '#') plain = false;
  if (plain) return w;
  std::string out = "\"";
  // Tabs and carriage returns stand unchanged inside the quotes. A newline has to be escaped
  // because the reader splits the text into lines first; it also means that no word can imitate
  // the start of the checksum line.
  for (char c : w) {
    if (c == '"')
      out += "\\\"";
    else if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out + "\"";
}

std::uint64_t checksumOf(const std::string& text, std::size_t n) {
  Hasher h;
  h.bytes(text.data(), n);
  return h.value();
}

// Exactly 16 lower-case digits, four bits each, so the value fills 64 bits and cannot overflow.
// The last two digits "1f" give 1 << 4 | 15 = 31.
bool parseHex64(const std::string& s, std::uint64_t& out) {
  if (s.size() != 16) return false;
  std::uint64_t v = 0;
  for (char c : s) {
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (d < 0) return false;
    v = v << 4 | static_cast<std::uint64_t>(d);
  }
  out = v;
  return true;
}

bool parseWhole(const std::string& s, long long lo, long long hi, long long& out) {
  long long v;
  if (!parseInt(s, v) || v < lo || v > hi) return false;
  out = v;
  return true;
}

// Digits only: "-1" is no seed (strtoull would read it as 2^64 - 1), nor are "+1" and " 1".
bool parseSeed(const std::string& s, std::uint64_t& out) {
  std::uint64_t v;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // The end pointer refuses trailing characters, as in "12x", and the error code a number past 64
  // bits. v is read only after these tests.
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  out = v;
  return true;
}

}  // namespace

std::string exactText(double v) {
  char buf[64];
  // Hexadecimal digits show a binary fraction without rounding: 0.5 can be written as 0x1p-1.
  std::snprintf(buf, sizeof buf, "%a", v);
  return buf;
}

bool parseExact(const std::string& s, double& out) {
  // As exactText writes them: no space or '+' before the number (strtod would skip and take them).
  if (s.empty() || std::isspace(static_cast<unsigned char>(s[0])) || s[0] == '+') return false;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // *end refuses anything left after the number. strtod also takes "inf" and "nan", and turns a
  // number too large into infinity; isfinite refuses these.
  if (*end || !std::isfinite(v)) return false;
  out = v;
  return true;
}

std::string recordingText(const Recording& r) {
  std::ostringstream o;
  // parseRecording compares this line as raw text before it splits any words, so it must stay the
  // first, with one space and nothing after the number.
  o << kRecordingMagic << " " << kRecordingFormat << "\n";
  o << "game " << word(r.version) << " " << word(r.build) << "\n";
  o << "seed " << r.seed << "\n";
  o << "dt " << exactText(r.dt) << "\n";
  o << "clock " << word(r.clock) << "\n";
  o << "screen " << r.screenWidth << " " << r.screenHeight << "\n";
  for (const StoreEntry& e : r.store) {
    if (e.isString)
      o << "store string " << word(e.key) << " " << word(e.sval) << "\n";
    else
      o << "store int " << word(e.key) << " " << e.ival << "\n";
  }
  for (const RecordedEvent& e : r.events) {
    o << "event " << e.frame;
    for (const auto& w : e.words) o << " " << word(w);
    o << "\n";
  }
  for (std::size_t i = 0; i < r.hashes.size(); i += kHashesPerLine) {
    // The number is that of the line's first hash, counted from 1: 70 hashes make lines that start
    // at 1, 33 and 65.
    o << "hashes " << i + 1;
    for (std::size_t k = i; k < r.hashes.size() && k < i + kHashesPerLine; ++k) o << " " << hashHex(r.hashes[k]);
    o << "\n";
  }
  o << "end " << r.hashes.size() << " " << hashHex(r.endHash) << "\n";
  std::string text = o.str();
  // Taken over all the text so far, including the newline just before "checksum"; the reader has
  // to cut at the same place.
  text += "checksum " + hashHex(checksumOf(text, text.size())) + "\n";
  return text;
}

bool parseRecording(const std::string& text, const std::string& source, Recording& out, std::string& why) {
  const std::string magic = std::string(kRecordingMagic) + " ";
  if (text.compare(0, magic.size(), magic) != 0) return why = source + " is not a Kestrel replay", false;
  const std::size_t firstEnd = text.find('\n');
  const std::string format =
      text.substr(magic.size(), firstEnd == std::string::npos ? std::string::npos : firstEnd - magic.size());
  // Judged before the checksum, so a replay of another format is named as such and not called
  // damaged.
  if (format != std::to_string(kRecordingFormat))
    return why = source + " is a replay of format " + format + "; this game reads format " +
                 std::to_string(kRecordingFormat),
           false;

  // The checksum line closes the file; what precedes it must add up to it.
  std::size_t body = text.rfind("\nchecksum ");
  if (body == std::string::npos) return why = source + " is damaged: it is cut short (no checksum at its end)", false;
  // Steps over the newline that was found, so that it counts as part of the summed text. The 9
  // below is the length of "checksum ".
  ++body;
  std::string tail = text.substr(body + 9);
  if (!tail.empty() && tail.back() == '\n') tail.pop_back();
  std::uint64_t stored = 0;
  if (!parseHex64(tail, stored)) return why = source + " is damaged: its checksum line is unreadable", false;
  if (stored != checksumOf(text, body)) return why = source + " is damaged: its checksum does not match", false;

  Recording r;
  bool haveGame = false, haveEnd = false;
  long long endFrames = -1;
  std::istringstream in(text.substr(0, body));
  std::string line;
  int n = 0;
  // Sets why and returns false, so a caller can report and leave in one statement.
  auto bad = [&](const std::string& what) {
    why = source + " is damaged: line " + std::to_string(n) + ": " + what;
    return false;
  };
  while (std::getline(in, line)) {
    ++n;
    if (n == 1) continue;  // magic and format, read above
    std::vector<std::string> w;
    std::string err;
    if (!tokenize(line, w, err)) return bad(err);
    if (w.empty()) return bad("an empty line");
    const std::string& k = w[0];
    long long a = 0, b = 0;
    if (k == "game" && w.size() == 3) {
      r.version = w[1];
      r.build = w[2];
      haveGame = true;
      // Judged as soon as the line is read, so a recording from another build gets this message
      // and not a complaint about some later event. The next branch makes sure that no other line
      // comes earlier.
      if (r.version != build::version() || r.build != build::id())
        return why = source + " was recorded by Kestrel " + r.version + " (build " + r.build + "); this is Kestrel " +
                     build::version() + " (build " + build::id() + "), which may play it differently",
               false;
    } else if (!haveGame) {
      return bad("the game that recorded it is not named first");
    } else if (k == "seed" && w.size() == 2) {
      if (!parseSeed(w[1], r.seed)) return bad("a bad seed");
    } else if (k == "dt" && w.size() == 2) {
      if (!parseExact(w[1], r.dt) || !(r.dt >= kMinFrameTime) || r.dt > kMaxFrameTime) return bad("a bad frame time");
    } else if (k == "clock" && w.size() == 2) {
      r.clock = w[1];
    } else if (k == "screen" && w.size() == 3) {
      if (!parseWhole(w[1], 1, kMaxScreenSide, a) || !parseWhole(w[2], 1, kMaxScreenSide, b))
        return bad("a bad screen size");
      r.screenWidth = static_cast<int>(a);
      r.screenHeight = static_cast<int>(b);
    } else if (k == "store" && w.size() == 4 && (w[1] == "int" || w[1] == "string")) {
      StoreEntry e;
      e.key = w[2];
      e.isString = w[1] == "string";
      if (e.isString) {
        e.sval = w[3];
      } else {
        if (!parseWhole(w[3], INT32_MIN, INT32_MAX, a)) return bad("a bad stored integer");
        e.ival = static_cast<std::int32_t>(a);
      }
      r.store.push_back(std::move(e));
    } else if (k == "event" && w.size() >= 3) {
      if (!parseWhole(w[1], 0, INT64_MAX, a)) return bad("a bad frame number");
      // Equal frame numbers are allowed: several events may come before one frame, and they keep
      // the order in which they were written.
      if (!r.events.empty() && a < r.events.back().frame) return bad("events out of order");
      r.events.push_back({a, std::vector<std::string>(w.begin() + 2, w.end())});
      // Checked while loading, so an event that no replay may hold stops the whole file before
      // anything is played.
      if (std::string what; !replayable(r.events.back().words, what))
        return why = source + " is refused: line " + std::to_string(n) + " holds " + what, false;
    } else if (k == "hashes" && w.size() >= 3) {
      // The line has to continue the count: after 32 hashes only "hashes 33" fits, so a missing or
      // repeated line is noticed.
      if (!parseWhole(w[1], 1, INT64_MAX, a) || a != static_cast<long long>(r.hashes.size()) + 1)
        return bad("hashes out of order");
      for (std::size_t i = 2; i < w.size(); ++i) {
        std::uint64_t h = 0;
        if (!parseHex64(w[i], h)) return bad("a bad hash");
        r.hashes.push_back(h);
      }
    } else if (k == "end" && w.size() == 3) {
      if (!parseWhole(w[1], 0, INT64_MAX, endFrames) || !parseHex64(w[2], r.endHash)) return bad("a bad end");
      haveEnd = true;
    } else {
      return bad("unknown line '" + line + "'");
    }
  }
  if (!haveGame) return why = source + " is damaged: the game that recorded it is not named", false;
  if (!haveEnd) return why = source + " is damaged: it has no end", false;
  if (endFrames != r.frames())
    return why = source + " is damaged: it ends after " + std::to_string(endFrames) +
                 " frames but holds the hashes of " + std::to_string(r.frames()),
           false;
  // An event may carry the number just past the last frame. Ten frames are 0 to 9, and what came
  // after the last of them has 10.
  if (!r.events.empty() && r.events.back().frame > r.frames())
    return why = source + " is damaged: an event comes after its last frame", false;
  out = std::move(r);
  return true;
}

bool saveRecording(const std::string& path, const Recording& r, std::string& why) {
  const std::string text = recordingText(r);
  // Binary mode keeps each newline as one byte on every platform, so the file holds exactly the
  // text that was summed.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return why = "cannot write the replay '" + path + "'", false;
  f.write(text.data(), static_cast<std::streamsize>(text.size()));
  f.close();
  // The stream buffers, so a full disk may show only when close flushes; hence the second test
  // after it.
  if (!f) return why = "cannot write the replay '" + path + "'", false;
  return true;
}

bool loadRecording(const std::string& path, Recording& out, std::string& why) {
  std::string text;
  switch (readFileText(path, kMaxRecordingBytes, text)) {
    case FileText::Read:
      return parseRecording(text, "'" + path + "'", out, why);
    case FileText::TooLarge:
      return why = "the replay '" + path + "' is larger than " + sizeText(kMaxRecordingBytes) +
                   ", more than any recording this game makes",
             false;
    case FileText::Unreadable:
      break;
  }
  return why = "cannot read the replay '" + path + "'", false;
}

}  // namespace engine::automation
