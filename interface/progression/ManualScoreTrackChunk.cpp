// A score track zone.
#include "interface/progression/ManualScoreTrackChunk.h"

#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"

// Gives the zone's length along z, which the track controller adds up to find a position's zone: a
// `Size` of 2 under a z scale of 3 gives 6.
float ManualScoreTrackChunk::FinalSize() const {
  return StartTransform ? Size * StartTransform->lossyScale().z : 0.0f;
}

ENGINE_REGISTER_TYPE(ManualScoreTrackChunk) {
  using C = ManualScoreTrackChunk;
  type.Base<engine::Behaviour>();
  type.Field("StartTransform", &C::StartTransform);
  type.Field("Value", &C::Value);
  type.Field("Size", &C::Size);
  type.Property("FinalSize", &C::FinalSize);
}
