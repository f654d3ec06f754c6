// The immediate-mode display: its per-runtime record, the `OnGUI` pass in the rendering
// step, and scripted clicks.
#include "engine/ui/Gui.h"

#include <algorithm>

#include "engine/log/Guard.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/PassMembers.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Templates.h"
#include "engine/ui/GuiRecorder.h"

namespace engine {

namespace {

// After visibility and image effects, which run earlier in the rendering step.
constexpr int kGuiPassPriority = 100;

// The behaviours whose types draw in the immediate-mode display, on active objects, kept by the lifecycle.
const int kGuiPass = PassMembers::Define([](const Component* c) {
  // Turning away anything that is not a Behaviour here is what permits the static_cast in Pass.
  return dynamic_cast<const Behaviour*>(c) != nullptr && PassMembers::Overrides(c, kCallbackOnGUI);
});

// The display's state for one runtime. Pass runs once per render stage, collecting calls in
// current and publishing them to last at the end, so readers see a complete pass.
class GuiState : public RuntimeService {
 public:
  GuiState() {
    Runtime::Current().AddStageHook(
        FrameStage::Render, [this] { Pass(); }, kGuiPassPriority);
  }

  void Pass() {
    PassMembers::Collect(kGuiPass, members);
    // Receivers are held by reference because an OnGUI call may destroy or disable a behaviour
    // later in the list; each is tested again before its turn.
    receivers.clear();
    for (Component* c : members)
      if (auto* b = static_cast<Behaviour*>(c); b->isActiveAndEnabled()) receivers.emplace_back(b);
    current.clear();
    // Only clicks queued before the pass count in it. One queued from inside OnGUI waits in
    // pending for the next pass.
    clicks = pending;
    pending.clear();
    inPass = true;
    if (sink) sink->BeginFrame();
    for (const Ref<Behaviour>& r : receivers) {
      Behaviour* b = r.get();
      if (b && b->isActiveAndEnabled()) Guarded(b, [&] { b->OnGUI(); });
    }
    if (sink) sink->EndFrame();
    inPass = false;
    for (const std::string& text : clicks)
      Log::Warning("Gui click on '" + text + "' found no button in this frame.");
    clicks.clear();
    // Until this line GuiRecorder still answers from the previous pass, even when asked from
    // inside OnGUI.
    last = current;
    receivers.clear();
    ++passes;
  }

  bool TakeClick(const std::string& text) {
    auto it = std::find(clicks.begin(), clicks.end(), text);
    if (it == clicks.end()) return false;
    // Removes a single match, so two queued clicks on the same text need two buttons with that
    // text in the pass.
    clicks.erase(it);
    return true;
  }

  std::vector<Component*> members;
  std::vector<Ref<Behaviour>> receivers;
  std::vector<GuiItem> current, last;
  std::vector<std::string> pending, clicks;
  GuiSink* sink = nullptr;
  bool inPass = false;
  int passes = 0;
  bool warnedOutside = false;
};

GuiState& State() { return Runtime::Current().Service<GuiState>(); }

bool CheckInPass(GuiState& s) {
  if (s.inPass) return true;
  // The flag is not cleared, so a runtime logs this error once however many calls are made outside
  // the pass.
  if (!s.warnedOutside) {
    Log::Error("Gui functions can only be called from inside OnGUI.");
    s.warnedOutside = true;
  }
  return false;
}

// Creates the state with its runtime, so the render hook exists and OnGUI runs even if nothing has
// touched Gui yet.
[[maybe_unused]] const bool kGuiStarts =
    Runtime::AddCreationHook([](Runtime& rt) { rt.Service<GuiState>(); });

}  // namespace

void Gui::Label(const Rect& rect, const std::string& text, const GuiStyle& style) {
  GuiState& s = State();
  if (!CheckInPass(s)) return;
  GuiItem item{GuiItem::Kind::Label, rect, text, style, false};
  // The sink must see the item before it is moved into the record.
  if (s.sink) s.sink->Label(item);
  s.current.push_back(std::move(item));
}

bool Gui::Button(const Rect& rect, const std::string& text, const GuiStyle& style) {
  GuiState& s = State();
  if (!CheckInPass(s)) return false;
  GuiItem item{GuiItem::Kind::Button, rect, text, style, false};
  bool clicked = s.TakeClick(text);
  // The sink is asked even after a scripted click, so the button is still drawn. Either source
  // makes the call return true.
  if (s.sink && s.sink->Button(item)) clicked = true;
  item.clicked = clicked;
  s.current.push_back(std::move(item));
  return clicked;
}

void Gui::SetSink(GuiSink* sink) { State().sink = sink; }

// Looks the state up without creating it, so it also answers false when there is no current
// runtime.
bool Gui::inOnGUI() {
  Runtime* rt = Runtime::CurrentOrNull();
  GuiState* s = rt ? rt->FindService<GuiState>() : nullptr;
  return s && s->inPass;
}

const std::vector<GuiItem>& GuiRecorder::items() { return State().last; }

// The pointer leads into the record, which the end of the next pass overwrites; copy the item to
// keep it longer.
const GuiItem* GuiRecorder::Find(const std::string& text) {
  for (const GuiItem& i : State().last)
    if (i.text == text) return &i;
  return nullptr;
}

std::vector<std::string> GuiRecorder::Labels() {
  std::vector<std::string> out;
  for (const GuiItem& i : State().last)
    if (i.kind == GuiItem::Kind::Label) out.push_back(i.text);
  return out;
}

std::vector<std::string> GuiRecorder::Buttons() {
  std::vector<std::string> out;
  for (const GuiItem& i : State().last)
    if (i.kind == GuiItem::Kind::Button) out.push_back(i.text);
  return out;
}

// Repeated clicks on one text are kept as separate entries.
void GuiRecorder::Click(const std::string& text) { State().pending.push_back(text); }

int GuiRecorder::passCount() { return State().passes; }

}  // namespace engine
