// Applies a skin's look to the scene by ID and puts the default look back when it goes.
#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "interface/progression/SkinDataBaseSO.h"

/// One per scene, never created on demand.
class SkinRuntimeManager : public engine::Behaviour {
 public:
  engine::Ref<SkinInfoBaseMono> SkinInfo;
  engine::Ref<SkinDataManagerSO> SkinDataManager;
  /// Put back when the manager is destroyed (optional).
  engine::Ref<SkinDataBaseSO> DefaultSkinData;

  /// The cached manager while it lives, else the first one found in the scene (empty when none).
  static engine::Ref<SkinRuntimeManager> Instance();

  /// Dresses the scene in the look asset with this ID; an unknown ID (logged) keeps the look.
  void SetSkinID(const std::string& id);
  /// Dresses the scene in `skin`.
  void SetSkinDataInstant(SkinDataBaseSO* skin);
  /// Copies the scene's look into `skin`.
  void CacheSkinToSkinDataSO(SkinDataBaseSO* skin);

  /// Puts `DefaultSkinData` back, unless the dressing component is already gone.
  void OnDestroy() override;
};
