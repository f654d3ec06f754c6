// The input-blocker tokens, the block controller and the pointer-down button.
#include "components/tweens/TwindleBlockers.h"

#include <algorithm>
#include <vector>

#include "components/tweens/TwindleControllers.h"
#include "core/singletons/UIBlockManager.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Runtime.h"

namespace {

// Keeps the UI blocker on while at least one owner holds a token. Hold and Release maintain a list
// of owners in a runtime service, and the blocker goes off when the list becomes empty. The block
// controller holds a token around each play; the pointer-down button does so when its flags ask
// for it. Both give it back on completion, a dropped callback, a rewind, disabling or destruction.
// Owner addresses serve as identities and are not dereferenced here.
struct Tokens : engine::RuntimeService {
  std::vector<const void*> held;
};

Tokens& Held() { return engine::Runtime::Current().Service<Tokens>(); }

void SetBlocker(bool value) {
  // Without a UIBlockManager nothing is switched, but the token list is still kept.
  if (engine::Ref<UIBlockManager> blocker = UIBlockManager::Instance()) blocker->set_IsActive(value);
}

void ReportNoWrapper(const engine::Component* who, const char* type) {
  engine::Log::Error(std::string(type) + " - no tween wrapper set on \"" + who->name() + "\"; nothing plays",
                     who);
}

}  // namespace

void QlfTwindleBlockTokens::Hold(const void* owner) {
  std::vector<const void*>& held = Held().held;
  // An owner is listed at most once, so a repeated Hold still needs just one Release. The blocker
  // is switched on again each time, even if the owner was already listed.
  if (std::find(held.begin(), held.end(), owner) == held.end()) held.push_back(owner);
  SetBlocker(true);
}

void QlfTwindleBlockTokens::Release(const void* owner) {
  std::vector<const void*>& held = Held().held;
  auto it = std::find(held.begin(), held.end(), owner);
  // Releasing without holding returns before the blocker is touched, so callers may release on
  // every way out. If A and B hold and A releases twice, B's token still keeps the blocker on.
  if (it == held.end()) return;
  held.erase(it);
  if (held.empty()) SetBlocker(false);
}

bool QlfTwindleBlockTokens::Holds(const void* owner) {
  const std::vector<const void*>& held = Held().held;
  return std::find(held.begin(), held.end(), owner) != held.end();
}

std::size_t QlfTwindleBlockTokens::Count() { return Held().held.size(); }

// ---- QlfTwindleBlockController ----

void QlfTwindleBlockController::Reset() {
  QlfTwindleController = engine::Ref<QlfTwindleControllerBase>(GetComponent<QlfTwindleControllerBase>());
}

void QlfTwindleBlockController::Execute() {
  QlfTwindleControllerBase* wrapper = QlfTwindleController.get();
  if (!wrapper) return ReportNoWrapper(this, "QlfTwindleBlockController");
  // The wrapper field may have been reassigned since the last enable; OnEnable moves the rewind
  // listener from the old wrapper to the new one.
  if (_listened.get() != wrapper) OnEnable();
  // The callbacks capture a reference that they test before use, as they may be called after this
  // component is gone.
  engine::Ref<QlfTwindleBlockController> self(this);
  // Each play has its number: a dropped callback of an earlier play of this controller leaves the token to
  // the play that replaced it.
  const int play = ++_play;
  wrapper->SetOnComplete(
      [self] {
        if (auto* c = self.get()) c->HandleComplete();
      },
      [self, play] {
        if (auto* c = self.get(); c && c->_play == play) QlfTwindleBlockTokens::Release(c);
      });
  // Taken before PlayForward: if the play completed inside that call, a later Hold would leave a
  // token that its completion no longer gives back.
  QlfTwindleBlockTokens::Hold(this);
  wrapper->PlayForward();
}

void QlfTwindleBlockController::HandleComplete() {
  // Released before the event, so a listener that calls Execute again keeps the token of the new
  // play.
  QlfTwindleBlockTokens::Release(this);
  OnComplete.Invoke();
}

void QlfTwindleBlockController::HandleRewound() { QlfTwindleBlockTokens::Release(this); }

void QlfTwindleBlockController::OnEnable() {
  // Removing the old listener first keeps a single subscription however often this runs, as
  // Execute calls it too.
  if (QlfTwindleControllerBase* old = _listened.get())
    old->OnRewound.RemoveListener(this, &QlfTwindleBlockController::HandleRewound);
  _listened = QlfTwindleController;
  if (QlfTwindleControllerBase* wrapper = _listened.get())
    wrapper->OnRewound.AddListener(this, &QlfTwindleBlockController::HandleRewound);
}

void QlfTwindleBlockController::OnDisable() {
  QlfTwindleBlockTokens::Release(this);
  if (QlfTwindleControllerBase* wrapper = _listened.get())
    wrapper->OnRewound.RemoveListener(this, &QlfTwindleBlockController::HandleRewound);
  // Cleared so that an Execute while disabled, or the next enable, subscribes afresh.
  _listened = nullptr;
}

void QlfTwindleBlockController::OnDestroy() { QlfTwindleBlockTokens::Release(this); }

// ---- QlfTwindleButtonDown ----

void QlfTwindleButtonDown::OnPointerDown(engine::PointerEventData&) {
  QlfTwindleControllerBase* wrapper = QlfTwindleController.get();
  if (!wrapper) return ReportNoWrapper(this, "QlfTwindleButtonDown");
  if (_listened.get() != wrapper) OnEnable();
  if (_isInProcessing) {
    if (!IsStoppableOnClickWhileProcessing) return;
    // Abandon comes first and clears _isInProcessing, so a rewind event raised by SetToStart finds
    // nothing left to stop in HandleRewound.
    Abandon();
    wrapper->SetToStart();
    return;
  }
  // Set before the started event, so a press arriving from one of its handlers is treated as a
  // press during processing.
  _isInProcessing = true;
  // A button that can be stopped by a click takes no token, since the second press has to get
  // through to it.
  if (UseUIBlock && !IsStoppableOnClickWhileProcessing) QlfTwindleBlockTokens::Hold(this);
  OnPointerDownEventStarted.Invoke();
  // The press handler may have disabled the button or ended the play already.
  if (_isInProcessing && isActiveAndEnabled()) StartRoutine("WaitRoutine", WaitRoutine());
}

void QlfTwindleButtonDown::PlayWrapper() {
  // A completion that arrives after Abandon can leave this true, which would end the next wait at
  // once.
  _ready = false;
  engine::Ref<QlfTwindleButtonDown> self(this);
  // Callbacks of an earlier play (one stopped by a press) must not touch this one.
  const int play = ++_play;
  if (QlfTwindleControllerBase* wrapper = QlfTwindleController.get()) {
    wrapper->SetOnComplete(
        [self, play] {
          if (auto* b = self.get(); b && b->_play == play) b->_ready = true;
        },
        [self, play] {
          if (auto* b = self.get(); b && b->_play == play && b->_isInProcessing) b->Abandon();
        });
    wrapper->PlayForward();
  }
}

engine::Routine QlfTwindleButtonDown::WaitRoutine() {
  // Started inside the routine, after _ready is cleared; a play that completes within the call has
  // set _ready by the time the wait checks it.
  PlayWrapper();
  // The routine belongs to this behaviour and ends with it, so the check may use `this`.
  co_await engine::WaitUntil([this] { return _ready; });
  // State and token are cleared before the completed event, so a handler may start a new press
  // cycle without this routine undoing it afterwards.
  _isInProcessing = false;
  QlfTwindleBlockTokens::Release(this);
  OnPointerDownEventCompleted.Invoke();
}

// Ends the cycle without OnPointerDownEventCompleted, because the stopped routine is what raises
// it. Calling this while idle is harmless: Release ignores an owner without a token.
void QlfTwindleButtonDown::Abandon() {
  StopRoutine("WaitRoutine");
  _isInProcessing = false;
  QlfTwindleBlockTokens::Release(this);
}

void QlfTwindleButtonDown::HandleRewound() {
  if (_isInProcessing) Abandon();
}

void QlfTwindleButtonDown::OnEnable() {
  if (QlfTwindleControllerBase* old = _listened.get())
    old->OnRewound.RemoveListener(this, &QlfTwindleButtonDown::HandleRewound);
  _listened = QlfTwindleController;
  if (QlfTwindleControllerBase* wrapper = _listened.get())
    wrapper->OnRewound.AddListener(this, &QlfTwindleButtonDown::HandleRewound);
}

void QlfTwindleButtonDown::OnDisable() {
  // Disabling in the middle of a play counts as abandoning it, so the button is not left marked as
  // processing when it is enabled again.
  Abandon();
  if (QlfTwindleControllerBase* wrapper = _listened.get())
    wrapper->OnRewound.RemoveListener(this, &QlfTwindleButtonDown::HandleRewound);
  _listened = nullptr;
}

// The list holds plain addresses, so an entry left behind would keep the blocker on with no owner
// to release it.
void QlfTwindleButtonDown::OnDestroy() { QlfTwindleBlockTokens::Release(this); }

ENGINE_REGISTER_TYPE(QlfTwindleBlockController) {
  using T = QlfTwindleBlockController;
  type.Base<engine::Behaviour>();
  type.Field("QlfTwindleController", &T::QlfTwindleController);
  type.Field("OnComplete", &T::OnComplete);
  type.Method("Execute", &T::Execute);
  type.Reset(&T::Reset);
}
ENGINE_REGISTER_TYPE(QlfTwindleButtonDown) {
  using T = QlfTwindleButtonDown;
  type.Base<engine::Behaviour>();
  type.Field("OnPointerDownEventStarted", &T::OnPointerDownEventStarted);
  type.Field("OnPointerDownEventCompleted", &T::OnPointerDownEventCompleted);
  type.Field("QlfTwindleController", &T::QlfTwindleController);
  type.Field("UseUIBlock", &T::UseUIBlock);
  type.Field("IsStoppableOnClickWhileProcessing", &T::IsStoppableOnClickWhileProcessing);
  type.Field("_isInProcessing", &T::_isInProcessing);
}
