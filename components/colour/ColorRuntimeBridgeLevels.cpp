// The level-to-scheme bridge: the start call and the listener of the level index.
#include "components/colour/ColorRuntimeBridgeLevels.h"

#include "components/colour/ColorDataManager.h"
#include "components/colour/ColorRuntimeManager.h"
#include "core/base/SceneSingleton.h"
#include "core/levels/LevelManager.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Connects level changes to the colour runtime. `Start` subscribes to the level manager's index
// event and may choose a first scheme; later changes arrive through the listener. Both paths end
// in `PutScheme`, which asks the scheme list for the level's scheme and hands it to the runtime
// manager. `OnDestroy` undoes the subscription. A missing manager is logged and leaves the current
// scheme as it is.
engine::Ref<ColorRuntimeBridgeLevels> ColorRuntimeBridgeLevels::Instance() {
  return SceneSingleton<ColorRuntimeBridgeLevels>::Find();
}

void ColorRuntimeBridgeLevels::Start() {
  // Returning here leaves `_subscribedLevels` empty, so `OnDestroy` has nothing to remove.
  if (!UsedInRuntime) {
    engine::Log::Error("ColorRuntimeBridgeLevels active, but not used in runtime", this);
    return;
  }
  engine::Ref<LevelManager> levels = LevelManager::Instance();
  if (!levels) {
    engine::Log::Error(
        "ColorRuntimeBridgeLevels - no LevelManager in the scene; the scheme does not follow the level",
        this);
    return;
  }
  levels->OnCurrentLevelIndexChanged.AddListener(
      this, &ColorRuntimeBridgeLevels::OnCurrentLevelNumberChangedListener);
  // Keeps the very manager that holds the listener, so that removal does not depend on what
  // `Instance()` finds at teardown.
  _subscribedLevels = levels;
  // The listener acts only when the event is raised, so the level that is already current needs
  // this direct call.
  if (SetupColorDataInStart) SetupColorByLevel();
}

void ColorRuntimeBridgeLevels::OnDestroy() {
  if (_isQuitting || !_subscribedLevels) return;
  _subscribedLevels->OnCurrentLevelIndexChanged.RemoveListener(
      this, &ColorRuntimeBridgeLevels::OnCurrentLevelNumberChangedListener);
}

void ColorRuntimeBridgeLevels::SetupColorByLevel() {
  if (!UsedInRuntime) return;
  engine::Ref<LevelManager> levels = LevelManager::Instance();
  if (!levels) {
    engine::Log::Error("ColorRuntimeBridgeLevels - no LevelManager in the scene; no scheme is chosen", this);
    return;
  }
  PutScheme(levels->CurrentLevelIndex(), false);
}

void ColorRuntimeBridgeLevels::OnCurrentLevelNumberChangedListener(int level) {
  engine::Ref<LevelManager> levels = LevelManager::Instance();
  if (!levels) {
    engine::Log::Error("ColorRuntimeBridgeLevels - no LevelManager in the scene; no scheme is chosen", this);
    return;
  }
  // The index comes from the event, but the bonus test is asked of the manager and takes no index,
  // so it describes the level current at this moment.
  PutScheme(level, levels->IsBonusLevel());
}

void ColorRuntimeBridgeLevels::PutScheme(int level, bool isBonusLevel) {
  engine::Ref<ColorRuntimeManager> runtime = ColorRuntimeManager::Instance();
  if (!runtime) {
    engine::Log::Error("ColorRuntimeBridgeLevels - no ColorRuntimeManager in the scene; no scheme is chosen",
                       this);
    return;
  }
  if (!runtime->ColorDataManager) {
    engine::Log::Error(
        "ColorRuntimeBridgeLevels - ColorRuntimeManager.ColorDataManager is not set; no scheme is chosen",
        this);
    return;
  }
  // The result may be none, for an empty list or an unset bonus scheme; it is then passed on as
  // null.
  engine::Ref<ColorDataBaseSO> scheme = runtime->ColorDataManager->GetColorDataForLevelIndex(
      level, isBonusLevel, UseBonusLevelColoring, ColorDataPerLevelsCount);
  // Forced, so the scheme is put onto the scene and the change event is raised even when
  // neighbouring levels share it: with 5 per scheme, going from level 0 to 1 still applies it
  // again.
  runtime->SetColorDataInstant(scheme.get(), true);
}

ENGINE_REGISTER_TYPE(ColorRuntimeBridgeLevels) {
  type.Base<engine::Behaviour>();
  type.Field("UsedInRuntime", &ColorRuntimeBridgeLevels::UsedInRuntime);
  type.Field("SetupColorDataInStart", &ColorRuntimeBridgeLevels::SetupColorDataInStart);
  type.Field("ColorDataPerLevelsCount", &ColorRuntimeBridgeLevels::ColorDataPerLevelsCount);
  type.Field("UseBonusLevelColoring", &ColorRuntimeBridgeLevels::UseBonusLevelColoring);
  type.Method("SetupColorByLevel", &ColorRuntimeBridgeLevels::SetupColorByLevel);
  type.Method("OnCurrentLevelNumberChangedListener",
              &ColorRuntimeBridgeLevels::OnCurrentLevelNumberChangedListener);
}
