// Several processes saving one preferences file: no save fails, no reader sees a torn file, and a
// writer killed at any moment leaves a whole file behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Long enough that a file written by two processes at once would be caught torn.
const std::string kPadding(8192, 'p');

// A writer's whole store: every key names the writer, so a mixed file shows.
void FillStore(PrefsStore& store, int writer, int round) {
  store.SetInt("writer", writer);
  store.SetInt("round", round);
  store.SetString("padding", kPadding + std::to_string(writer));
  for (int k = 0; k < 20; ++k) store.SetInt("key" + std::to_string(k), writer * 1000 + k);
}

// True when the text is one writer's whole store.
bool IsOneWritersStore(const std::string& text) {
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.contains("values")) return false;
  const nlohmann::json& values = root["values"];
  if (!values.contains("writer")) return false;
  const int writer = values["writer"]["v"].get<int>();
  if (values["padding"]["v"] != kPadding + std::to_string(writer)) return false;
  for (int k = 0; k < 20; ++k)
    if (values["key" + std::to_string(k)]["v"] != writer * 1000 + k) return false;
  return true;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs `body` in a child process; its return value is the child's exit code.
pid_t Spawn(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  return pid;
}

int ExitCodeOf(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

class PrefsConcurrentSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "prefs-writers-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    file_ = folder_ / "prefs.json";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  fs::path folder_;
  fs::path file_;
};

TEST_F(PrefsConcurrentSaveTest, TwoWritersNeverFailAndAReaderNeverSeesATornFile) {
  constexpr int kSaves = 150;
  constexpr int kReads = 1500;
  auto writer = [&](int id) {
    return [&, id] {
      PrefsStore store(file_);
      for (int round = 0; round < kSaves; ++round) {
        FillStore(store, id, round);
        if (!store.Save()) return 1;
      }
      return 0;
    };
  };
  const pid_t a = Spawn(writer(1));
  const pid_t b = Spawn(writer(2));
  const pid_t reader = Spawn([&] {
    for (int i = 0; i < kReads; ++i) {
      if (!fs::exists(file_)) continue;
      if (!IsOneWritersStore(ReadFile(file_))) return 1;
    }
    return 0;
  });
  EXPECT_EQ(ExitCodeOf(a), 0) << "a save of writer 1 failed";
  EXPECT_EQ(ExitCodeOf(b), 0) << "a save of writer 2 failed";
  EXPECT_EQ(ExitCodeOf(reader), 0) << "the reader saw a torn file";

  // The last whole save wins.
  EXPECT_TRUE(IsOneWritersStore(ReadFile(file_)));
  LogCapture log;
  PrefsStore store(file_);
  EXPECT_TRUE(store.Load());
  EXPECT_EQ(store.GetInt("round"), kSaves - 1);
  EXPECT_EQ(log.ExpectNothingUnexpected(), "");
}

TEST_F(PrefsConcurrentSaveTest, WritersKilledAtAnyMomentLeaveAWholeFile) {
  constexpr int kRounds = 12;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<pid_t> writers;
    for (int id = 1; id <= 2; ++id) {
      writers.push_back(Spawn([&, id] {
        PrefsStore store(file_);
        for (int n = 0;; ++n) {
          FillStore(store, id, n);
          store.Save();
        }
        return 0;
      }));
    }
    ::usleep(static_cast<useconds_t>(3000 + round * 1500));
    for (pid_t pid : writers) ::kill(pid, SIGKILL);
    for (pid_t pid : writers) ExitCodeOf(pid);
    if (!fs::exists(file_)) continue;  // killed before the first rename
    LogCapture log;
    PrefsStore store(file_);
    EXPECT_TRUE(store.Load());
    EXPECT_EQ(log.ExpectNothingUnexpected(), "");
    EXPECT_TRUE(IsOneWritersStore(ReadFile(file_)));
    EXPECT_FALSE(fs::exists(file_.string() + ".corrupt"));
  }
}

}  // namespace
}  // namespace engine
