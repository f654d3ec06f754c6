// Registration of the curve level's colour record.
#include "levels/builders/GenericCurveColorData.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(GenericCurveColorData) {
  type.Field("ID", &GenericCurveColorData::ID);
  type.Field("Color", &GenericCurveColorData::Color);
  type.Field("Material", &GenericCurveColorData::Material);
}
