// The log's dispatch: standard error, registered sinks, then live captures.
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

namespace engine {
namespace {

struct Registry {
  std::vector<LogSink*> sinks;
  std::vector<LogSink*> captures;
  int silencingCaptures = 0;
  bool stderrEnabled = true;
};

// Never destroyed, so sinks with static storage may unregister during process exit.
Registry& registry() {
  static Registry* instance = new Registry();
  return *instance;
}

bool Contains(const std::vector<LogSink*>& list, const LogSink* sink) {
  return std::find(list.begin(), list.end(), sink) != list.end();
}

void Erase(std::vector<LogSink*>& list, const LogSink* sink) {
  list.erase(std::remove(list.begin(), list.end(), sink), list.end());
}

// Calls each sink registered when the entry arrived and still registered when its turn
// comes, so a sink removed (or destroyed) by an earlier sink is never called.
void Dispatch(const std::vector<LogSink*>& live, const LogEntry& entry) {
  if (live.empty()) return;
  // A copy on purpose: `live` may change while a sink writes.
  const std::vector<LogSink*> snapshot = live;  // NOLINT(performance-unnecessary-copy-initialization)
  for (LogSink* sink : snapshot) {
    if (Contains(live, sink)) sink->Write(entry);
  }
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "Info";
    case LogLevel::Warning:
      return "Warning";
    case LogLevel::Error:
      return "Error";
    case LogLevel::Exception:
      return "Exception";
  }
  return "Unknown";
}

namespace {
// Appends `text` with control characters written as escapes, so no text can end or forge a line.
void AppendEscaped(std::string& line, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c != 0x7f) {
      line += ch;
    } else if (c == '\n') {
      line += "\\n";
    } else if (c == '\t') {
      line += "\\t";
    } else if (c == '\r') {
      line += "\\r";
    } else {
      line += "\\x";
      line += kHex[c >> 4];
      line += kHex[c & 0xf];
    }
  }
}
}  // namespace

std::string FormatLogEntry(const LogEntry& entry) {
  std::string line = "[";
  line += LogLevelName(entry.level);
  line += "] ";
  AppendEscaped(line, entry.text);
  if (entry.contextId != 0) {
    line += " (context: ";
    AppendEscaped(line, entry.contextName);
    line += ")";
  }
  return line;
}

LogSink::~LogSink() { Log::RemoveSink(this); }

void Log::Info(const std::string& text, LogContext context) { Write(LogLevel::Info, text, context); }
void Log::Warning(const std::string& text, LogContext context) { Write(LogLevel::Warning, text, context); }
void Log::Error(const std::string& text, LogContext context) { Write(LogLevel::Error, text, context); }
void Log::Exception(const std::string& text, LogContext context) {
  Write(LogLevel::Exception, text, context);
}

void Log::Write(LogLevel level, const std::string& text, LogContext context) {
  LogEntry entry;
  entry.level = level;
  entry.text = text;
  if (context.id != 0 || !context.name.empty()) {
    entry.contextName = std::string(context.name);
    entry.contextId = context.id;
  }
  Registry& r = registry();
  if (r.stderrEnabled && r.silencingCaptures == 0) {
    const std::string line = FormatLogEntry(entry) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  Dispatch(r.sinks, entry);
  Dispatch(r.captures, entry);
}

void Log::SetStderrEnabled(bool enabled) { registry().stderrEnabled = enabled; }
bool Log::IsStderrEnabled() { return registry().stderrEnabled; }

void Log::AddSink(LogSink* sink) {
  Registry& r = registry();
  if (sink != nullptr && !Contains(r.sinks, sink)) r.sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) { Erase(registry().sinks, sink); }

void Log::AttachCapture(LogSink* capture, bool passThrough) {
  Registry& r = registry();
  r.captures.push_back(capture);
  if (!passThrough) ++r.silencingCaptures;
}

void Log::DetachCapture(LogSink* capture, bool passThrough) {
  Registry& r = registry();
  Erase(r.captures, capture);
  if (!passThrough) --r.silencingCaptures;
}

}  // namespace engine
