// The scene singleton of colour schemes: the scheme list, the scheme on the scene, the
// scene's colour-info component and the change event.
#pragma once

#include "components/colour/ColorDataBaseSO.h"
#include "components/colour/ColorDataManager.h"
#include "components/colour/SceneColorInfoBaseMono.h"
#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// Holds the current scheme and puts schemes onto the scene. Found by type on first use;
/// it does not register itself and does nothing when it wakes or is destroyed.
class ColorRuntimeManager : public engine::Behaviour {
 public:
  /// The scheme list; may be replaced at run time (a video tool swaps it when it wakes).
  engine::Ref<::ColorDataManager> ColorDataManager;
  /// The scene's colour-info component.
  engine::Ref<::SceneColorInfoBaseMono> SceneColorInfoBaseMono;
  /// The scheme on the scene (the editor value until the first change).
  engine::Ref<ColorDataBaseSO> CurrentColorData;
  /// Raised after a scheme has been put onto the scene; listeners run inside that call and may
  /// read the colour-info component's data.
  SafeEvent<> OnColorDataChanged;

  /// The cached manager while it lives, else the first one found in the loaded scenes (then cached).
  static engine::Ref<ColorRuntimeManager> Instance();

  /// Makes `colorData` current and puts it onto the scene, unless it already is current and
  /// `forceOverrideNewData` is false (then nothing happens and nothing is raised).
  void SetColorDataInstant(ColorDataBaseSO* colorData, bool forceOverrideNewData);
  /// Puts `CurrentColorData` onto the scene and, unless `isFromDestroy`, raises `OnColorDataChanged`.
  /// Without a colour-info component this is an error and nothing is raised.
  void SetCurrentColorDataToScene(bool isFromDestroy);
  /// Reads the scene's colours into `cd` through the colour-info component (error when there is none).
  void CacheColorsToColorDataSO(ColorDataBaseSO* cd);
};
