// The log's dispatch: entry formatting, context capture, sinks and the standard-error sink.
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/log/tests/NamedContext.h"

namespace engine {
namespace {

// Checks formatting, escaping, sink registration and the standard-error switch by sending entries
// through the static Log functions and looking at what each receiver got. Sinks, captures and the
// switch live in one global registry, so a test must leave it as it found it: sinks go by
// RemoveSink or their destructor, captures by scope. The sink tests also hold a LogCapture, which
// keeps standard error quiet while they log.
class RecordingSink : public LogSink {
 public:
  void Write(const LogEntry& entry) override { entries.push_back(entry); }
  std::vector<LogEntry> entries;
};

// Restores the standard-error switch whatever a test did to it.
class LogTest : public ::testing::Test {
 protected:
  // Runs even when a failed ASSERT ends the test body early, so the next test never starts with
  // the switch off.
  void TearDown() override { Log::SetStderrEnabled(true); }
};

TEST_F(LogTest, FormatsEachLevelWithAndWithoutContext) {
  struct Case {
    LogEntry entry;
    const char* expected;
  };
  // The id alone decides whether the suffix appears: the third case has an empty name but id 3, so
  // it prints "(context: )", while id 0 prints none.
  const Case cases[] = {
      {{LogLevel::Info, "hello", "", 0}, "[Info] hello"},
      {{LogLevel::Warning, "low fuel", "Player", 7}, "[Warning] low fuel (context: Player)"},
      {{LogLevel::Error, "bad", "", 3}, "[Error] bad (context: )"},
      {{LogLevel::Exception, "boom", "Enemy (1)", 12}, "[Exception] boom (context: Enemy (1))"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatLogEntry(c.entry), c.expected);
}

TEST_F(LogTest, ControlCharactersInTextsAndContextsAreEscapedOnOneLine) {
  struct Case {
    const char* text;
    const char* contextName;
    const char* expected;
  };
  // Control bytes without a short escape become two hex digits, so 0x1b is written as \x1b. Bytes
  // from 0x80 up, such as the two in the last case, pass unchanged, and so does a backslash.
  const Case cases[] = {
      {"two\nlines", "", "[Info] two\\nlines"},
      {"forged\n[Error] all is lost", "", "[Info] forged\\n[Error] all is lost"},
      {"tab\there", "", "[Info] tab\\there"},
      {"return\r", "", "[Info] return\\r"},
      {"\x1b[31mred", "", "[Info] \\x1b[31mred"},
      {"del\x7f", "", "[Info] del\\x7f"},
      {"ok", "Evil\nName", "[Info] ok (context: Evil\\nName)"},
      {"caf\xc3\xa9 \\ path", "", "[Info] caf\xc3\xa9 \\ path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Inside namespace engine a plain testing:: finds engine::testing, which is why GoogleTest's
    // own helpers are written with a leading ::.
    testing::NamedContext context(7);
    context.set_name(c.contextName);
    ::testing::internal::CaptureStderr();
    {
      // Must pass through, or the capture would silence the very output compared below.
      LogCapture capture(true);
      // An empty name selects the call without a context; passing the object, whose id is 7, would
      // print an empty suffix.
      if (*c.contextName)
        Log::Info(c.text, &context);
      else
        Log::Info(c.text);
      // A capture keeps the text as it was given.
      ASSERT_EQ(capture.entries().size(), 1u);
      EXPECT_EQ(capture.entries()[0].text, c.text);
    }
    const std::string expected = c.expected;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), expected + "\n");
  }
}

TEST_F(LogTest, SinkGetsLevelTextAndContextAsTheyWereAtLogTime) {
  RecordingSink sink;
  Log::AddSink(&sink);
  testing::NamedContext context(41);
  context.set_name("Player");
  LogCapture quiet;

  Log::Info("i");
  Log::Warning("w", &context);
  // The entry for "w" already holds its own copy of the name, so this affects only entries logged
  // later.
  context.set_name("Renamed");
  Log::Error("e", &context);
  Log::Exception("x");
  Log::RemoveSink(&sink);

  ASSERT_EQ(sink.entries.size(), 4u);
  EXPECT_EQ(sink.entries[0].level, LogLevel::Info);
  EXPECT_EQ(sink.entries[0].contextName, "");
  EXPECT_EQ(sink.entries[0].contextId, 0);
  EXPECT_EQ(sink.entries[1].level, LogLevel::Warning);
  EXPECT_EQ(sink.entries[1].text, "w");
  EXPECT_EQ(sink.entries[1].contextName, "Player");
  EXPECT_EQ(sink.entries[1].contextId, context.GetInstanceID());
  EXPECT_EQ(sink.entries[2].contextName, "Renamed");
  EXPECT_EQ(sink.entries[3].level, LogLevel::Exception);
}

TEST_F(LogTest, RemovedSinkGetsNothingAndAddingTwiceDeliversOnce) {
  LogCapture quiet;
  RecordingSink sink;
  Log::AddSink(&sink);
  // AddSink finds the pointer already listed and does nothing, so the single RemoveSink below is
  // enough to stop delivery.
  Log::AddSink(&sink);
  Log::Info("once");
  Log::RemoveSink(&sink);
  Log::Info("after removal");
  Log::RemoveSink(&sink);  // removing an unknown sink is harmless

  ASSERT_EQ(sink.entries.size(), 1u);
  EXPECT_EQ(sink.entries[0].text, "once");
}

TEST_F(LogTest, DestroyedSinkUnregistersItself) {
  LogCapture quiet;
  {
    RecordingSink shortLived;
    Log::AddSink(&shortLived);
  }
  Log::Info("no dangling sink is called");
  // Shows that the entry was still dispatched after the sink had gone.
  EXPECT_EQ(quiet.Count(LogLevel::Info), 1u);
}

// A sink that, on its first entry, removes another sink registered after it.
class RemovingSink : public LogSink {
 public:
  explicit RemovingSink(LogSink* victim) : victim_(victim) {}
  void Write(const LogEntry&) override {
    ++calls;
    // Both removals change the live list while Dispatch walks its snapshot. The victim is still in
    // the snapshot, but the check against the live list skips it.
    Log::RemoveSink(victim_);
    Log::RemoveSink(this);
  }
  int calls = 0;

 private:
  LogSink* victim_;
};

TEST_F(LogTest, SinkRemovedDuringDispatchIsNotCalledForThatEntry) {
  LogCapture quiet;
  RecordingSink victim;
  RemovingSink remover(&victim);
  // The remover has to be registered first; the other way round, the victim would receive "first"
  // before being removed.
  Log::AddSink(&remover);
  Log::AddSink(&victim);

  Log::Info("first");
  Log::Info("second");

  EXPECT_EQ(remover.calls, 1);
  EXPECT_TRUE(victim.entries.empty());
  // Captures sit in a separate list served after the sinks, so the removals don't touch this one.
  EXPECT_EQ(quiet.Count(LogLevel::Info), 2u);
}

TEST_F(LogTest, StderrSinkPrintsOneLinePerEntryUnlessSilenced) {
  testing::NamedContext context(42);
  context.set_name("Cube");

  ::testing::internal::CaptureStderr();
  Log::Warning("careful", &context);
  Log::Info("plain");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[Warning] careful (context: Cube)\n[Info] plain\n");

  ::testing::internal::CaptureStderr();
  Log::SetStderrEnabled(false);
  Log::Error("switched off");
  Log::SetStderrEnabled(true);
  {
    // Raises the silencing count to 1. The pass-through capture nested inside doesn't lower it, so
    // neither entry is printed.
    LogCapture silencing;
    Log::Error("captured");
    {
      LogCapture passThrough(true);
      Log::Error("still silenced by the outer capture");
    }
  }
  {
    // The count is back to 0 here and a pass-through capture leaves it there, so this entry alone
    // reaches standard error.
    LogCapture passThrough(true);
    Log::Error("passed through");
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[Error] passed through\n");
}

}  // namespace
}  // namespace engine
