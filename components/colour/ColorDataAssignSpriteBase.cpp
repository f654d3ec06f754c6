// Applying and caching a sprite entry.
#include "components/colour/ColorDataAssignSpriteBase.h"

#include "engine/reflect/TypeRegistry.h"

// Carries a sprite both ways between the scheme and the leaf's property. An entry whose sprite is
// empty is still handed to `SetSprite`, as null.
void ColorDataAssignSpriteBase::RefreshColors() {
  ColorDataGenericSerializable* data = CurrentData();
  if (!data) return;
  if (const CDSpriteID* entry = data->SpriteDict.Find(ID)) SetSprite(entry->Sprite.get());
}

void ColorDataAssignSpriteBase::Cache(ColorDataGenericSerializable& cdgs) {
  if (!TargetReady()) return;
  engine::Sprite* s = GetSprite();
  if (std::shared_ptr<CDSpriteID> entry = cdgs.SpriteDict.Get(ID)) {
    entry->Sprite = engine::Ref<engine::Sprite>(s);
    // The list is written as well, so it agrees with the map even where the two hold separate
    // records. The search stops at the first match, leaving later duplicates of the ID as they
    // are.
    for (const std::shared_ptr<CDSpriteID>& listed : cdgs.SpriteList) {
      if (listed && listed->ID == ID) {
        listed->Sprite = engine::Ref<engine::Sprite>(s);
        break;
      }
    }
    return;
  }
  auto entry = std::make_shared<CDSpriteID>(ID, s);
  cdgs.SpriteDict.Add(ID, entry);
  cdgs.SpriteList.push_back(entry);
}

ENGINE_REGISTER_TYPE(ColorDataAssignSpriteBase) {
  type.Base<ColorDataAssignBaseMono>().Namespace("Quillfen.ZyrFramework.ColorData");
}
