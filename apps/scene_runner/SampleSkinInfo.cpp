// A sample dressing for skins: each look is a colour put on one image, and every change is
// logged, so a skin shop can be played and read without a game behind it.
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "interface/progression/SkinDataBaseSO.h"

namespace samples {

/// A look that is one colour.
class SkinColourData : public SkinDataBaseSO {
 public:
  engine::Color Colour{1, 1, 1, 1};
};

/// Dresses `Target` in the colour of a `SkinColourData` look and logs "Skin look: <ID>".
class SkinColourInfo : public SkinInfoBaseMono {
 public:
  /// The image that wears the skin.
  engine::Ref<engine::Image> Target;

  void SetCurrentSkinDataToScene(SkinDataBaseSO* skinData, bool isFromDestroy) override {
    auto* look = dynamic_cast<SkinColourData*>(skinData);
    if (!look) return;
    if (Target) Target->set_color(look->Colour);
    if (!isFromDestroy) engine::Log::Info("Skin look: " + look->ID, this);
  }
  void CacheSkinToSkinDataSO(SkinDataBaseSO* sd) override {
    auto* look = dynamic_cast<SkinColourData*>(sd);
    if (look && Target) look->Colour = Target->color();
  }
};

}  // namespace samples

ENGINE_REGISTER_TYPE(samples::SkinColourData) {
  type.Namespace("Samples");
  type.Base<SkinDataBaseSO>();
  type.Field("Colour", &samples::SkinColourData::Colour);
}
ENGINE_REGISTER_TYPE(samples::SkinColourInfo) {
  type.Namespace("Samples");
  type.Base<SkinInfoBaseMono>();
  type.Field("Target", &samples::SkinColourInfo::Target);
}
