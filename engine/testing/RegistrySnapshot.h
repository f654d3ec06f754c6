// The type registry as text, and the check of that text against a committed file, so that a
// change to any registration shows up as a readable difference.
#pragma once

#include <string>

namespace engine::testing {

/// Every type that a library of `area` registered (lib<area>.so, or lib<area>_*.so), sorted by
/// full name: base, kind, execution order, hooks, fields with their kinds, properties, methods.
std::string RegistrySnapshot(const std::string& area);

/// Compares `RegistrySnapshot(area)` with the file `expectedPath` and reports the first differing
/// lines; with HC_UPDATE_SNAPSHOT=1 in the environment it rewrites the file instead.
void ExpectRegistrySnapshot(const std::string& area, const std::string& expectedPath);

}  // namespace engine::testing
