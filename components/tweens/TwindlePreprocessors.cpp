// The canvas-size preprocessor.
#include "components/tweens/TwindlePreprocessors.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

// Replaces whatever canvas was assigned, unlike the Reset methods of the wrappers, which keep an
// existing choice.
void QlfTwindlePreprocessorCanvasSize::Reset() {
  ReferenceCanvas = engine::Ref<engine::Canvas>(GetComponentInParent<engine::Canvas>(true));
}

void QlfTwindlePreprocessorCanvasSize::Prepare() {
  engine::TweenAnimation* animation = TwIndleAnimation.get();
  engine::Canvas* canvas = ReferenceCanvas.get();
  // A missing canvas and a transform that is not a RectTransform both end as null, so one test
  // below covers them.
  auto* rect = canvas ? dynamic_cast<engine::RectTransform*>(canvas->transform()) : nullptr;
  if (!animation || !rect) {
    engine::Log::Warning(std::string("QlfTwindlePreprocessorCanvasSize - ") +
                             (animation ? "no canvas with a rect" : "no tween component") + " set on \"" +
                             name() + "\"; the end value is left as configured",
                         this);
    return;
  }
  const engine::Rect r = rect->rect();
  // The unused axes are written as 0, not kept. For a 1920 by 1080 canvas the end value is (1920,
  // 0, 0) with SetWidth and (0, 1080, 0) without.
  animation->endValueV3 = SetWidth ? engine::Vector3(r.width, 0, 0) : engine::Vector3(0, r.height, 0);
}

ENGINE_REGISTER_TYPE(QlfTwindlePreprocessorBase) {
  type.Base<engine::Behaviour>();
  type.Method("Prepare", &QlfTwindlePreprocessorBase::Prepare);
}
ENGINE_REGISTER_TYPE(QlfTwindlePreprocessorCanvasSize) {
  using T = QlfTwindlePreprocessorCanvasSize;
  type.Base<QlfTwindlePreprocessorBase>();
  type.Field("TwIndleAnimation", &T::TwIndleAnimation);
  type.Field("ReferenceCanvas", &T::ReferenceCanvas);
  type.Field("SetWidth", &T::SetWidth);
  type.Reset(&T::Reset);
}
