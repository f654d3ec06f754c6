// Applying and caching a colour entry.
#include "components/colour/ColorDataAssignColorBase.h"

#include "engine/reflect/TypeRegistry.h"

// Carries a colour both ways between the scheme and the leaf's property: `RefreshColors` looks up
// the map and calls `SetColor`, while `Cache` stores what `GetColor` returns.
void ColorDataAssignColorBase::RefreshColors() {
  ColorDataGenericSerializable* data = CurrentData();
  if (!data) return;
  if (const CDColorID* entry = data->ColorDict.Find(ID)) SetColor(entry->Color);
}

void ColorDataAssignColorBase::Cache(ColorDataGenericSerializable& cdgs) {
  // Without this check the leaf's fallback, transparent black, would be stored as the scheme's
  // colour.
  if (!TargetReady()) return;
  const engine::Color c = GetColor();
  if (std::shared_ptr<CDColorID> entry = cdgs.ColorDict.Get(ID)) {
    entry->Color = c;
    return;
  }
  // One shared record goes into both containers, so a later write through the map also shows in
  // the list.
  auto entry = std::make_shared<CDColorID>(ID, c);
  cdgs.ColorList.push_back(entry);
  cdgs.ColorDict.Add(ID, entry);
}

ENGINE_REGISTER_TYPE(ColorDataAssignColorBase) {
  type.Base<ColorDataAssignBaseMono>().Namespace("Quillfen.ZyrFramework.ColorData");
}
