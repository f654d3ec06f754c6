// Log capture scopes: what they record, nesting, and the queries tests assert with.
#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/tests/NamedContext.h"

namespace engine {
namespace {

// Drives LogCapture through the public Log functions and checks what its queries return. The tests
// keep their captures on the stack, so recording starts and stops with the scope and no entry
// carries over from one test to the next.
TEST(LogCapture, RecordsLevelTextAndContextInOrder) {
  testing::NamedContext context(51);
  context.set_name("Coin");
  LogCapture capture;

  Log::Info("start");
  Log::Error("missing", &context);
  Log::Info("end");

  ASSERT_EQ(capture.entries().size(), 3u);
  const LogEntry& error = capture.entries()[1];
  EXPECT_EQ(error.level, LogLevel::Error);
  EXPECT_EQ(error.text, "missing");
  EXPECT_EQ(error.contextName, "Coin");
  EXPECT_EQ(error.contextId, context.GetInstanceID());
  EXPECT_EQ(capture.Count(LogLevel::Info), 2u);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
  EXPECT_EQ(capture.Texts(LogLevel::Info), (std::vector<std::string>{"start", "end"}));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "missing"));
  EXPECT_FALSE(capture.Contains(LogLevel::Warning, "missing"));  // level must match
  EXPECT_FALSE(capture.Contains(LogLevel::Error, "miss"));       // text must match exactly
}

TEST(LogCapture, NestedCapturesEachRecordWhileAlive) {
  LogCapture outer;
  Log::Info("before");
  {
    // Attached after "before" and detached at the closing brace, so it holds one entry while the
    // outer capture ends with three.
    LogCapture inner;
    Log::Info("during");
    EXPECT_EQ(inner.Texts(LogLevel::Info), (std::vector<std::string>{"during"}));
  }
  Log::Info("after");
  EXPECT_EQ(outer.Texts(LogLevel::Info), (std::vector<std::string>{"before", "during", "after"}));
}

TEST(LogCapture, RecordsNothingBeforeItStartsOrAfterClear) {
  // No capture exists yet to silence standard error, so the global switch is turned off for this
  // entry and back on right after it.
  Log::SetStderrEnabled(false);
  Log::Info("too early");
  Log::SetStderrEnabled(true);
  LogCapture capture;
  EXPECT_TRUE(capture.entries().empty());
  Log::Warning("old");
  // Empties the list but leaves the capture attached, so "new" is still recorded.
  capture.Clear();
  Log::Warning("new");
  EXPECT_EQ(capture.Texts(LogLevel::Warning), (std::vector<std::string>{"new"}));
}

TEST(LogCapture, NothingUnexpectedListsWarningsAndAboveOnly) {
  testing::NamedContext context(52);
  context.set_name("Boss");
  LogCapture capture;
  Log::Info("fine");
  EXPECT_EQ(capture.ExpectNothingUnexpected(), "");

  Log::Warning("odd");
  Log::Error("bad", &context);
  Log::Exception("thrown");
  // The three entries keep log order and each line ends in a newline, the last included. Only
  // "bad" was logged with a context (id 52), so only its line has the suffix.
  EXPECT_EQ(capture.ExpectNothingUnexpected(),
            "[Warning] odd\n[Error] bad (context: Boss)\n[Exception] thrown\n");
}

}  // namespace
}  // namespace engine
