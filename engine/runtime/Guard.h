// The callback guard: every call the engine makes into game code goes through it, so a
// throw (a dereferenced empty handle included) is logged with its context and the frame goes on.
#pragma once

#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/object/Ref.h"

namespace engine {

/// Runs `f`; logs what it throws at the Exception level with `context`. True when it returned normally.
template <class F>
bool Guarded(const Object* context, F&& f) {
  try {
    f();
    return true;
  } catch (const NullReferenceError& e) {
    Log::Exception(std::string("NullReferenceError: ") + e.what(), context);
  } catch (const std::exception& e) {
    Log::Exception(std::string("Exception: ") + e.what(), context);
  } catch (...) {
    Log::Exception("Exception: unknown", context);
  }
  return false;
}

}  // namespace engine
