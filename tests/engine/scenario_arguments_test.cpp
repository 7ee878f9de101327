// Bad arguments in a scenario stop it before anything of it runs: every line below follows one
// that writes the store, and the store must still be empty afterwards. Each case names the
// part of the error that tells the author what is wrong.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "engine/automation/Commands.h"
#include "engine/automation/Scenario.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace {

// One row of the table below: a scenario line and a fragment that its error must contain. The test
// searches for the fragment as a substring, so a row may quote just the start of a message and
// leave the rest free to change.
struct BadLine {
  // Given as the parser reads it, after C++ has removed its own escapes: "load \"\"" arrives as
  // load with an empty quoted argument, and "a\\nb.png" arrives with a backslash and an n, not a
  // line break.
  const char* line;
  // Must not be empty, since an empty fragment is found in any text and the row would then prove
  // nothing about the message.
  const char* says;
};

const BadLine kBadLines[] = {
    // Numbers past their type's range are refused, not cut down to what fits.
    {"expect TYPE#4294967296.name x", "bad component number in 'TYPE#4294967296'"},
    {"expect VehicleController#4294967296.topSpeed 1", "bad component number"},
    {"call _DataManager.AddCoins 4294967301", "_DataManager.AddCoins does not take '4294967301'"},
    {"call _DataManager.AddCoins -2147483649", "does not take"},
    {"call _DataManager.AddCoins 1e308", "does not take"},
    {"call _DataManager.AddCoins 2.5", "does not take"},
    {"set gameplayController.CarPref 4294967296", "cannot write '4294967296' to gameplayController.CarPref"},
    {"set VehicleController.topSpeed 1e308", "cannot write '1e308'"},
    {"set VehicleController.topSpeed nan", "cannot write 'nan'"},
    {"load 4294967296", "load needs a scene name or a build index from 0 to 1000000"},
    {"load -1", "load needs a scene name or a build index"},
    {"load +1", "load needs a scene name or a build index"},
    {"load \"\"", "load needs a scene name"},
    // A scene the world does not have (this one has none) is refused before anything runs too.
    {"load NoSuchScene", "scene 'NoSuchScene' is not in the build"},
    {"load 7", "scene '7' is not in the build"},
    {"expect-scene 4294967296", "expect-scene needs a scene name or a build index"},
    {"frames 4294967297", "frames needs a whole number from 0 to 100000000"},
    {"frames -1", "frames needs a whole number"},
    {"frames 1.5", "frames needs a whole number"},
    // Not-a-number and endless numbers.
    {"wait inf", "wait needs seconds from 0 to 1000000"},
    {"wait 1e308", "wait needs seconds from 0 to 1000000"},
    {"wait nan", "wait needs seconds"},
    {"wait -0.5", "wait needs seconds"},
    {"expect-timescale nan", "expect-timescale needs a number from 0 to 100"},
    {"expect-timescale inf", "expect-timescale needs a number"},
    {"expect-timescale 1e308", "expect-timescale needs a number"},
    {"pointer-axes 1e308 0", "pointer-axes needs two numbers from -100000 to 100000"},
    {"pointer-axes 0 nan", "pointer-axes needs two numbers"},
    {"pointer-at 1281 0", "pointer-at needs X from 0 to 1280"},
    {"pointer-at inf 0", "pointer-at needs X"},
    {"pointer-button 4294967296 down", "pointer-button needs 0..2"},
    {"pointer-touch 0 down 10 10", "pointer-touch needs a finger from 1 to 10"},
    {"pointer-touch 11 down 10 10", "pointer-touch needs a finger from 1 to 10"},
    {"pointer-touch 4294967297 down 10 10", "pointer-touch needs a finger"},
    {"pointer-touch 1 press 10 10", "'press' is not down, move, up or cancel"},
    {"pointer-touch 1 down 1281 10", "pointer-touch needs X from 0 to 1280 and Y from 0 to 720"},
    {"pointer-touch 1 move 10 -1", "pointer-touch needs X from 0 to 1280 and Y"},
    {"pointer-touch 1 up nan 10", "pointer-touch needs X"},
    {"pointer-touch 1 up 10 inf", "pointer-touch needs X"},
    {"pointer-touch 1 down 10", "'pointer-touch' takes 4"},
    {"clock-advance 2.5e15", "clock-advance needs hours from 0 to 876000"},
    {"clock-advance inf", "clock-advance needs hours"},
    {"clock-advance nan", "clock-advance needs hours"},
    {"clock-advance -1", "clock-advance needs hours"},
    {"clock-set \"2024-02-30 10:00:00\"", "clock-set needs a real date and time"},
    {"clock-set \"2023-02-29 00:00:00\"", "clock-set needs a real date and time"},
    {"clock-set \"2024-01-01 24:00:00\"", "clock-set needs a real date and time"},
    {"clock-set \"2024-01-01 10:00:00 \"", "clock-set needs a real date and time"},
    {"store-int Coins 2147483648", "store-int needs a 32-bit integer value"},
    {"expect-int Coins -2147483649", "expect-int needs a 32-bit integer value"},
    // The commands that engine services bring are checked when the file is read too.
    {"ads duration inf", "ads duration needs a number of seconds from 0 to 3600"},
    {"ads delay 1e308", "ads delay needs a number of seconds"},
    {"ads duration nan", "ads duration needs"},
    {"ads C fill on", "ads takes"},
    {"ads outcome maybe", "ads takes"},
    {"autopilot maybe", "'maybe' is not on or off"},
    {"screenshot \"\"", "screenshot needs a file name"},
    {"screenshot \"a\\nb.png\"", "screenshot needs a file name without control characters"},
    {"key-press f13", "unknown key 'f13'"},
    {"activate NoSuchType", "unknown component type 'NoSuchType'"},
    {"call gameplayController.NoSuchOp", "has no operation 'NoSuchOp'"},
    {"set gameplayController.NoSuchField 1", "has no field 'NoSuchField'"},
    {"frames", "'frames' takes 1 argument(s), got 0"},
    {"nosuchcommand 1", "unknown command 'nosuchcommand'"},
};

TEST(ScenarioArguments, ABadArgumentStopsTheScenarioBeforeAnythingRuns) {
  for (const BadLine& b : kBadLines) {
    SCOPED_TRACE(b.line);
    engine::World world;
    // A new world and a new store for each row, so that a key written in one round could not be
    // mistaken for one written in the next.
    world.setStore(engine::makeMemoryStore());
    std::ostringstream err;
    engine::automation::RunOptions opts;
    opts.fileName = "bad.scn";
    // The bad line comes third, which is why the error must begin with bad.scn:3. A runner that
    // executed lines while reading them would already have set Coins to 5 and flushed it by then.
    const std::string text = std::string("store-int Coins 5\nstore-flush\n") + b.line + "\n";
    // A malformed scenario is reported through the return value 2 together with the text in err;
    // both are checked, because a caller may look at just one of them.
    EXPECT_EQ(engine::automation::runScenarioText(world, text, opts, err), 2);
    EXPECT_NE(err.str().find("bad.scn:3: malformed line ("), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(b.says), std::string::npos) << err.str();
    EXPECT_FALSE(world.store().hasKey("Coins")) << "an earlier line ran";
  }
}

// Every command that takes arguments checks them when the file is read, except those whose
// arguments are names and texts of any form; a row added without a check shows up here.
TEST(ScenarioArguments, EveryCommandWithArgumentsChecksThem) {
  // These commands are skipped entirely: "nan" or "1e308" is a legitimate text to click, store or
  // search for, so there is nothing to refuse.
  const std::set<std::string> freeText = {"click",       "store-string", "expect-string", "expect-no-key",
                                          "expect-text", "expect-log",   "expect-no-log"};
  // A scene or a file may be named "nan"; their numbers are in the table above.
  const std::set<std::string> named = {"load", "expect-scene", "screenshot"};
  // Walks the registered commands and not a list kept here, so a new command is covered as soon as
  // it is registered.
  for (const std::string& name : engine::automation::commandNames()) {
    const auto* c = engine::automation::findCommand(name);
    ASSERT_NE(c, nullptr);
    // Commands without arguments have nothing to check, and skipping them also keeps the argument
    // list built below from being empty.
    if (c->maxArgs == 0 || freeText.count(name)) continue;
    EXPECT_TRUE(static_cast<bool>(c->check)) << "'" << name << "' takes arguments and checks none";
    if (named.count(name)) continue;
    // Numbers no command takes: past every range, not finite.
    for (const char* bad : {"nan", "inf", "-inf", "1e308", "4294967296", "-4294967297"}) {
      // Round brackets matter: they build maxArgs copies of the bad text. With maxArgs 4 the
      // command gets nan nan nan nan. Filling every place means that a command mixing words and
      // numbers also gets the bad text where its number belongs.
      engine::automation::Args args(static_cast<std::size_t>(c->maxArgs), bad);
      std::string why;
      // One refused argument is enough for accepts to return false, so this loop does not tell
      // which argument was checked. Rows in the table above cover single positions, such as
      // "pointer-axes 0 nan".
      EXPECT_FALSE(c->accepts(args, why)) << name << " with every argument " << bad;
    }
  }
}

// The limits themselves are accepted.
TEST(ScenarioArguments, NumbersAtTheEdgesOfTheirRangesAreAccepted) {
  // Counterpart of the refused table: -2147483648 and 2147483647 pass here while the next integer
  // outward fails there, and pointer-at 1280 passes while 1281 fails. A changed limit needs both
  // tables changed. 876000 hours are 36500 days.
  const char* good[] = {"frames 0",
                        "wait 0",
                        "expect-timescale 1",
                        "clock-set \"2024-02-29 23:59:59\"",
                        "clock-advance 876000",
                        "store-int Coins -2147483648",
                        "store-int Coins 2147483647",
                        "pointer-at 1280 720",
                        "pointer-axes -100000 100000",
                        "pointer-touch 1 down 0 0",
                        "pointer-touch 10 cancel 1280 720",
                        "ads duration 3600",
                        "call _DataManager.AddCoins 2147483647",
                        "call _DataManager.AddCoins -2147483648"};
  for (const char* line : good) {
    SCOPED_TRACE(line);
    // Lines are counted from 1, so an errorLine of 0 means that no error was found. The line is
    // parsed but not run, hence no world is needed; the second parse happens just when the check
    // fails, to print the reason.
    EXPECT_EQ(engine::automation::parseScenario(line).errorLine, 0) << engine::automation::parseScenario(line).error;
  }
}

}  // namespace
