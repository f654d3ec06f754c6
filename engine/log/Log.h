// The engine log: four levels, an optional context object per entry, a standard-error
// sink that is on by default, and pluggable sinks for tools and tests.
#pragma once

#include <string>

namespace engine {

class Object;

/// Severity of a log entry, lowest first.
enum class LogLevel { Info, Warning, Error, Exception };

/// The level's name as it appears in log lines ("Info", "Warning", "Error", "Exception").
const char* LogLevelName(LogLevel level);

/// One logged message with its context captured when it was logged.
struct LogEntry {
  /// Severity.
  LogLevel level = LogLevel::Info;
  /// The message exactly as logged.
  std::string text;
  /// Name of the context object at log time; empty without a context.
  std::string contextName;
  /// Instance id of the context object at log time; 0 without a context.
  int contextId = 0;
};

/// The one-line form used by the standard-error sink: "[Warning] text (context: name)".
std::string FormatLogEntry(const LogEntry& entry);

/// Receives every entry; registered with `Log::AddSink`. Unregisters itself when destroyed.
class LogSink {
 public:
  LogSink() = default;
  LogSink(const LogSink&) = delete;
  LogSink& operator=(const LogSink&) = delete;
  virtual ~LogSink();
  /// Called on the main thread for every entry while registered; may log (the nested
  /// entry reaches every sink too) and may add or remove sinks.
  virtual void Write(const LogEntry& entry) = 0;
};

/// Static entry points of the log. One thread: nothing here is locked.
class Log {
 public:
  /// Routine information.
  static void Info(const std::string& text, const Object* context = nullptr);
  /// Something unexpected that the program recovered from.
  static void Warning(const std::string& text, const Object* context = nullptr);
  /// A failure: an operation did not do what was asked.
  static void Error(const std::string& text, const Object* context = nullptr);
  /// An exception caught by the engine's callback guard.
  static void Exception(const std::string& text, const Object* context = nullptr);
  /// Logs at any level.
  static void Write(LogLevel level, const std::string& text, const Object* context = nullptr);

  /// Turns the standard-error sink on or off (on by default); live captures silence it regardless.
  static void SetStderrEnabled(bool enabled);
  /// True when the standard-error sink is switched on.
  static bool IsStderrEnabled();
  /// Registers a sink (not owned); adding one twice keeps one registration.
  static void AddSink(LogSink* sink);
  /// Unregisters a sink; unknown sinks are ignored. Safe inside `LogSink::Write`.
  static void RemoveSink(LogSink* sink);

 private:
  friend class LogCapture;
  static void AttachCapture(LogSink* capture, bool passThrough);
  static void DetachCapture(LogSink* capture, bool passThrough);
};

}  // namespace engine
