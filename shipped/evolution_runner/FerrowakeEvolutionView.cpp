// The evolution runner's bar and title, and the stage models with their win.
#include "shipped/evolution_runner/FerrowakeEvolutionView.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "shipped/evolution_runner/FerrowakePlayerController.h"
#include "shipped/evolution_runner/FerrowakePlayerEvolutionController.h"
#include "shipped/evolution_runner/FerrowakeReleaseAddOns.h"
#include "shipped/release/SDKManager.h"

void FerrowakeEvolutionView::SetCanvas(bool enabled) {
  if (_canvas) _canvas->set_enabled(enabled);
}

void FerrowakeEvolutionView::OnEnable() {
  SetCanvas(false);
  if (_evolutionController) {
    // A controller that is already set up has raised its event, so `Setup` runs directly;
    // otherwise the canvas stays hidden until the event comes.
    if (_evolutionController->DidSetup())
      Setup();
    else
      _evolutionController->OnSetup.AddListener(this, &FerrowakeEvolutionView::Setup);
  }
  // The flag keeps a later enabling from adding the two hide listeners again. It stays false while
  // no player is assigned, so the next enabling tries again.
  if (_playerController && !_hookedPlayer) {
    _hookedPlayer = true;
    auto hide = [self = engine::Ref<FerrowakeEvolutionView>(this)] {
      if (self) self->SetCanvas(false);
    };
    _playerController->OnGameWon.AddListener(hide);
    _playerController->OnGameOver.AddListener(hide);
  }
}

void FerrowakeEvolutionView::Setup() {
  SetCanvas(true);
  if (!_evolutionController) return;
  _evolutionController->OnEvolutionPickupCountChanged.AddListener(this,
                                                                  &FerrowakeEvolutionView::OnCountChanged);
  if (_slider) _slider->set_value(0.0f);
  _evolutionController->OnEvolutionStageIndexChanged.AddListener(this,
                                                                 &FerrowakeEvolutionView::OnStageChanged);
  // Fills in the first title without raising `OnTextChanged`, which is kept for real stage
  // changes.
  ShowTitle(false);
}

void FerrowakeEvolutionView::OnCountChanged(int current, int target) {
  // The casts avoid integer division: 3 of 4 gives 0.75, not 0. A target of 0 shows a full bar
  // instead of dividing by zero.
  if (_slider)
    _slider->set_value(target != 0 ? static_cast<float>(current) / static_cast<float>(target) : 1.0f);
}

// The index is ignored and the title is read from the controller, so this relies on its current
// data being updated before the event is raised.
void FerrowakeEvolutionView::OnStageChanged(int) { ShowTitle(true); }

void FerrowakeEvolutionView::ShowTitle(bool raise) {
  const FerrowakeEvolutionData* data =
      _evolutionController ? _evolutionController->CurrentEvolutionData() : nullptr;
  // Without stage data the old text stays and no event is raised.
  if (!data) return;
  if (_text) _text->set_text(data->EvolutionStageTitle);
  if (raise) OnTextChanged.Invoke(data->EvolutionStageTitle);
}

void FerrowakePlayerEvolutionVisualStageController::SetActive(bool value) {
  if (_modelObject) _modelObject->SetActive(value);
}

// Reached through `OnWon` for the model on show. Without an animator the calls to the SDK manager
// still run.
void FerrowakePlayerEvolutionVisualStageController::Win() {
  if (_animator) _animator->Play(_winAnimationName);
  engine::Ref<SDKManager> sdk = SDKManager::Instance();
  sdk->HidenBanner();
  sdk->ShowInters();
  sdk->ShowBigNative();
}

void FerrowakePlayerEvolutionVisualController::Start() {
  // With an empty list `_currentStageObject` stays unset, and the later handlers test for that.
  if (_stageControllerList.empty()) {
    engine::Log::Error(
        "FerrowakePlayerEvolutionVisualController - _stageControllerList is empty; no stage model", this);
  } else {
    // Leaves only the first model active, whatever the scene had switched on: of three models, the
    // second and third are turned off. Empty entries are skipped.
    for (std::size_t i = 0; i < _stageControllerList.size(); ++i)
      if (_stageControllerList[i]) _stageControllerList[i]->SetActive(i == 0);
    _currentStageObject = _stageControllerList[0];
  }
  modelNumber = 0;
  if (_evolutionController)
    _evolutionController->OnEvolutionStageIndexChanged.AddListener(
        this, &FerrowakePlayerEvolutionVisualController::OnStageChanged);
  if (_playerController)
    _playerController->OnGameWon.AddListener(
        [self = engine::Ref<FerrowakePlayerEvolutionVisualController>(this)] {
          if (self) self->OnWon();
        });
}

void FerrowakePlayerEvolutionVisualController::OnStageChanged(int stage) {
  // A list of three accepts stages 0 to 2. The sign is tested before the cast to an unsigned
  // index, where -1 would become a huge number. A refused stage leaves the shown model and
  // `modelNumber` as they were.
  if (stage < 0 || stage >= static_cast<int>(_stageControllerList.size())) {
    engine::Log::Error(
        "FerrowakePlayerEvolutionVisualController - no stage model for stage " + std::to_string(stage), this);
    return;
  }
  // The old model goes off before the new one comes on, so a repeated report of the same stage
  // ends with it visible; the other order would hide it.
  if (_currentStageObject) _currentStageObject->SetActive(false);
  _currentStageObject = _stageControllerList[static_cast<std::size_t>(stage)];
  if (_currentStageObject) _currentStageObject->SetActive(true);
  // Kept in step with the list index, because `OnWon` passes it to the end screen. It advances
  // even when the entry is empty and no model is shown.
  modelNumber = stage;
}

void FerrowakePlayerEvolutionVisualController::OnWon() {
  // The end screen shows the reached stage; without one the win still goes on.
  if (engine::Ref<GameOverShow> show = GameOverShow::instance())
    show->GetShowSprite(modelNumber);
  else
    engine::Log::Warning("FerrowakePlayerEvolutionVisualController - no end screen (GameOverShow) to fill",
                         this);
  // Found by its object name, so renaming that object in the scene would leave it on screen after
  // the win.
  if (engine::GameObject* ui = engine::GameObject::Find("Level UI")) ui->SetActive(false);
  // Comes after the end screen is filled and the level UI is hidden. With no current model, the
  // win animation and the SDK calls in `Win` are both skipped.
  if (_currentStageObject) _currentStageObject->Win();
}

ENGINE_REGISTER_TYPE(FerrowakeEvolutionView) {
  using C = FerrowakeEvolutionView;
  type.Base<engine::Behaviour>();
  type.Field("_playerController", &C::_playerController);
  type.Field("_evolutionController", &C::_evolutionController);
  type.Field("_canvas", &C::_canvas);
  type.Field("_slider", &C::_slider);
  type.Field("_text", &C::_text);
  type.Field("OnTextChanged", &C::OnTextChanged);
}
ENGINE_REGISTER_TYPE(FerrowakePlayerEvolutionVisualStageController) {
  using C = FerrowakePlayerEvolutionVisualStageController;
  type.Base<engine::Behaviour>();
  type.Field("_modelObject", &C::_modelObject);
  type.Field("_animator", &C::_animator);
  type.Field("_winAnimationName", &C::_winAnimationName);
  type.Method("Win", &C::Win);
}
// `_currentStageObject` is not registered, since `Start` takes it from the list. `Start` also sets
// `modelNumber` to 0, so a value stored for that field does not last.
ENGINE_REGISTER_TYPE(FerrowakePlayerEvolutionVisualController) {
  using C = FerrowakePlayerEvolutionVisualController;
  type.Base<engine::Behaviour>();
  type.Field("_evolutionController", &C::_evolutionController);
  type.Field("_playerController", &C::_playerController);
  type.Field("_stageControllerList", &C::_stageControllerList);
  type.Field("modelNumber", &C::modelNumber);
}
