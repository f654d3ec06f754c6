// A stand-in log context for the log's own tests: a name and an id, the way an engine object
// offers them, so the base layer is tested without the objects above it.
#pragma once

#include <string>
#include <utility>

namespace engine::testing {

/// Anything with `name()` and `GetInstanceID()` converts to a log context; this is the least such.
class NamedContext {
 public:
  /// `id` stands for the object's instance id.
  explicit NamedContext(int id) : id_(id) {}
  /// Read when an entry is logged.
  const std::string& name() const { return name_; }
  /// Renames it; entries logged before keep the old name.
  void set_name(std::string value) { name_ = std::move(value); }
  /// The id an entry records.
  int GetInstanceID() const { return id_; }

 private:
  std::string name_;
  int id_;
};

}  // namespace engine::testing
