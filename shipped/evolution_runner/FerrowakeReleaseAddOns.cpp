// The evolution runner's release add-ons.
#include "shipped/evolution_runner/FerrowakeReleaseAddOns.h"

#include <charconv>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "shipped/evolution_runner/FerrowakePlayerEvolutionController.h"
#include "shipped/release/SDKManager.h"

namespace {
// Runs the extras around a level: GameStart shows a banner, waits half a second, enters its state,
// and turns on one of two offers or the guide according to the level label. UpdateModel then
// carries out the offers by handing evolution offsets to the controller in play, and hides an
// offer only after a grant went through. GameOverShow picks the end pictures from the stage
// number. UpdateModel and GameOverShow keep their first woken instance in runtime service slots,
// which their static accessors read. Unset references are skipped or logged, so an incomplete
// scene keeps running.
constexpr const char* kEvolutionScene = "GameplayScene_Ferrowake_Glyphon";
constexpr const char* kProgressCanvas = "Progress Canvas (initially inactive) (1)";

// The slot is a runtime service and not a static variable, so the reference belongs to the current
// Runtime; Awake fills it and instance() reads it.
struct UpdateModelInstance : engine::RuntimeService {
  engine::Ref<UpdateModel> value;
};
struct GameOverShowInstance : engine::RuntimeService {
  engine::Ref<GameOverShow> value;
};

// An empty reference is skipped, so callers can pass scene fields that were left unset.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

// The progress canvas belongs to the evolution scene only; other scenes keep theirs.
void HideProgressCanvas() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (!scene || scene->name() != kEvolutionScene) return;
  // The canvas is found by name, so renaming it in the scene without changing kProgressCanvas
  // turns this into a silent no-op.
  if (engine::GameObject* canvas = engine::GameObject::Find(kProgressCanvas)) canvas->SetActive(false);
}

// Gives `offset` to the evolution of the level in play; without one the grant is an error.
bool Grant(int offset, const engine::Component* from) {
  engine::Ref<FerrowakePlayerEvolutionController> evo = FerrowakePlayerEvolutionController::Instance();
  if (!evo) {
    engine::Log::Error("UpdateModel - no evolution controller in play; the offer gives nothing", from);
    // False tells the caller to leave the offer on screen, since nothing was given for it.
    return false;
  }
  evo->ChangeEvolutionStepForEvent(offset);
  return true;
}

void Show(engine::Image* image, const engine::Ref<engine::Sprite>& sprite, bool nativeSize) {
  if (!image) return;
  image->set_sprite(sprite.get());
  // Follows set_sprite so that the size is taken from the new picture and not from the previous
  // one.
  if (nativeSize) image->SetNativeSize();
}
}  // namespace

void GameStart::Start() {
  // The delayed part runs as a routine, so the banner request below does not wait for the half
  // second.
  StartRoutine(OpenCRT());
  SDKManager::Instance()->ShowBanner("0");
}

engine::Routine GameStart::OpenCRT() {
  co_await engine::WaitForSeconds(0.5f);
  // A missing state is logged but does not end the routine: the canvas is still hidden and an
  // offer still chosen.
  if (State* s = gameState.get())
    s->ChangeToThisState();
  else
    engine::Log::Error("GameStart - gameState is not set; no state is entered", this);
  HideProgressCanvas();
  ShowAds();
}

// Use `n` only after a true result: for "12a" from_chars stores 12 before the text is refused.
bool GameStart::ReadLevel(int& n) const {
  const engine::RichText* label = levelText.get();
  if (!label) {
    engine::Log::Error("GameStart - levelText is not set; no offer is chosen", this);
    return false;
  }
  const std::string& text = label->text();
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars would take a leading minus, so "-5" is refused by this digit test; an empty label
  // fails it as well.
  const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  const auto [end, ec] = std::from_chars(first, last, n);
  // The error code catches digits that overflow an int, such as "99999999999".
  if (!digits || ec != std::errc() || end != last) {
    engine::Log::Error(
        "GameStart - the level label \"" + text + "\" is not a plain number; no offer is chosen", this);
    return false;
  }
  return true;
}

void GameStart::ShowAds() {
  int n = 0;
  if (ReadLevel(n)) ChooseOffer(n);
}

// With "7" on the label and `number` 3 the choice is made for level 10, which gives the rewarded
// offer.
void GameStart::ShowAds(int number) {
  int n = 0;
  if (ReadLevel(n)) ChooseOffer(number + n);
}

void GameStart::ChooseOffer(int n) {
  engine::Log::Info("当前关卡" + std::to_string(n), this);
  bool offered = false;
  // Five is tested before three, so level 15, a multiple of both, gives getApe; 9 gives getFrog, 7
  // the guide. Level 0 also passes this test.
  if (n % 5 == 0) {
    SetActive(getApe, true);
    offered = true;
  } else if (n % 3 == 0) {
    SetActive(getFrog, true);
    offered = true;
  }
  // Set in both directions, so a later call that finds an offer due hides a guide shown earlier.
  SetActive(guideCanvas, !offered);
}

engine::Ref<UpdateModel> UpdateModel::instance() {
  return engine::Runtime::Current().Service<UpdateModelInstance>().value;
}

void UpdateModel::Awake() {
  auto& slot = engine::Runtime::Current().Service<UpdateModelInstance>().value;
  // A live holder keeps the slot; a later component takes it only when the reference in it has
  // become empty.
  if (!slot) slot = engine::Ref<UpdateModel>(this);
}

// The grant comes first: when it fails, the offer and its model stay visible and can be pressed
// again.
void UpdateModel::GetFrogModel() {
  if (!Grant(10, this)) return;
  SetActive(frogModel, false);
  SetActive(getFrog, false);
}

// The result handler is installed before the video is requested, so a result reported at once
// still finds it.
void UpdateModel::GetApeModel() {
  // Bound to this component, so a result after the scene is gone calls nothing.
  SDKManager::Sdk().rewardedResult.Set(this, [this](const std::string& code) { OnRewardResult(code); });
  SDKManager::Instance()->ShowReward();
}

void UpdateModel::OnRewardResult(const std::string& code) {
  // With another code nothing is granted and the offer stays on screen.
  if (code != "1") return;
  if (!Grant(10, this)) return;
  // The controller receives two separate steps of 10, not one of 20; the first of them decides
  // whether the offer is hidden.
  Grant(10, this);
  SetActive(apeModel, false);
  SetActive(getApe, false);
}

void UpdateModel::HideAllUi() {
  SetActive(frogModel, false);
  SetActive(getFrog, false);
  SetActive(apeModel, false);
  SetActive(getApe, false);
}

engine::Ref<GameOverShow> GameOverShow::instance() {
  return engine::Runtime::Current().Service<GameOverShowInstance>().value;
}

void GameOverShow::Awake() {
  auto& slot = engine::Runtime::Current().Service<GameOverShowInstance>().value;
  if (!slot) slot = engine::Ref<GameOverShow>(this);
}

void GameOverShow::GetShowSprite(int number) {
  engine::Log::Info(std::to_string(number), this);
  // Stages 1 to 4 use showCanvas with two pictures; 0, negative numbers and 5 upwards use
  // otherCanvas with one.
  const bool early = number >= 1 && number <= 4;
  SetActive(showCanvas, early);
  SetActive(otherCanvas, !early);
  // The pictures each case reads; a short array leaves the images as they are.
  const std::size_t endNeeded = number <= 0 ? 0 : (early ? static_cast<std::size_t>(number) : 5);
  // Stage 3 reads endSprites[2] and moreSprites[3], so it needs 3 and 4 pictures; stage 0 needs 0
  // and 1, stage 7 needs 5 and 0.
  const std::size_t moreNeeded = number <= 0 ? 1 : (early ? static_cast<std::size_t>(number) + 1 : 0);
  // The canvases have already been switched here, so a short array affects the pictures but not
  // which canvas is visible.
  if (endSprites.size() < endNeeded || moreSprites.size() < moreNeeded) {
    engine::Log::Error("GameOverShow - stage " + std::to_string(number) + " needs " +
                           std::to_string(endNeeded) + " end and " + std::to_string(moreNeeded) +
                           " more pictures, the arrays hold " + std::to_string(endSprites.size()) + " and " +
                           std::to_string(moreSprites.size()),
                       this);
    return;
  }
  // Stage 0 and below share moreSprites[0]; stages from 5 upwards share endSprites[4], shown
  // without resizing the image.
  if (number <= 0)
    Show(other.get(), moreSprites[0], true);
  else if (early) {
    // The two arrays are indexed differently: stage 1 takes endSprites[0] but moreSprites[1],
    // because moreSprites[0] belongs to stage 0.
    Show(end.get(), endSprites[static_cast<std::size_t>(number) - 1], true);
    Show(more.get(), moreSprites[static_cast<std::size_t>(number)], true);
  } else
    Show(other.get(), endSprites[4], false);
}

// Runs at each enabling, so a canvas activated after GameStart hid it is hidden again.
void HideSlider::OnEnable() { HideProgressCanvas(); }

ENGINE_REGISTER_TYPE(GameStart) {
  type.Base<engine::Behaviour>();
  type.Field("gameState", &GameStart::gameState);
  type.Field("levelText", &GameStart::levelText);
  type.Field("modelObj", &GameStart::modelObj);
  type.Field("getFrog", &GameStart::getFrog);
  type.Field("getApe", &GameStart::getApe);
  type.Field("guideCanvas", &GameStart::guideCanvas);
  // ShowAds is overloaded, so the cast is needed to name the version without a parameter.
  type.Method("ShowAds", static_cast<void (GameStart::*)()>(&GameStart::ShowAds));
}
ENGINE_REGISTER_TYPE(UpdateModel) {
  type.Base<engine::Behaviour>();
  type.Field("frogModel", &UpdateModel::frogModel);
  type.Field("getFrog", &UpdateModel::getFrog);
  type.Field("apeModel", &UpdateModel::apeModel);
  type.Field("getApe", &UpdateModel::getApe);
  type.Method("GetFrogModel", &UpdateModel::GetFrogModel);
  type.Method("GetApeModel", &UpdateModel::GetApeModel);
  type.Method("HideAllUi", &UpdateModel::HideAllUi);
}
ENGINE_REGISTER_TYPE(GameOverShow) {
  type.Base<engine::Behaviour>();
  type.Field("end", &GameOverShow::end);
  type.Field("more", &GameOverShow::more);
  type.Field("other", &GameOverShow::other);
  type.Field("endSprites", &GameOverShow::endSprites);
  type.Field("moreSprites", &GameOverShow::moreSprites);
  type.Field("showCanvas", &GameOverShow::showCanvas);
  type.Field("otherCanvas", &GameOverShow::otherCanvas);
  type.Method("GetShowSprite", &GameOverShow::GetShowSprite);
}
ENGINE_REGISTER_TYPE(HideSlider) { type.Base<engine::Behaviour>(); }
