/*
 * Takes the recording options from the command line, checks which of them may go together, and
 * decides from the disk whether the recording's file may be written. Words go from argv into a
 * RecordingOptions one option at a time; the filled struct is then judged as a whole, and the
 * target path on its own. Every refusal puts its message in why. No state is kept between calls,
 * and the target check only looks at the disk, so it can be repeated.
 */
#include "engine/automation/RecordingOptions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/automation/Arguments.h"
#include "engine/automation/Recording.h"

namespace engine::automation {

const char* const kRecordingUsage =
    "  --record FILE                    writes what the player does (input with its frame, seed, frame time,\n"
    "                                   starting store) to FILE, a new file or an earlier recording; with\n"
    "                                   --script, what the scenario does\n"
    "  --replay FILE                    plays a recording back to exactly the same result, headless or in the\n"
    "                                   window; every frame's state is checked against the recording\n"
    "  --hash-every N                   prints \"hash FRAME HEX\" of the game state every N frames\n";

// On success i stands on the value, not after it: with --record at argv[3] it returns with i at 4,
// and the caller's own loop step goes on to 5. An option given twice keeps its later value.
int takeRecordingOption(int argc, char** argv, int& i, RecordingOptions& o, std::string& why) {
  const std::string a = argv[i];
  if (a != "--record" && a != "--replay" && a != "--hash-every") return 0;
  if (i + 1 >= argc) {
    why = a == "--hash-every" ? "--hash-every needs a number of frames" : a + " needs a file";
    return -1;
  }
  const std::string v = argv[++i];
  if (a == "--hash-every") {
    long long n;
    if (!parseInt(v, n) || n < 1 || n > 1'000'000'000) {
      why = "--hash-every needs a whole number of frames from 1 to 1000000000, got '" + v + "'";
      return -1;
    }
    o.hashEvery = n;
  } else if (v.empty()) {
    // An empty string in record or replay means the option was not given, so an empty value has to
    // stop here or it would be silently ignored.
    why = a + " needs a file";
    return -1;
  } else {
    (a == "--record" ? o.record : o.replay) = v;
  }
  return 1;
}

bool checkRecordingOptions(const RecordingOptions& o, bool script, bool store, bool seed, bool dt, std::string& why) {
  if (o.replay.empty()) return true;
  // Only the first clash in this order is named: with both --script and --seed given, the message
  // speaks of --script.
  const char* clash = !o.record.empty() ? "--record"
                      : script          ? "--script"
                      : store           ? "--store"
                      : seed            ? "--seed"
                      : dt              ? "--dt"
                                        : nullptr;
  if (!clash) return true;
  why = std::string("--replay plays the recording's own session, store, seed and frame time: ") + clash +
        " cannot go with it";
  return false;
}

namespace {

// A file's place apart from its name: the same for a second name (a link, "a/../b") of it.
bool sameFile(const struct stat& a, const std::string& path) {
  struct stat b {};
  return ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Where a path that does not exist yet would be made, its folder's links resolved.
std::string placeOf(const std::string& path) {
  // The path is made absolute first, because a relative one of which no part exists would stay
  // relative and not match another spelling of the same place.
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
  return ec ? std::filesystem::path(path).lexically_normal().string() : p.string();
}

// The magic and its space: an earlier recording of any format.
bool startsLikeARecording(const std::string& path) {
  const std::string magic = std::string(kRecordingMagic) + " ";
  std::string head(magic.size(), '\0');
  std::ifstream f(path, std::ios::binary);
  return f.read(head.data(), static_cast<std::streamsize>(head.size())) && head == magic;
}

}  // namespace

bool checkRecordTarget(const std::string& record, const std::vector<std::string>& keep, std::string& why) {
  auto refuse = [&](const std::string& what) {
    why = "--record writes a new file or over an earlier recording only: '" + record + "' " + what;
    return false;
  };
  struct stat link {};
  // lstat sees a link itself, so a link to nothing counts as existing and is refused below; stat
  // would take it for a new file.
  if (::lstat(record.c_str(), &link) != 0) {
    // A new file: never where one of the kept files is to be made.
    for (const std::string& k : keep)
      if (placeOf(k) == placeOf(record)) return refuse("is where '" + k + "' goes, which it would overwrite");
    const std::filesystem::path folder = std::filesystem::path(placeOf(record)).parent_path();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec) || ::access(folder.c_str(), W_OK) != 0) {
      why = "--record cannot write '" + record + "': its folder is missing or not writable";
      return false;
    }
    return true;
  }
  struct stat target {};
  if (::stat(record.c_str(), &target) != 0) return refuse("is a link to nothing");
  for (const std::string& k : keep)
    if (sameFile(target, k)) return refuse("is '" + k + "', which it would overwrite");
  // Comes before the file is opened to read its start, since opening a named pipe could block.
  if (!S_ISREG(target.st_mode)) return refuse("is no plain file");
  if (!startsLikeARecording(record)) return refuse("holds something else, which it would overwrite");
  if (::access(record.c_str(), W_OK) != 0) {
    why = "--record cannot write '" + record + "'";
    return false;
  }
  return true;
}

}  // namespace engine::automation
