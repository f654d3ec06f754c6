// The allowed include directions of the tree: which folder may include which, between the top
// folders and between the engine's layers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace layers {

/// Why an include from `from` of `to` crosses the allowed directions, as "(A may not include B)";
/// empty when it is allowed. Both are root-relative paths with '/' separators, `to` already resolved.
std::optional<std::string> CheckInclude(std::string_view from, std::string_view to);

/// True for the top folders whose files are read (engine, core, ..., apps, bench).
bool IsCheckedTopFolder(std::string_view name);

}  // namespace layers
