// Registration of the generic colour scheme asset.
#include "components/colour/ColorDataGenericSO.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ColorDataGenericSO) {
  type.Base<ColorDataBaseSO>().Namespace("Quillfen.ZyrFramework.ColorData");
  type.Field("ColorData", &ColorDataGenericSO::ColorData);
  type.Method("CheckIDsInScene", &ColorDataGenericSO::CheckIDsInScene);
}
