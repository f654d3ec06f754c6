// Applying and caching a gradient entry.
#include "components/colour/ColorDataAssignGradientBase.h"

#include "core/utilities/GradientUtilityZyr.h"
#include "engine/reflect/TypeRegistry.h"

// Carries a gradient both ways between the scheme and the leaf's property. Gradients are held by
// shared pointer, so caching clones what the leaf returns before storing it.
void ColorDataAssignGradientBase::RefreshColors() {
  ColorDataGenericSerializable* data = CurrentData();
  if (!data) return;
  if (const CDGradientID* entry = data->GradientDict.Find(ID)) SetGradient(entry->Gradient);
}

void ColorDataAssignGradientBase::Cache(ColorDataGenericSerializable& cdgs) {
  // A missing target stops here; otherwise the null from `GetGradient` would be taken for a
  // property without a gradient and stored as opaque white.
  if (!TargetReady()) return;
  engine::GradientPtr g = GetGradient();
  // A property without a gradient caches opaque white, as a new gradient starts.
  engine::GradientPtr copy = g ? GradientUtilityZyr::Clone(g) : engine::Gradient::Create();
  if (std::shared_ptr<CDGradientID> entry = cdgs.GradientDict.Get(ID)) {
    // The record's pointer is replaced and the old gradient is not edited, so other holders of
    // that gradient see no change.
    entry->Gradient = copy;
    return;
  }
  auto entry = std::make_shared<CDGradientID>(ID, copy);
  cdgs.GradientList.push_back(entry);
  cdgs.GradientDict.Add(ID, entry);
}

ENGINE_REGISTER_TYPE(ColorDataAssignGradientBase) {
  type.Base<ColorDataAssignBaseMono>().Namespace("Quillfen.ZyrFramework.ColorData");
}
