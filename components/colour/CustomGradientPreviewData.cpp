// Loading and releasing the gradient preview settings.
#include "components/colour/CustomGradientPreviewData.h"

#include "engine/data/Resources.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Runtime.h"

namespace {
// Keeps the loaded preview settings in a service of the current runtime, so the cache belongs to
// that runtime and not to a global variable. Slot hands out a reference to the cached entry, which
// Instance fills on first use and Unload empties. After Unload, the next Instance call loads the
// resource again.
struct PreviewDataCache : engine::RuntimeService {
  engine::Ref<CustomGradientPreviewData> _instance;
};
engine::Ref<CustomGradientPreviewData>& Slot() {
  return engine::Runtime::Current().Service<PreviewDataCache>()._instance;
}
}  // namespace

engine::Ref<CustomGradientPreviewData> CustomGradientPreviewData::Instance() {
  engine::Ref<CustomGradientPreviewData>& slot = Slot();
  if (slot) return slot;
  slot = engine::Resources::Load<CustomGradientPreviewData>("CustomGradientPreviewData");
  // A failed load leaves the slot empty, so each later call tries again and logs again.
  if (!slot)
    engine::Log::Error(
        "CustomGradientPreviewData - the resource \"CustomGradientPreviewData\" is missing or not a "
        "CustomGradientPreviewData");
  return slot;
}

void CustomGradientPreviewData::Unload() {
  engine::Ref<CustomGradientPreviewData>& slot = Slot();
  // The release needs the pointer, so it comes before the slot is cleared.
  if (slot) engine::Resources::UnloadAsset(slot.get());
  slot = nullptr;
}

ENGINE_REGISTER_TYPE(CustomGradientPreviewData) {
  type.Base<engine::Asset>();
  type.Field("GradientPreviewPrefab", &CustomGradientPreviewData::GradientPreviewPrefab);
  type.Field("Spacing", &CustomGradientPreviewData::Spacing);
}
