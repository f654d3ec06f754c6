// Recording of log entries for tests.
#include "engine/log/LogCapture.h"

#include <algorithm>

namespace engine {

// Ties a recorder's registration with the log to the object's lifetime and answers queries over
// the entries copied meanwhile. Construction attaches and destruction detaches with the same
// stored flag, which keeps the log's count of silencing captures balanced. In between, Log::Write
// reaches Write for each entry, and the queries scan the list without changing it.
LogCapture::LogCapture(bool passThrough) : passThrough_(passThrough) {
  Log::AttachCapture(this, passThrough_);
}

LogCapture::~LogCapture() { Log::DetachCapture(this, passThrough_); }

// Copies the entry, because Log::Write builds it as a local that is gone once dispatch ends.
void LogCapture::Write(const LogEntry& entry) { entries_.push_back(entry); }

std::size_t LogCapture::Count(LogLevel level) const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                [level](const LogEntry& e) { return e.level == level; }));
}

bool LogCapture::Contains(LogLevel level, const std::string& text) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.level == level && e.text == text; });
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> texts;
  for (const LogEntry& e : entries_) {
    if (e.level == level) texts.push_back(e.text);
  }
  return texts;
}

std::string LogCapture::ExpectNothingUnexpected() const {
  std::string report;
  for (const LogEntry& e : entries_) {
    // Info is the lowest level, so skipping it alone leaves Warning, Error and Exception.
    if (e.level == LogLevel::Info) continue;
    report += FormatLogEntry(e);
    report += '\n';
  }
  return report;
}

}  // namespace engine
