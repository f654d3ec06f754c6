// A scope that records every log entry made while it lives, for asserting exact texts
// and that nothing unexpected was logged.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

/// Records entries from construction to destruction. Captures nest (each records every
/// entry); while one lives the standard-error sink is silent unless it passes through.
/// One thread only, like the log itself. Not copyable or movable: it is registered by address.
class LogCapture : private LogSink {
 public:
  /// Starts recording and silences standard error.
  LogCapture() : LogCapture(false) {}
  /// Starts recording; with `passThrough` standard error keeps printing while this lives.
  explicit LogCapture(bool passThrough);
  ~LogCapture() override;

  /// Every entry recorded so far, in log order.
  const std::vector<LogEntry>& entries() const { return entries_; }
  /// Number of recorded entries at exactly `level`.
  std::size_t Count(LogLevel level) const;
  /// True when an entry at `level` has exactly this text.
  bool Contains(LogLevel level, const std::string& text) const;
  /// Texts of the entries at exactly `level`, in log order.
  std::vector<std::string> Texts(LogLevel level) const;
  /// Forgets what was recorded; recording goes on.
  void Clear() { entries_.clear(); }
  /// Entries at Warning or above, one formatted line each ("" when there are none), so
  /// `EXPECT_EQ(capture.ExpectNothingUnexpected(), "")` shows what went wrong.
  std::string ExpectNothingUnexpected() const;

 private:
  void Write(const LogEntry& entry) override;

  std::vector<LogEntry> entries_;
  bool passThrough_;
};

}  // namespace engine
