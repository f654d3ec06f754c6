// A message name that finds its registry entry once: code that sends the same message often keeps
// one (a static of the call site), so each send skips hashing and looking up the name.
#pragma once

#include <string>
#include <utility>

namespace engine {

/// A message name for `SendMessage`/`BroadcastMessage`, resolved at its first send.
class MessageName {
 public:
  explicit MessageName(std::string name) : name_(std::move(name)) {}
  /// The method name the message calls.
  const std::string& name() const { return name_; }

 private:
  friend class GameObject;
  std::string name_;
  // The registry's table for the name (kept for the process), found on the first send.
  mutable void* table_ = nullptr;
};

}  // namespace engine
