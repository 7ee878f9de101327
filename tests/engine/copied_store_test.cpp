// A store copied by a hook (the browser build's store folder copied to IndexedDB): the copy
// runs after every flush and after commits when asked, and what it copies is a whole store
// that holds what was written, as a page opened again would find it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/CopiedStore.h"
#include "engine/store/KeyValueStore.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

// The live store in one folder, its copies in another, as the page and IndexedDB.
struct Copied {
  TempDir live, saved;
  int copies = 0;
  std::unique_ptr<engine::CopiedStore> store;

  Copied() {
    auto opened = engine::openStoreAt(live.file("kestrel.db"));
    EXPECT_EQ(opened.state, engine::StoreState::Saving);
    store = std::make_unique<engine::CopiedStore>(std::move(opened.store), [this] { copy(); });
  }
  // What the copy hook does: every file of the live folder (the lock file aside), as it is now.
  void copy() {
    ++copies;
    for (const auto& f : fs::directory_iterator(saved.path())) fs::remove(f.path());
    for (const auto& f : fs::directory_iterator(live.path()))
      if (f.path().extension() != ".lock") fs::copy_file(f.path(), saved.path() / f.path().filename());
  }
  // The copied store as the page opened again would read it (in another folder, so that the
  // live store's lock does not stand in the way).
  int savedInt(const std::string& key) {
    TempDir reopened;
    for (const auto& f : fs::directory_iterator(saved.path()))
      fs::copy_file(f.path(), reopened.path() / f.path().filename());
    auto opened = engine::openStoreAt(reopened.file("kestrel.db"));
    EXPECT_EQ(opened.state, engine::StoreState::Saving);
    return opened.store ? opened.store->getInt(key, -1) : -2;
  }
};

TEST(CopiedStore, AFlushIsCopiedAtOnceAndTheCopyHoldsIt) {
  Copied c;
  c.store->setInt("Coins", 500);
  EXPECT_EQ(c.copies, 0);
  c.store->flush();
  EXPECT_EQ(c.copies, 1);
  EXPECT_EQ(c.savedInt("Coins"), 500);
}

TEST(CopiedStore, AFramesCommitIsCopiedOnlyWhenAskedAndOnce) {
  Copied c;
  c.store->setInt("Coins", 7);
  c.store->endFrame();
  EXPECT_EQ(c.copies, 0);
  c.store->copyIfChanged();
  EXPECT_EQ(c.copies, 1);
  EXPECT_EQ(c.savedInt("Coins"), 7);
  // Nothing new: no copy.
  c.store->endFrame();
  c.store->copyIfChanged();
  EXPECT_EQ(c.copies, 1);
}

TEST(CopiedStore, AWriteNotYetCommittedIsCommittedBeforeItIsCopied) {
  Copied c;
  c.store->setString("PlayerNameString", "Ann");
  c.store->setInt("Cash", 3);
  c.store->deleteKey("Cash");
  c.store->copyIfChanged();
  EXPECT_EQ(c.copies, 1);
  EXPECT_EQ(c.savedInt("Cash"), -1);  // deleted before the copy
  TempDir reopened;
  for (const auto& f : fs::directory_iterator(c.saved.path()))
    fs::copy_file(f.path(), reopened.path() / f.path().filename());
  auto opened = engine::openStoreAt(reopened.file("kestrel.db"));
  ASSERT_TRUE(opened.store);
  EXPECT_EQ(opened.store->getString("PlayerNameString", ""), "Ann");
}

TEST(CopiedStore, ReadsAndEntriesAreTheWrappedStores) {
  auto inner = engine::makeMemoryStore();
  inner->setInt("Coins", 9);
  inner->setString("PlayerNameString", "Bo");
  int copies = 0;
  engine::CopiedStore store(std::move(inner), [&copies] { ++copies; });
  EXPECT_EQ(store.getInt("Coins", 0), 9);
  EXPECT_EQ(store.getString("PlayerNameString", ""), "Bo");
  EXPECT_TRUE(store.hasKey("Coins"));
  EXPECT_FALSE(store.hasKey("Cash"));
  EXPECT_EQ(store.entries().size(), 2u);
  EXPECT_EQ(copies, 0);
}

}  // namespace
