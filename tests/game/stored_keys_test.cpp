// The stored key names live in one header (game/game_state/StoredKeys.h): no key is spelt out
// as a literal in game/, content/ or apps/, where a typo would read a default for ever.
//
// The check reads the key names from the header itself and scans the sources with comments
// taken out. It reports
//   - any string literal handed to the store as a key (getInt("..."), setString("..."),
//     addToStoredInt("..."), writeFlushed("..."), boolarray::get(store, "...") and the like),
//     whether or not the key is in the header;
//   - anywhere else, a literal that is one of the header's keys (or a key followed by digits,
//     as in "topspeed3"), except for keys that are single ordinary words ("Coins", "Mode",
//     "Owned", "Rate Us"...), which are also tags, captions and object names, and except for
//     the names under which a component registers its fields and operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_state/StoredKeys.h"

namespace {

namespace fs = std::filesystem;

struct Literal {
  std::size_t at;  // offset of the opening quote in the code
  std::string text;
  int line;
};

// The source with comments blanked (line breaks kept) and its string literals. Character
// literals and raw strings are read whole, so a quote inside them starts nothing.
struct Lexed {
  std::string code;
  std::vector<Literal> literals;
};

Lexed lex(const std::string& src) {
  Lexed out;
  out.code = src;
  std::string& c = out.code;
  int line = 1;
  std::size_t i = 0;
  auto blank = [&](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to && k < c.size(); ++k)
      if (c[k] != '\n') c[k] = ' ';
  };
  while (i < c.size()) {
    char ch = c[i];
    if (ch == '\n') {
      ++line;
      ++i;
    } else if (ch == '/' && i + 1 < c.size() && c[i + 1] == '/') {
      std::size_t end = c.find('\n', i);
      if (end == std::string::npos) end = c.size();
      blank(i, end);
      i = end;
    } else if (ch == '/' && i + 1 < c.size() && c[i + 1] == '*') {
      std::size_t end = c.find("*/", i + 2);
      end = end == std::string::npos ? c.size() : end + 2;
      line += static_cast<int>(std::count(c.begin() + static_cast<long>(i), c.begin() + static_cast<long>(end), '\n'));
      blank(i, end);
      i = end;
    } else if (ch == 'R' && i + 1 < c.size() && c[i + 1] == '"' &&
               (i == 0 || !(std::isalnum(static_cast<unsigned char>(c[i - 1])) || c[i - 1] == '_'))) {
      std::size_t open = c.find('(', i + 2);
      if (open == std::string::npos) break;
      std::string close = ")" + c.substr(i + 2, open - i - 2) + "\"";
      std::size_t end = c.find(close, open);
      end = end == std::string::npos ? c.size() : end + close.size();
      out.literals.push_back({i + 1, c.substr(open + 1, end - close.size() - open - 1), line});
      line += static_cast<int>(std::count(c.begin() + static_cast<long>(i), c.begin() + static_cast<long>(end), '\n'));
      i = end;
    } else if (ch == '"' || ch == '\'') {
      std::size_t k = i + 1;
      std::string text;
      while (k < c.size() && c[k] != ch && c[k] != '\n') {
        if (c[k] == '\\' && k + 1 < c.size()) {
          text += c[k + 1];
          k += 2;
        } else {
          text += c[k++];
        }
      }
      if (ch == '"') out.literals.push_back({i, text, line});
      i = k + 1;
    } else {
      ++i;
    }
  }
  return out;
}

// The key names declared in the header: every constant initialised with a string literal.
std::vector<std::string> keysIn(const std::string& header) {
  std::vector<std::string> keys;
  Lexed h = lex(header);
  static const std::regex decl(R"(=\s*$)");
  for (const Literal& l : h.literals) {
    std::string before = h.code.substr(0, l.at);
    if (std::regex_search(before, decl)) keys.push_back(l.text);
  }
  return keys;
}

// A single ordinary word (or words with spaces): a key that is also a tag, caption or name.
bool ordinaryWord(const std::string& key) {
  static const std::regex word(R"(^[A-Z][a-z]*( [A-Za-z][a-z]*)*$)");
  return std::regex_match(key, word);
}

bool isKeyOrKeyAndDigits(const std::string& text, const std::string& key) {
  if (text.compare(0, key.size(), key) != 0) return false;
  return std::all_of(text.begin() + static_cast<long>(key.size()), text.end(),
                     [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
}

// "line: literal" for every offending literal.
std::vector<std::string> findKeyLiterals(const std::string& src, const std::vector<std::string>& keys) {
  std::vector<std::string> found;
  Lexed x = lex(src);
  static const std::regex keyPosition(
      R"((\b(getInt|setInt|getString|setString|hasKey|deleteKey|addToStoredInt|writeFlushed)\s*\(\s*)$|(\bboolarray::(get|set)\s*\([^,;()]*(\([^()]*\))?[^,;()]*,\s*)$)");
  static const std::regex registration(R"(\.(field|prop|op|routine)\s*\(\s*$)");
  for (const Literal& l : x.literals) {
    // The code of this statement so far (the regexes only look at its end).
    std::size_t from = l.at > 200 ? l.at - 200 : 0;
    std::string before = x.code.substr(from, l.at - from);
    bool flagged = std::regex_search(before, keyPosition);
    if (!flagged && !std::regex_search(before, registration))
      for (const std::string& k : keys)
        if (!ordinaryWord(k) && isKeyOrKeyAndDigits(l.text, k)) flagged = true;
    if (flagged) found.push_back(std::to_string(l.line) + ": \"" + l.text + "\"");
  }
  return found;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::vector<std::string> kSomeKeys = {"Coins", "CurrentLevelNo", "topspeed", "BONUS_", "Rate Us", "Owned"};

TEST(StoredKeyLiterals, TheScannerFindsKeysSpeltOut) {
  struct Case {
    const char* code;
    int findings;
  };
  const Case cases[] = {
      {R"(kv().getInt("CurrentLevelNo", 0);)", 1},
      {R"(engine::store().setInt("Coins", 5);)", 1},  // an ordinary word, but handed to the store
      {R"(addToStoredInt( "Whatever" , 1);)", 1},     // any literal key, known or not
      {R"(engine::boolarray::set(kv(), "Owned", isBuy);)", 1},
      {R"(std::string k = "topspeed" + std::to_string(n);)", 1},   // a composed key's prefix
      {R"(bool shown = has("BONUS_12");)", 1},                     // a composed key spelt out whole
      {R"(static const char* kKeys[] = {"CurrentLevelNo"};)", 1},  // in a table
      {R"(setText(PriceText, "Owned");)", 0},                      // a caption that is also a key
      {R"(if (other.compareTag("Coins")) pickUp();)", 0},          // a tag
      {R"(r.prop("CurrentLevelNo", &D::CurrentLevelNo);)", 0},     // a registered name
      {R"(log("CurrentLevelNo is " + n);)", 0},                    // other text
      {R"(kv().getInt(keys::kCurrentLevelNo, 0); // not "CurrentLevelNo")", 0},
      {"/* getInt(\"CurrentLevelNo\") */ int x = 0;", 0},
      {R"(char q = '"'; int y = 0; kv().getInt("CurrentLevelNo");)", 1},  // a quote character starts nothing
      {R"(auto s = R"x(getInt("CurrentLevelNo"))x";)", 0},                // inside a raw string
  };
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<int>(findKeyLiterals(c.code, kSomeKeys).size()), c.findings) << c.code;
}

TEST(StoredKeyLiterals, TheHeaderDeclaresTheKeysItIsReadFrom) {
  const fs::path header = fs::path(KESTREL_SOURCE_DIR) / "game/game_state/StoredKeys.h";
  std::vector<std::string> keys = keysIn(readFile(header));
  auto has = [&](std::string_view k) { return std::find(keys.begin(), keys.end(), k) != keys.end(); };
  for (std::string_view k : {game::keys::kCoins, game::keys::kCurrentLevelNo, game::keys::kTopSpeedPrefix,
                             game::keys::kBonusPrefix, game::keys::kRateUs, game::keys::kTotal_Bonus_Given})
    EXPECT_TRUE(has(k)) << k;
}

TEST(StoredKeyLiterals, NoKeyIsSpeltOutOutsideTheHeader) {
  const fs::path root(KESTREL_SOURCE_DIR);
  const fs::path header = root / "game/game_state/StoredKeys.h";
  const std::vector<std::string> keys = keysIn(readFile(header));
  ASSERT_FALSE(keys.empty());
  int files = 0;
  for (const char* dir : {"game", "content", "apps"}) {
    for (const auto& e : fs::recursive_directory_iterator(root / dir)) {
      if (!e.is_regular_file()) continue;
      const auto ext = e.path().extension();
      if ((ext != ".h" && ext != ".cpp" && ext != ".inl") || fs::equivalent(e.path(), header)) continue;
      ++files;
      for (const std::string& f : findKeyLiterals(readFile(e.path()), keys))
        ADD_FAILURE() << fs::relative(e.path(), root).string() << ":" << f
                      << " spells out a stored key; use its constant in game/game_state/StoredKeys.h";
    }
  }
  EXPECT_GT(files, 0) << "no sources found under " << root;
}

TEST(StoredKeys, ComposedKeysAppendTheNumberOrTheCarName) {
  EXPECT_EQ(game::keys::topSpeedOf(0), "topspeed0");
  EXPECT_EQ(game::keys::topSpeedOf(14), "topspeed14");
  EXPECT_EQ(game::keys::bonusShownOf(3), "BONUS_3");
  EXPECT_EQ(game::keys::accLevelOf("Car_Kite"), "AccLevelCar_Kite");
  EXPECT_EQ(game::keys::speedLevelOf("Car_Kite"), "SpeedLevelCar_Kite");
  EXPECT_EQ(game::keys::nosLevelOf("Car_Kite"), "NosLevelCar_Kite");
  EXPECT_EQ(game::keys::handlingLevelOf("Car_Kite"), "HandlingLevelCar_Kite");
}

}  // namespace
