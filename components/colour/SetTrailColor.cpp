// Trail colouring.
#include "components/colour/SetTrailColor.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Writes a start and an end colour into the trail renderer held in `Trail`. SetColorFade derives a
// transparent end colour and hands both to SetColor, whose guard serves both paths: with an empty
// `Trail` it logs one error and changes nothing.
void SetTrailColor::Reset() {
  Trail = engine::Ref<engine::TrailRenderer>(GetComponent<engine::TrailRenderer>());
}

void SetTrailColor::SetColorFade(engine::Color c) {
  engine::Color end = c;
  end.a = 0.0f;
  SetColor(c, end);
}

void SetTrailColor::SetColor(engine::Color startColor, engine::Color endColor) {
  if (!Trail) {
    engine::Log::Error("SetTrailColor - Trail is not set; no colour is set", this);
    return;
  }
  Trail->set_startColor(startColor);
  Trail->set_endColor(endColor);
}

ENGINE_REGISTER_TYPE(SetTrailColor) {
  type.Base<engine::Behaviour>();
  type.Field("Trail", &SetTrailColor::Trail);
  type.Reset(&SetTrailColor::Reset);
  type.Method("SetColorFade", &SetTrailColor::SetColorFade);
}
