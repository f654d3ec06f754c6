// The callback guard: every call the engine makes into game code goes through it, so a
// throw (a dereferenced empty handle included) is logged with its context and the frame goes on.
#pragma once

#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/log/Log.h"

namespace engine {

/// Thrown by `->` and `*` on an empty or dead handle; the callback guard logs it.
class NullReferenceError : public std::runtime_error {
 public:
  /// `what` names the handle's type when known.
  explicit NullReferenceError(const std::string& what) : std::runtime_error(what) {}
};

namespace detail {
template <class F>
bool GuardedCall(F&& f, std::string& failure) {
  try {
    f();
    return true;
  } catch (const NullReferenceError& e) {
    failure = std::string("NullReferenceError: ") + e.what();
  } catch (const std::exception& e) {
    failure = std::string("Exception: ") + e.what();
  } catch (...) {
    failure = "Exception: unknown";
  }
  return false;
}
}  // namespace detail

/// Runs `f`; logs what it throws at the Exception level with `context` (any engine object,
/// read after the throw). True when it returned normally.
template <class C, class F>
bool Guarded(const C* context, F&& f) {
  std::string failure;
  if (detail::GuardedCall(f, failure)) return true;
  Log::Exception(failure, LogContext(context));
  return false;
}

/// The same without a context.
template <class F>
bool Guarded(std::nullptr_t, F&& f) {
  std::string failure;
  if (detail::GuardedCall(f, failure)) return true;
  Log::Exception(failure);
  return false;
}

}  // namespace engine
