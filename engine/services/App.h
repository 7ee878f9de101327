#pragma once
// Application services: opening links, quitting, the app's package identifier.
//
// Links. Only these forms are opened (the scheme in any letter case); anything else writes an
// error line and opens nothing:
//   http://...  and  https://...         web pages, the store's web pages among them
//   market://details?id=PACKAGE          this or another app's store page
//   market://search?q=QUERY              a store search
//   market://dev?id=DEVELOPER            a developer's page in the store
// and only without whitespace, control characters or the characters a link holds only
// percent-encoded (" < > \ ^ ` { | }): no link the game opens needs them.
// A link is opened by starting the system's opener ("xdg-open") as a program with the link as
// its one argument: no shell ever reads it, so nothing in it is interpreted.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::app {

bool isAcceptedLink(std::string_view url);
// Opens an accepted link; false (with an error line) when refused or when the opener could not start.
bool openUrl(const std::string& url);

// Starts a program: argv[0] is the program (looked up on PATH), the rest its arguments, each
// passed as it is. The default launcher does this without waiting (the child is reaped in the
// background); tests and the headless runner put their own in its place.
using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
void setLauncher(Launcher launcher);  // empty: back to the default
bool launchDetached(const std::vector<std::string>& argv);
// Starts argv as above and returns the child's process id (-1 and an error line on failure);
// the caller waits for it.
int spawnProgram(const std::vector<std::string>& argv);

const std::vector<std::string>& openedLinks();  // every link handed to the launcher, in order

// Quitting: the current world's store is flushed at once, and the main loop reads the flag
// after each frame and ends the app.
void quit();
bool quitRequested();
void clearQuit();

// The app's package identifier (its name in the store), a setting.
const std::string& packageIdentifier();
void setPackageIdentifier(std::string id);
// The store page of an app: market://details?id=PACKAGE.
std::string storePageLink(std::string_view packageId);

}  // namespace engine::app
