/*
 * Opens links through a launcher and holds the app's quit flag and package identifier. openUrl()
 * checks a link, records it, then calls the launcher given to setLauncher() or, without one,
 * launchDetached(), which starts the program with spawnProgram() and leaves a background thread to
 * wait for it. The state lives in variables shared by all callers.
 */
#include "engine/services/App.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

extern char** environ;

namespace engine::app {
namespace {

Launcher g_launcher;
std::vector<std::string> g_opened;
bool g_quit = false;
std::string g_packageId = "com.kestrel.drive";

// Only s is lowered, so prefix must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

// Whitespace, control characters and the characters a link never holds unescaped.
bool plainLinkText(std::string_view url) {
  for (char ch : url) {
    // Unsigned, so that bytes from 0x80 up (UTF-8 text) do not count as negative and fall under
    // the 0x20 limit.
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7f) return false;
    if (std::string_view("\"<>\\^`{|}").find(ch) != std::string_view::npos) return false;
  }
  return true;
}

bool isAcceptedLink(std::string_view url) {
  if (!plainLinkText(url)) return false;
  for (std::string_view web : {"http://", "https://"})
    if (startsWithNoCase(url, web)) return url.size() > web.size();
  if (startsWithNoCase(url, "market://")) {
    std::string_view rest = url.substr(9);
    for (std::string_view form : {"details?id=", "search?q=", "dev?id="})
      if (rest.substr(0, form.size()) == form) return rest.size() > form.size();
  }
  return false;
}

bool openUrl(const std::string& url) {
  if (!isAcceptedLink(url)) {
    log::error(cat("Refused to open \"", url,
                   "\": only http, https and store links without spaces, control characters, quotes or brackets are "
                   "opened"));
    return false;
  }
  log::line(cat("Opening link ", url));
  // Recorded before the launch, so a link stays listed even when the launcher fails.
  g_opened.push_back(url);
  std::vector<std::string> argv{"xdg-open", url};
  return g_launcher ? g_launcher(argv) : launchDetached(argv);
}

void setLauncher(Launcher launcher) { g_launcher = std::move(launcher); }

int spawnProgram(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) {
    log::error("Cannot start a program: no program named");
    return -1;
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers borrow argv's strings, which outlive the call; the list must end with a null.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
#ifdef __EMSCRIPTEN__
  const int rc = ENOSYS;  // a page starts no programs (its links open through the page's own launcher)
#else
  // Returns the error number itself, which is why the message is made from rc and not from errno.
  int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
#endif
  if (rc != 0) {
    log::error(cat("Could not start ", argv[0], ": ", std::strerror(rc)));
    return -1;
  }
  return static_cast<int>(pid);
}

bool launchDetached(const std::vector<std::string>& argv) {
  int pid = spawnProgram(argv);
  if (pid < 0) return false;
  std::thread([pid] {
    int status = 0;
    // Collects the child's exit status so that it does not linger as a zombie; a wait interrupted
    // by a signal is started again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  }).detach();
  return true;
}

const std::vector<std::string>& openedLinks() { return g_opened; }

void quit() {
  // Only the first request is logged, but each call flushes the store again.
  if (!g_quit) log::line("Application quit requested");
  g_quit = true;
  // Everything written so far is made durable now, before the app winds down.
  if (World::hasCurrent()) {
    World::current().store().flush();
    log::line("Store flushed for quitting");
  }
}
bool quitRequested() { return g_quit; }
void clearQuit() { g_quit = false; }

const std::string& packageIdentifier() { return g_packageId; }

void setPackageIdentifier(std::string id) {
  if (id.empty()) {
    log::error("Package identifier left unchanged: an empty one was given");
    return;
  }
  g_packageId = std::move(id);
}

std::string storePageLink(std::string_view packageId) { return cat("market://details?id=", packageId); }

}  // namespace engine::app
