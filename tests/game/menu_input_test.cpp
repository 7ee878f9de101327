// What players type and what links the menu opens: names are kept exactly as typed, and
// only web and store links are handed to the system opener, as one argument.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/App.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MyMenuScript.h"
#include "game/menu/TopBarManager.h"

using namespace game;
using engine::World;

namespace {

std::vector<std::string> awkwardNames() {
  std::string longName;
  for (int i = 0; i < 3000; ++i) longName += (i % 3 == 0) ? "\xC3\xA9" : "ab";  // é and ASCII, ~5000 bytes
  return {
      "Ann",
      "",
      "\xE5\xB0\x8F\xE9\xB8\x9F",                // CJK
      "\xD8\xB9\xD9\x84\xD9\x8A",                // Arabic, right to left
      "\xF0\x9F\x9A\x97\xF0\x9F\x92\xA8 racer",  // emoji
      "O'Brien \"Fast\" `x`",                    // quotes of every kind
      "Robert'); DROP TABLE kv; --",             // reads like SQL
      "$(rm -rf ~) ; | & > <",                   // reads like a shell
      "line one\nline two\ttab",
      "%s %d %n {0}",
      longName,
  };
}

TEST(NameEntry, AnyTextIsStoredAndShownUnchanged) {
  for (const auto& name : awkwardNames()) {
    World w;
    content::installScenes(w);
    w.loadScene("MyMenu");
    w.frames(2);  // the switch at the end of the first, the start in the second
    auto* m = w.findObjectOfType<MyMenuScript>();
    ASSERT_NE(m, nullptr);
    m->NameField->setText(name);
    m->NameEntered();
    EXPECT_EQ(w.store().getString("PlayerNameString", "?"), name);
    EXPECT_EQ(m->NameText->text, name);
    w.step(1.0 / 60);
    EXPECT_EQ(w.findObjectOfType<TopBarManager>()->DriverName->text, name);
  }
}

TEST(NameEntry, NameSurvivesTheDurableStoreByteForByte) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() /
                 ("kestrel_names_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::create_directories(dir);
  std::string path = (dir / "names.db").string();
  for (const auto& name : awkwardNames()) {
    {
      World w;
      w.setStore(engine::openStore(path));
      content::installScenes(w);
      w.loadScene("MyMenu");
      w.frames(2);
      auto* m = w.findObjectOfType<MyMenuScript>();
      m->NameField->setText(name);
      m->NameEntered();
      w.store().flush();
    }
    World again;
    again.setStore(engine::openStore(path));
    EXPECT_EQ(again.store().getString("PlayerNameString", "?"), name);
    EXPECT_EQ(again.store().getInt("NameEnable", 0), 1);
    // The store still holds its other keys: nothing in a name reached its statements.
    EXPECT_TRUE(again.store().hasKey("NameEnable"));
  }
  fs::remove_all(dir);
}

struct LinkFixture : ::testing::Test {
  World w;
  std::vector<std::vector<std::string>> launched;
  MyMenuScript* menu = nullptr;
  void SetUp() override {
    engine::app::setLauncher([this](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return true;
    });
    content::installScenes(w);
    w.loadScene("MyMenu");
    w.frames(2);  // the switch at the end of the first, the start in the second
    menu = w.findObjectOfType<MyMenuScript>();
    ASSERT_NE(menu, nullptr);
  }
  void TearDown() override { engine::app::setLauncher({}); }
};

TEST_F(LinkFixture, WebAndStoreLinksOpenAsOneArgumentOfTheOpener) {
  const std::vector<std::string> accepted = {
      "https://kestrel-games.example/privacy", "http://example.org/a?b=c&d=e", "market://details?id=com.kestrel.drive",
      "https://example.org/$(reboot);echo&'x'",  // a web link; nothing in it is run
  };
  for (const auto& link : accepted) {
    launched.clear();
    menu->CallLink(link);
    ASSERT_EQ(launched.size(), 1u) << link;
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", link}));
  }
}

TEST_F(LinkFixture, OtherLinksAreRefusedWithAnErrorLine) {
  for (const std::string link : {"file:///etc/passwd", "javascript:alert(1)", "; rm -rf /", "", "xdg-open https://x",
                                 "tel:123", "market://evil", "https://example.org/a b", "https://example.org/|cat"}) {
    launched.clear();
    engine::log::clear();
    menu->CallLink(link);
    EXPECT_TRUE(launched.empty()) << link;
    EXPECT_TRUE(engine::log::contains("Refused to open")) << link;
  }
}

TEST_F(LinkFixture, RateAndMoreGamesOpenTheStorePages) {
  menu->RateUS();
  menu->MoreApps();
  auto* mm = w.findObjectOfType<MenuManager>();
  mm->RateUs();
  mm->More_Apps();
  ASSERT_EQ(launched.size(), 4u);
  const std::string page = "market://details?id=" + engine::app::packageIdentifier();
  EXPECT_EQ(launched[0][1], page);
  EXPECT_EQ(launched[1][1], MyMenuScript::kDeveloperPage);
  EXPECT_EQ(launched[2][1], page);
  EXPECT_EQ(launched[3][1], MenuManager::kMakerSearch);
  for (auto& argv : launched) EXPECT_TRUE(engine::app::isAcceptedLink(argv[1])) << argv[1];
}

}  // namespace
