// Applying and caching a standard-material colour set.
#include "components/colour/ColorDataAssignStandardShaderAlbedoEmissive.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"

// Carries a set of material colours between the scheme and a shared material. `Reset` takes the
// material from the renderer, or leaves it null when the object has none. Refreshing writes the
// scheme's set to the material, and caching reads the material into the scheme.
void ColorDataAssignStandardShaderAlbedoEmissive::Reset() {
  engine::Renderer* renderer = GetComponent<engine::Renderer>();
  Material = engine::Ref<engine::Material>(renderer ? renderer->sharedMaterial() : nullptr);
}

void ColorDataAssignStandardShaderAlbedoEmissive::RefreshColors() {
  ColorDataGenericSerializable* data = CurrentData();
  if (!data) return;
  // `TargetReady` is tested last, so a missing material is reported only when the scheme holds
  // this `ID`.
  if (const CDSSAEID* entry = data->StandardShaderDict.Find(ID); entry && TargetReady())
    entry->CDSSData.ApplyToMaterial(Material.get());
}

void ColorDataAssignStandardShaderAlbedoEmissive::Cache(ColorDataGenericSerializable& cdgs) {
  if (!TargetReady()) return;
  if (std::shared_ptr<CDSSAEID> entry = cdgs.StandardShaderDict.Get(ID)) {
    // Updates the record in place, so whoever shares it sees the new colours.
    entry->CDSSData.CacheFromMaterial(Material.get());
    return;
  }
  // The colours are read before the record is made, so list and map receive a filled entry.
  ColorDataStandardShaderAlbedoEmissive read;
  read.CacheFromMaterial(Material.get());
  auto entry = std::make_shared<CDSSAEID>(ID, read);
  cdgs.StandardShaderList.push_back(entry);
  cdgs.StandardShaderDict.Add(ID, entry);
}

ENGINE_REGISTER_TYPE(ColorDataAssignStandardShaderAlbedoEmissive) {
  type.Base<ColorDataAssignBaseMono>().Namespace("Quillfen.ZyrFramework.ColorData");
  type.Field("Material", &ColorDataAssignStandardShaderAlbedoEmissive::Material);
  type.Reset(&ColorDataAssignStandardShaderAlbedoEmissive::Reset);
}
