// Checks of the kernel's own invariants (handle counts, per-frame list positions): they abort
// with the file and line in Debug builds and compile to nothing when NDEBUG is defined.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace engine::detail {
/// Reports a broken kernel invariant and stops the program.
[[noreturn]] inline void KernelAssertFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: kernel invariant broken: %s\n", file, line, condition);
  std::fflush(stderr);
  std::abort();
}
}  // namespace engine::detail

#ifdef NDEBUG
// Unevaluated, so variables used only in a check raise no warning.
#define HC_KERNEL_ASSERT(cond) static_cast<void>(sizeof((cond) ? 1 : 0))
#else
#define HC_KERNEL_ASSERT(cond) \
  ((cond) ? static_cast<void>(0) : ::engine::detail::KernelAssertFailed(#cond, __FILE__, __LINE__))
#endif
