// The static preferences facade, store installation, and the default user data folder.
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
namespace {

// Leaves no store installed and the fallback store empty, whatever a test did.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    // The order matters: once nothing is installed, Current() is the fallback store, so the next
    // line empties that one and not a store some test left installed.
    PrefsStore::Install(nullptr);
    PrefsStore::Current().DeleteAll();
  }
};

TEST_F(PrefsTest, FacadeForwardsToTheInstalledStore) {
  PrefsStore store;
  // Null is returned because Reset left nothing installed; the fallback is not reported as a
  // previous store.
  EXPECT_EQ(PrefsStore::Install(&store), nullptr);
  EXPECT_EQ(&PrefsStore::Current(), &store);

  Prefs::SetInt("i", 4);
  Prefs::SetFloat("f", 0.5f);
  Prefs::SetString("s", "text");
  EXPECT_EQ(store.GetInt("i"), 4);
  EXPECT_EQ(store.GetFloat("f"), 0.5f);
  EXPECT_EQ(store.GetString("s"), "text");
  EXPECT_EQ(Prefs::GetInt("i"), 4);
  EXPECT_EQ(Prefs::GetFloat("f"), 0.5f);
  EXPECT_EQ(Prefs::GetString("s"), "text");
  // The type rule holds through the facade too: "s" holds text, so the default 9 comes back.
  EXPECT_EQ(Prefs::GetInt("s", 9), 9);
  EXPECT_TRUE(Prefs::HasKey("i"));
  Prefs::DeleteKey("i");
  EXPECT_FALSE(store.HasKey("i"));
  Prefs::DeleteAll();
  EXPECT_EQ(store.size(), 0u);
  EXPECT_TRUE(Prefs::Save());
}

TEST_F(PrefsTest, InstallReturnsThePreviousStoreAndNullRestoresTheFallback) {
  // Kept by reference so the address comparison at the end can show that the same fallback object
  // returns, not a new one.
  PrefsStore& fallback = PrefsStore::Current();
  PrefsStore first;
  PrefsStore second;
  EXPECT_EQ(PrefsStore::Install(&first), nullptr);
  EXPECT_EQ(PrefsStore::Install(&second), &first);
  EXPECT_EQ(PrefsStore::Install(nullptr), &second);
  EXPECT_EQ(&PrefsStore::Current(), &fallback);
}

TEST_F(PrefsTest, FallbackStoreIsInMemoryAndSeparateFromInstalledOnes) {
  Prefs::SetInt("shared", 1);
  EXPECT_TRUE(PrefsStore::Current().file().empty());
  EXPECT_TRUE(Prefs::Save());
  PrefsStore runtimeStore;
  PrefsStore::Install(&runtimeStore);
  // Installing a store copies nothing from the fallback, so the key set above is not visible here.
  EXPECT_FALSE(Prefs::HasKey("shared"));
}

TEST_F(PrefsTest, DestroyedStoreUninstallsItself) {
  PrefsStore& fallback = PrefsStore::Current();
  {
    PrefsStore shortLived;
    PrefsStore::Install(&shortLived);
    Prefs::SetInt("gone", 1);
  }
  EXPECT_EQ(&PrefsStore::Current(), &fallback);
  // The value went into the destroyed store and must not have leaked into the fallback.
  EXPECT_FALSE(Prefs::HasKey("gone"));
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied into a string because the buffer getenv returns may change on the
    // setenv below. An unset variable leaves old_ empty, so the destructor can tell it from one
    // set to "".
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultUserDataFolder, PrefersXdgThenHomeThenTemp) {
  const std::string temp = std::filesystem::temp_directory_path().string();
  struct Case {
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string app;
    std::string expected;
  };
  // An empty or relative XDG value is skipped in favour of HOME. In the app name each slash or
  // backslash becomes "_", so "../escape" gives ".._escape", while ".." and "" become "app"; the
  // result stays a single folder under the base.
  const Case cases[] = {
      {"/data", "/home/u", "Runner", "/data/Runner"},
      {std::nullopt, "/home/u", "Runner", "/home/u/.local/share/Runner"},
      {"", "/home/u", "Runner", "/home/u/.local/share/Runner"},
      {"relative/dir", "/home/u", "Runner", "/home/u/.local/share/Runner"},
      {std::nullopt, std::nullopt, "Runner", (std::filesystem::path(temp) / "Runner").string()},
      {"/data", std::nullopt, "../escape", "/data/.._escape"},
      {"/data", std::nullopt, "a/b\\c", "/data/a_b_c"},
      {"/data", std::nullopt, "..", "/data/app"},
      {"/data", std::nullopt, "", "/data/app"},
  };
  for (const Case& c : cases) {
    // Both variables are restored at the end of each pass, so no case sees the settings of
    // another.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DefaultUserDataFolder(c.app).string(), c.expected) << "app '" << c.app << "'";
  }
}

}  // namespace
}  // namespace engine
