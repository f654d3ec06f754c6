// The interface layer's rule for scene services that are never created on demand: the caller
// checks for the service where it uses it, and when it is absent reports once and skips.
#pragma once

#include <string>

namespace engine {
class Object;
}

/// Reports an absent scene service for one operation of one caller.
class MissingService {
 public:
  /// Logs "No <service> in the scene; <operation> skipped" as an error with `caller` as context, once
  /// per calling object, service and operation (a caller tapped every frame does not flood the
  /// log). The caller then skips the operation.
  static void Report(const engine::Object* caller, const std::string& service, const std::string& operation);
};
