// The once-per-caller report of an absent scene service.
#include "interface/views/MissingService.h"

#include <set>
#include <tuple>

#include "engine/log/Log.h"
#include "engine/object/Object.h"
#include "engine/runtime/Runtime.h"

namespace {
// The reports made in this runtime, by caller instance, service and operation.
struct ReportedMissingServices : engine::RuntimeService {
  std::set<std::tuple<int, std::string, std::string>> reported;
};
}  // namespace

void MissingService::Report(const engine::Object* caller, const std::string& service,
                            const std::string& operation) {
  const int id = caller ? caller->GetInstanceID() : 0;
  auto& reported = engine::Runtime::Current().Service<ReportedMissingServices>().reported;
  if (!reported.emplace(id, service, operation).second) return;
  engine::Log::Error("No " + service + " in the scene; " + operation + " skipped",
                     const_cast<engine::Object*>(caller));
}
