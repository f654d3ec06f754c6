// The evolution runner's release add-ons: the scene starter with its offer choice, the offers'
// grants, the end screen's stage pictures and the progress canvas hider.
#pragma once

#include <string>
#include <vector>

#include "core/states/State.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

/// Shows the banner when it starts; 0.5 s later enters `gameState`, hides the progress canvas in
/// the evolution scene and picks an offer (or the guide) from the level number on screen.
class GameStart : public engine::Behaviour {
 public:
  /// State entered 0.5 s after start.
  engine::Ref<State> gameState;
  /// The label showing the level number alone.
  engine::Ref<engine::RichText> levelText;
  /// Kept for the scene data; the code does not use it.
  std::vector<engine::Ref<engine::GameObject>> modelObj;
  /// The free offer.
  engine::Ref<engine::GameObject> getFrog;
  /// The rewarded offer.
  engine::Ref<engine::GameObject> getApe;
  /// Shown when no offer is due.
  engine::Ref<engine::GameObject> guideCanvas;

  void Start() override;
  /// Picks the offer for the level number on the label.
  void ShowAds();
  /// The same for `number` levels past the one on the label.
  void ShowAds(int number);

 private:
  engine::Routine OpenCRT();
  /// Activates the offer due at level `n` (rewarded every fifth, free every third) or the guide.
  void ChooseOffer(int n);
  /// The label's level number; false (one error logged) when the text is not a plain decimal number.
  bool ReadLevel(int& n) const;
};

/// Grants the offers: the free one adds one +10 evolution offset, the rewarded one two after a
/// fully watched video.
class UpdateModel : public engine::Behaviour {
 public:
  /// The first that woke, while it lives.
  static engine::Ref<UpdateModel> instance();

  engine::Ref<engine::GameObject> frogModel;
  engine::Ref<engine::GameObject> getFrog;
  engine::Ref<engine::GameObject> apeModel;
  engine::Ref<engine::GameObject> getApe;

  void Awake() override;
  /// The free offer's button: +10 on the live evolution controller, then the offer goes.
  void GetFrogModel();
  /// The rewarded offer's button: asks for a video; a "1" result gives +10 twice and the offer goes.
  void GetApeModel();
  /// Hides both offers and their models.
  void HideAllUi();

 private:
  void OnRewardResult(const std::string& code);
};

/// The end screen: shows the pictures of the stage the player reached.
class GameOverShow : public engine::Behaviour {
 public:
  /// The first that woke, while it lives.
  static engine::Ref<GameOverShow> instance();

  engine::Ref<engine::Image> end;
  engine::Ref<engine::Image> more;
  engine::Ref<engine::Image> other;
  /// Stage pictures, five or more.
  std::vector<engine::Ref<engine::Sprite>> endSprites;
  std::vector<engine::Ref<engine::Sprite>> moreSprites;
  engine::Ref<engine::GameObject> showCanvas;
  engine::Ref<engine::GameObject> otherCanvas;

  void Awake() override;
  /// Fills the end screen for the reached stage `number`.
  void GetShowSprite(int number);
};

/// Hides the evolution scene's progress canvas when enabled.
class HideSlider : public engine::Behaviour {
 public:
  void OnEnable() override;
};
