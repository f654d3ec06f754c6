// Secrets from the environment and from the user's secrets file: which source wins, the file's
// line rules, and that neither a value nor a malformed line's text ever reaches the log.
#include "engine/device/Secrets.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/device/Files.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class SecretsTest : public testing::EngineTest {
 protected:
  ~SecretsTest() override { unsetenv("HC_TEST_SECRET"); }
  /// Every logged text, one per line.
  std::string AllLogged() const {
    std::string out;
    for (const auto& e : log->entries()) out += e.text + "\n";
    return out;
  }
};

TEST_F(SecretsTest, FileLinesFollowTheirRules) {
  struct Case {
    const char* name;
    const char* text;
    const char* key;
    std::optional<std::string> value;
    int warnings;
  };
  const Case cases[] = {
      {"plain line", "A=1\nB=two\n", "B", "two", 0},
      {"spaces and CR trimmed", "  B = two words \r\n", "B", "two words", 0},
      {"first line wins", "B=first\nB=second\n", "B", "first", 0},
      {"value may hold '='", "B=x=y\n", "B", "x=y", 0},
      {"empty value", "B=\n", "B", "", 0},
      {"comments and blanks", "# B=no\n\nB=yes", "B", "yes", 0},
      {"absent", "A=1\n", "B", std::nullopt, 0},
      {"prefix is not the name", "BB=1\n", "B", std::nullopt, 0},
      {"malformed lines skipped", "just-a-password\n=orphan\nB=ok\n", "B", "ok", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->Clear();
    EXPECT_EQ(Secrets::FindInText(c.text, c.key), c.value);
    EXPECT_EQ(static_cast<int>(log->Count(LogLevel::Warning)), c.warnings);
  }
}

TEST_F(SecretsTest, MalformedLineIsNamedByNumberNeverByText) {
  ASSERT_TRUE(Files::WriteText("secrets.txt", "OTHER=x\nhunter2-password\n"));
  EXPECT_EQ(Secrets::Get("HC_TEST_SECRET"), std::nullopt);
  EXPECT_EQ(log->Texts(LogLevel::Warning),
            std::vector<std::string>{"secrets.txt: line 2 is not of the form name=value and is skipped"});
  EXPECT_EQ(AllLogged().find("hunter2"), std::string::npos);
}

TEST_F(SecretsTest, EnvironmentWinsOverTheFileAndNothingIsLogged) {
  EXPECT_EQ(Secrets::Get("HC_TEST_SECRET"), std::nullopt);  // neither source
  ASSERT_TRUE(Files::WriteText("secrets.txt", "HC_TEST_SECRET=from-file\n"));
  EXPECT_EQ(Secrets::Get("HC_TEST_SECRET"), "from-file");
  setenv("HC_TEST_SECRET", "from-env", 1);
  EXPECT_EQ(Secrets::Get("HC_TEST_SECRET"), "from-env");
  setenv("HC_TEST_SECRET", "", 1);  // an empty variable does not hide the file
  EXPECT_EQ(Secrets::Get("HC_TEST_SECRET"), "from-file");
  EXPECT_EQ(Secrets::Get(""), std::nullopt);
  EXPECT_EQ(AllLogged(), "");
}

}  // namespace
}  // namespace engine
