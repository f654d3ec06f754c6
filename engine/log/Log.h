// The engine log: four levels, an optional context object per entry, a standard-error
// sink that is on by default, and pluggable sinks for tools and tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Severity of a log entry, lowest first.
enum class LogLevel { Info, Warning, Error, Exception };

/// The level's name as it appears in log lines ("Info", "Warning", "Error", "Exception").
const char* LogLevelName(LogLevel level);

/// What a log entry names as its context: a name and an instance id, read when the entry is
/// logged. Anything with `name()` and `GetInstanceID()` (every engine object) converts to one,
/// so the log needs to know nothing of objects.
struct LogContext {
  /// The context's name; empty without a context.
  std::string_view name;
  /// The context's instance id; 0 for none.
  int id = 0;

  LogContext() = default;
  LogContext(std::nullptr_t) {}
  LogContext(std::string_view contextName, int contextId) : name(contextName), id(contextId) {}
  /// Reads an object's name and id; a null pointer gives no context.
  template <class T>
    requires requires(const T& t) {
      t.name();
      t.GetInstanceID();
    }
  LogContext(const T* object) {
    if (object != nullptr) {
      name = object->name();
      id = object->GetInstanceID();
    }
  }
};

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
  static void Info(const std::string& text, LogContext context = {});
  /// Something unexpected that the program recovered from.
  static void Warning(const std::string& text, LogContext context = {});
  /// A failure: an operation did not do what was asked.
  static void Error(const std::string& text, LogContext context = {});
  /// An exception caught by the engine's callback guard.
  static void Exception(const std::string& text, LogContext context = {});
  /// Logs at any level.
  static void Write(LogLevel level, const std::string& text, LogContext context = {});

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
