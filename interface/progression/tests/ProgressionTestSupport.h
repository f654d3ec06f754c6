// Shared pieces of the progression tests: the preferences journal as one string and event
// listeners that write into the trace.
#pragma once

#include <string>

#include "core/events/ListenerKey.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace progression_testing {

using engine::testing::Trace;
using engine::testing::TraceText;

/// A code listener key unique per call site within a test.
inline ListenerKey Key(std::uintptr_t tag) {
  static const int anchor = 0;
  return ListenerKey::Address(&anchor, tag);
}

/// The journal of the runtime's store as "Set K=V", "Delete K", "DeleteAll" and "Save(ok)", joined
/// by spaces; cleared when `clear` is set.
inline std::string Journal(bool clear = true) {
  engine::PrefsStore& store = engine::Runtime::Current().prefs();
  std::string out;
  for (const engine::PrefsJournalEntry& e : store.journal()) {
    if (!out.empty()) out += ' ';
    switch (e.kind) {
      case engine::PrefsJournalEntry::Set:
        out += "Set " + e.key + "=" + e.value;
        break;
      case engine::PrefsJournalEntry::Delete:
        out += "Delete " + e.key;
        break;
      case engine::PrefsJournalEntry::DeleteAll:
        out += "DeleteAll";
        break;
      case engine::PrefsJournalEntry::Save:
        out += "Save(" + e.value + ")";
        break;
    }
  }
  if (clear) store.ClearJournal();
  return out;
}

}  // namespace progression_testing
