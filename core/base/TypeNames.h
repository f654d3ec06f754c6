// Display names of C++ types for log lines and state IDs: the registered full name when
// the type is registered, else the compiler's demangled name.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {
class Object;
class Record;
}  // namespace engine

/// Type names as designers and log readers see them.
class TypeNames {
 public:
  /// The registered full name of exactly this type ("GameStateSetup"), else its demangled C++ name.
  static std::string Of(const std::type_info& type);
  /// The same for `T`.
  template <class T>
  static std::string Of() {
    return Of(typeid(T));
  }
  /// Name of the object's exact runtime type ("" for null).
  static std::string OfObject(const engine::Object* object);
  /// Name of the record's exact runtime type ("" for null).
  static std::string OfRecord(const engine::Record* record);
};
