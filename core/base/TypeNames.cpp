// Type display names through the registry, with the demangled C++ name as fallback.
#include "core/base/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>

#include "engine/object/Object.h"
#include "engine/reflect/TypeRegistry.h"

// Names come from the type registry first, then from the demangler, and as a last resort from the
// raw compiler name.
std::string TypeNames::Of(const std::type_info& type) {
  if (const engine::TypeInfo* info = engine::TypeRegistry::Of(std::type_index(type))) return info->FullName();
  int status = 0;
  // The demangler allocates its result with malloc, hence the release through std::free.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string TypeNames::OfObject(const engine::Object* object) {
  // Dereferencing null inside typeid would throw, so null is handled first.
  return object ? Of(typeid(*object)) : std::string();
}

std::string TypeNames::OfRecord(const engine::Record* record) {
  return record ? Of(typeid(*record)) : std::string();
}
