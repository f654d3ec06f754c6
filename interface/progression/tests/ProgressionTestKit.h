// Helpers of the experience, upgrade and skin tests: the preference journal and the log as short texts.
#pragma once

#include <cmath>
#include <string>

#include "engine/device/Format.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/runtime/Runtime.h"

namespace progression_kit {

/// A number rounded to 4 decimals in its shortest form ("0.25", "1").
inline std::string Num(float v) { return engine::FormatNumber(std::round(v * 10000.0f) / 10000.0f); }

/// The store operations since the last call, space-separated: "key=value", "-key" for a delete,
/// "save" for a flush; the journal is cleared.
inline std::string Journal(engine::Runtime& rt) {
  std::string out;
  for (const engine::PrefsJournalEntry& e : rt.prefs().journal()) {
    if (!out.empty()) out += ' ';
    switch (e.kind) {
      case engine::PrefsJournalEntry::Set:
        out += e.key + "=" + e.value;
        break;
      case engine::PrefsJournalEntry::Delete:
        out += "-" + e.key;
        break;
      case engine::PrefsJournalEntry::DeleteAll:
        out += "-all";
        break;
      case engine::PrefsJournalEntry::Save:
        out += "save";
        break;
    }
  }
  rt.prefs().ClearJournal();
  return out;
}

/// The texts logged at `level` since the last clear, joined by " | ".
inline std::string Logged(const engine::LogCapture& log, engine::LogLevel level) {
  std::string out;
  for (const std::string& t : log.Texts(level)) out += (out.empty() ? "" : " | ") + t;
  return out;
}

}  // namespace progression_kit
