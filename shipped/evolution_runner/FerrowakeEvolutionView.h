// The evolution runner's bar and stage title on the player: shown once the stage logic is set up,
// hidden again at the win or the loss.
#pragma once

#include <string>
#include <vector>

#include "core/events/OstrelEvents.h"
#include "engine/anim/Animator.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/WiredEvent.h"

class FerrowakePlayerController;
class FerrowakePlayerEvolutionController;
namespace engine {
class Canvas;
class RichText;
class Slider;
}  // namespace engine

/// On the player template beside the stage logic.
class FerrowakeEvolutionView : public engine::Behaviour {
 public:
  engine::Ref<FerrowakePlayerController> _playerController;
  engine::Ref<FerrowakePlayerEvolutionController> _evolutionController;
  engine::Ref<engine::Canvas> _canvas;
  /// The bar, 0 to 1: count / need.
  engine::Ref<engine::Slider> _slider;
  /// The current stage's title.
  engine::Ref<engine::RichText> _text;
  /// Raised with the new title at each stage change.
  OstrelEventString OnTextChanged;

  /// Hides the canvas and waits for the stage logic's set-up; hides it at the player's win or loss.
  void OnEnable() override;
  /// Shows the canvas, follows the count and the stage, and shows the current title.
  void Setup();

 private:
  void OnCountChanged(int current, int target);
  void OnStageChanged(int stage);
  void SetCanvas(bool enabled);
  void ShowTitle(bool raise);
  bool _hookedPlayer = false;
};

/// One stage's model on the player.
class FerrowakePlayerEvolutionVisualStageController : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _modelObject;
  /// Optional.
  engine::Ref<engine::Animator> _animator;
  std::string _winAnimationName = "Win";

  /// Switches the model object.
  void SetActive(bool value);
  /// Plays the win animation, then asks for the end-of-level ads.
  void Win();
};

/// Shows the model of the current stage and plays its win.
class FerrowakePlayerEvolutionVisualController : public engine::Behaviour {
 public:
  engine::Ref<FerrowakePlayerEvolutionController> _evolutionController;
  engine::Ref<FerrowakePlayerController> _playerController;
  /// One entry per stage, index = stage index.
  std::vector<engine::Ref<FerrowakePlayerEvolutionVisualStageController>> _stageControllerList;
  engine::Ref<FerrowakePlayerEvolutionVisualStageController> _currentStageObject;
  /// Stage index of the active model.
  int modelNumber = 0;

  /// Shows entry 0 alone and follows the stage and the player's win. An empty list: one error.
  void Start() override;

 private:
  void OnStageChanged(int stage);
  void OnWon();
};
