// The registry family's error texts, and the tag base's registration.
#include "core/registries/IDRegistry.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace {
// Builds the error texts for the ID registries. Each reporter joins its caller's labels with
// quoted IDs and object names and passes the line to the engine log, leaving the registry maps
// untouched.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }
}  // namespace

namespace idregistry {

void ReportDuplicate(const char* registry, const char* tagType, const IDTagBase* tag,
                     const IDTagBase* holder) {
  // Both tags are dereferenced here, so neither may be null; Register calls this only after
  // finding a live holder that differs from the tag.
  engine::Log::Error(std::string(registry) + " - duplicate " + tagType + " ID " + Quoted(tag->ID()) +
                         " on game object " + Quoted(tag->gameObject()->name()) + " and " +
                         Quoted(holder->gameObject()->name()),
                     tag);
}

void ReportMissing(const char* what, const std::string& id) {
  engine::Log::Error(std::string(what) + " " + Quoted(id) + " not found!");
}

}  // namespace idregistry

ENGINE_REGISTER_TYPE(IDTagBase) {
  type.Base<engine::Behaviour>();
  type.Field("_id", &IDTagBase::_id);
}
