// The event system's pass: raycast against the enabled graphics, hover (enter and exit), press,
// drag with a threshold, release and click, and the selection with its per-frame update; then
// the mouse events of the collider under the pointer, found by a physics ray from the main camera.
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/log/Guard.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// After the interpolated physics poses (−1000) and the layout pass (−200), before other pointer work at 0.
constexpr int kPointerPassPriority = -100;
// Two clicks closer than this count as a double click, unscaled seconds.
constexpr float kMultiClickTime = 0.3f;

// The routing state of one runtime. Every runtime has one from the start: collider mouse events
// run whether or not an event system is in the scenes.
class EventSystemState : public RuntimeService {
 public:
  // The hook's lambda captures `this`, so this object must stay at one address for as long as the
  // runtime can run the stage.
  EventSystemState() {
    Runtime::Current().AddStageHook(
        FrameStage::PointerEvents, [this] { Pass(); }, kPointerPassPriority);
  }

  // Picks the first usable event system in the set's order, after dropping references to destroyed
  // ones. Null makes `RoutePointer` reset the pointer instead of routing it.
  EventSystem* Current() {
    systems.RemoveDead();
    for (const Ref<EventSystem>& s : systems)
      if (s && s->isActiveAndEnabled()) return s.get();
    return nullptr;
  }

  // Both events share one data object that names the new selection. `selecting` stays true across
  // them, so a handler that tries to select something else gets the error and changes nothing.
  void Select(GameObject* go) {
    if (selecting) {
      Log::Error("Attempting to select " + (go ? go->name() : std::string("nothing")) +
                 " while already selecting an object.");
      return;
    }
    // Selecting the current object again, or null with nothing selected, sends no events.
    if (go == selected.get()) return;
    selecting = true;
    BaseEventData data;
    GameObject* old = selected.get();
    // Stored before any event goes out, so a deselect handler that asks for the selection already
    // sees the new object.
    selected = go;
    data.selectedObject = go;
    if (old)
      ExecuteEvents::Execute<IDeselectHandler>(old, EventTriggerType::Deselect,
                                               [&](IDeselectHandler& h) { h.OnDeselect(data); });
    // A deselect handler may have destroyed `go`. The handle then no longer yields it, and the
    // select event is skipped.
    if (go && selected.get() == go)
      ExecuteEvents::Execute<ISelectHandler>(go, EventTriggerType::Select,
                                             [&](ISelectHandler& h) { h.OnSelect(data); });
    selecting = false;
  }

  // Drops hover, press and drag without sending exit, up or end-drag events. The selection and
  // `pressedCollider` are kept.
  void Reset() {
    pointer = PointerEventData();
    hovered = nullptr;
    pressed = false;
  }

  RefSet<EventSystem> systems;
  PointerEventData pointer;
  // The object the raycast hit, not the parent that handled the enter event.
  Ref<GameObject> hovered;
  Ref<GameObject> selected;
  bool selecting = false;
  // Set by `Press` and cleared by `Release` or `Reset`, so a button release whose press was not
  // routed is ignored.
  bool pressed = false;
  // False until the first routed pass, which therefore reports a zero delta instead of a jump from
  // the default position.
  bool hadPosition = false;
  /// The collider the mouse button went down on, until it goes up.
  Ref<Collider> pressedCollider;

 private:
  void Pass();
  void RoutePointer();
  void ColliderMouseEvents();
  void UpdateHover(GameObject* target);
  void Press(GameObject* target);
  void Drag(EventSystem& es);
  void Release(GameObject* target);
};

// Compares the handlers found for the old and new hit objects, not the hit objects themselves.
// Moving from a button's label to its icon resolves to the same button both times, so the button
// gets neither an exit nor an enter.
void EventSystemState::UpdateHover(GameObject* target) {
  GameObject* old = hovered.get();
  if (old == target) return;
  PointerEventData& d = pointer;
  GameObject* oldExit =
      ExecuteEvents::GetEventHandler<IPointerExitHandler>(old, EventTriggerType::PointerExit);
  GameObject* newExit =
      ExecuteEvents::GetEventHandler<IPointerExitHandler>(target, EventTriggerType::PointerExit);
  GameObject* oldEnter =
      ExecuteEvents::GetEventHandler<IPointerEnterHandler>(old, EventTriggerType::PointerEnter);
  GameObject* newEnter =
      ExecuteEvents::GetEventHandler<IPointerEnterHandler>(target, EventTriggerType::PointerEnter);
  // The exit handlers run first and may destroy the new target or its enter handler. These handles
  // reveal that, where the raw pointers would dangle.
  Ref<GameObject> targetRef(target), newEnterRef(newEnter);
  hovered = target;
  // Changed before the exit event, so `OnPointerExit` already sees the newly hit object here, or
  // null when the pointer left everything.
  d.pointerEnter = target;
  if (oldExit && oldExit != newExit)
    ExecuteEvents::Execute<IPointerExitHandler>(oldExit, EventTriggerType::PointerExit,
                                                [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
  if (newEnterRef && newEnter != oldEnter && hovered == targetRef)
    ExecuteEvents::Execute<IPointerEnterHandler>(newEnter, EventTriggerType::PointerEnter,
                                                 [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

// Records the press, settles the selection, sends the down event, then chooses the press receiver
// and the drag receiver. `Drag` and `Release` later work from what is stored here.
void EventSystemState::Press(GameObject* target) {
  PointerEventData& d = pointer;
  Ref<GameObject> targetRef(target);
  d.used = false;
  d.eligibleForClick = true;
  d.delta = Vector2();
  d.dragging = false;
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  d.rawPointerPress = target;
  pressed = true;

  // A press outside the selected object's select handler deselects it.
  GameObject* selectHandler =
      ExecuteEvents::GetEventHandler<ISelectHandler>(target, EventTriggerType::Select);
  // A press on a child of the selected object finds that object as the select handler and keeps
  // the selection. A press on nothing finds null and clears it. The press itself selects nothing;
  // a handler has to do that.
  if (selectHandler != selected.get()) Select(nullptr);
  // Deselect handlers may have destroyed the target. The remaining steps accept null and then find
  // no receivers.
  if (!targetRef) target = nullptr;

  GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      target, EventTriggerType::PointerDown, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  if (!targetRef) target = nullptr;
  // Without a down handler the click handler becomes the press receiver, so an object that only
  // handles clicks can still be clicked. Nothing is sent to it yet.
  if (!newPressed)
    newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target, EventTriggerType::PointerClick);

  float now = Time::unscaledTime();
  if (newPressed && newPressed == d.pointerPress.get() && now - d.clickTime < kMultiClickTime)
    ++d.clickCount;
  else
    d.clickCount = 1;
  d.clickTime = now;
  d.pointerPress = newPressed;

  // Only a drag handler makes an object the drag receiver; a begin-drag handler alone is not
  // enough. The receiver is told of the press even if no drag follows.
  GameObject* dragTarget = ExecuteEvents::GetEventHandler<IDragHandler>(target, EventTriggerType::Drag);
  d.pointerDrag = dragTarget;
  if (dragTarget)
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        dragTarget, EventTriggerType::InitializePotentialDrag,
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

// Runs on frames after the press, up to and including the release frame. Until the threshold is
// passed it sends nothing.
void EventSystemState::Drag(EventSystem& es) {
  PointerEventData& d = pointer;
  GameObject* dragTarget = d.pointerDrag.get();
  if (!dragTarget) return;
  if (!d.dragging) {
    float threshold = static_cast<float>(es.pixelDragThreshold());
    // Squared lengths avoid a square root. With the threshold at 10, a move of (6, 8) gives 36 +
    // 64 = 100 and starts the drag, while (6, 7) gives 85 and does not. The distance is measured
    // from the press, not from the last frame.
    if ((d.position - d.pressPosition).sqrMagnitude() < threshold * threshold) return;
    ExecuteEvents::Execute<IBeginDragHandler>(dragTarget, EventTriggerType::BeginDrag,
                                              [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    // Set after the begin-drag handlers, so they still see `dragging` as false.
    d.dragging = true;
    // The drag takes the press from a different press receiver: it gets its up now and no click.
    if (d.pointerPress && d.pointerPress != d.pointerDrag) {
      // This is the case of a button inside a scrolling area. When one object receives both press
      // and drag, this block is skipped and a click can still follow at the release.
      GameObject* press = d.pointerPress.get();
      ExecuteEvents::Execute<IPointerUpHandler>(press, EventTriggerType::PointerUp,
                                                [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
      d.eligibleForClick = false;
      d.pointerPress = nullptr;
      d.rawPointerPress = nullptr;
    }
  }
  // Read again because the handlers above may have destroyed the receiver. The first drag event
  // can follow the begin event in the same frame, but a pointer held still sends none.
  dragTarget = d.pointerDrag.get();
  if (d.dragging && dragTarget && d.IsPointerMoving())
    ExecuteEvents::Execute<IDragHandler>(dragTarget, EventTriggerType::Drag,
                                         [&](IDragHandler& h) { h.OnDrag(d); });
}

// The order is up, click, end drag, then clearing. Handlers of all three can therefore still read
// the press and drag receivers and `dragging`.
void EventSystemState::Release(GameObject* target) {
  PointerEventData& d = pointer;
  Ref<GameObject> targetRef(target);
  if (GameObject* press = d.pointerPress.get())
    ExecuteEvents::Execute<IPointerUpHandler>(press, EventTriggerType::PointerUp,
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  if (!targetRef) target = nullptr;
  GameObject* clickHandler =
      ExecuteEvents::GetEventHandler<IPointerClickHandler>(target, EventTriggerType::PointerClick);
  // The click needs the press receiver to be alive after its up event, to be the click handler
  // found under the release point, and not to have lost the press to a drag.
  if (d.pointerPress && d.pointerPress.get() == clickHandler && d.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler>(clickHandler, EventTriggerType::PointerClick,
                                                 [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  // A press that never passed the drag threshold gets no end event.
  if (d.dragging && d.pointerDrag)
    ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.get(), EventTriggerType::EndDrag,
                                            [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  d.pointerDrag = nullptr;
  d.dragging = false;
  pressed = false;
}

// Pointer routing and its callbacks, then the colliders' mouse events; the frame runs `Update` next.
void EventSystemState::Pass() {
  RoutePointer();
  ColliderMouseEvents();
}

void EventSystemState::RoutePointer() {
  EventSystem* es = Current();
  if (!es) {
    Reset();
    return;
  }
  // Any callback may destroy the event system, so this handle is tested after each stage and the
  // rest of the routing is dropped once it is gone.
  Ref<EventSystem> esRef(es);
  PointerEventData& d = pointer;
  Vector2 pos = Input::mousePosition();
  bool down = Input::GetMouseButtonDown(0);
  bool up = Input::GetMouseButtonUp(0);
  bool held = Input::GetMouseButton(0);
  // A mouse fed by a finger is only over something while the finger is down (or lifts this frame).
  bool fedByTouch = Input::touchSupported() && Input::simulateMouseWithTouches();
  bool live = !fedByTouch || down || up || held;

  // A new finger can land far from where the last one lifted. Going from (100, 100) to (400, 300)
  // would otherwise count as a move of (300, 200).
  d.delta = (hadPosition && !down) ? pos - d.position : Vector2();
  d.position = pos;
  hadPosition = true;
  d.button = InputButton::Left;
  // When the pointer is not live the result is empty, so the hover update below sends the exit.
  d.pointerCurrentRaycast = live ? EventSystem::RaycastTop(pos) : RaycastResult();
  GameObject* target = d.pointerCurrentRaycast.gameObject.get();

  // Hover comes before the press, so a finger landing on an object sends it enter and then down in
  // the same frame.
  UpdateHover(target);
  if (!esRef) return;
  // Read again from the raycast handle, because hover callbacks may have destroyed the target.
  if (down) Press(d.pointerCurrentRaycast.gameObject.get());
  if (!esRef) return;
  // Also runs on the release frame, so the last movement reaches the drag receiver before
  // `Release` ends the drag. A press and release within one frame skips it.
  if (pressed && !down && (held || up)) Drag(*es);
  if (!esRef) return;
  if (up && pressed) Release(d.pointerCurrentRaycast.gameObject.get());
  // A lifted finger is over nothing, but the exit waits until here so that it follows the up and
  // click events.
  if (!live || (fedByTouch && up)) UpdateHover(nullptr);

  // Comes last, so an object selected by a pointer handler in this pass gets its first update in
  // the same frame.
  if (GameObject* sel = selected.get()) {
    BaseEventData data;
    data.selectedObject = sel;
    ExecuteEvents::Execute<IUpdateSelectedHandler>(
        sel, EventTriggerType::UpdateSelected, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
  }
}

// The first collider on the ray through the main camera at the mouse position, within the camera's far
// plane and on the layers it sees.
Collider* ColliderUnderMouse() {
  Camera* camera = Camera::main();
  if (!camera) return nullptr;
  Ray ray = camera->ScreenPointToRay(Input::mousePosition());
  RaycastHit hit;
  // The two masks are intersected: a layer the camera draws is still missed if the default raycast
  // layers leave it out.
  if (!Physics::Raycast(ray, hit, camera->farClipPlane(),
                        camera->cullingMask() & Physics::DefaultRaycastLayers,
                        QueryTriggerInteraction::UseGlobal))
    return nullptr;
  return hit.collider();
}

// Every component of the collider's object, disabled ones included, each call guarded.
template <class F>
void SendToObject(Collider* collider, F&& call) {
  // Works on a copy of the list, since a callback may add or destroy components. Those destroyed
  // by an earlier call are skipped. `collider` must not be null.
  std::vector<Ref<Component>> receivers(collider->gameObject()->components().begin(),
                                        collider->gameObject()->components().end());
  for (auto& r : receivers)
    if (Component* c = r.get()) Guarded(c, [&] { call(c); });
}

// OnMouseDown on the collider under a press that is not over the interface; OnMouseUp on the pressed
// collider at the release, and OnMouseUpAsButton when the release is over it too.
void EventSystemState::ColliderMouseEvents() {
  bool down = Input::GetMouseButtonDown(0);
  bool up = Input::GetMouseButtonUp(0);
  // The physics ray is cast only on frames with a press or a release.
  if (!down && !up) return;
  Collider* hovered = ColliderUnderMouse();
  if (down) {
    // A press on the interface belongs to the interface.
    if (hovered && !EventSystem::IsPointerOverGameObject()) {
      pressedCollider = Ref<Collider>(hovered);
      SendToObject(hovered, [](Component* c) { c->OnMouseDown(); });
    }
  }
  if (up) {
    Ref<Collider> pressed = pressedCollider;
    // Cleared before the calls, so the press is over whatever the receivers do.
    pressedCollider = nullptr;
    if (!pressed) return;
    SendToObject(pressed.get(), [](Component* c) { c->OnMouseUp(); });
    // Tested again because `OnMouseUp` may have destroyed the collider. `hovered` is only compared
    // here, never dereferenced.
    if (pressed && pressed.get() == hovered)
      SendToObject(pressed.get(), [](Component* c) { c->OnMouseUpAsButton(); });
  }
}

// Null when no runtime is current, so callers must test the result.
EventSystemState* FindState() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->FindService<EventSystemState>() : nullptr;
}

// Paint order of an object: scene, then root index, then sibling indices down to it.
std::vector<int> HierarchyPath(GameObject* go) {
  // Collected from the object upwards, then reversed. The child at index 2 of root 1 in scene 0
  // gives 2, 1, 0 and so the path {0, 1, 2}. Its parent's path {0, 1} is a prefix and compares
  // lower, as parents are painted before their children.
  std::vector<int> path;
  for (Transform* t = go->transform(); t; t = t->parent()) path.push_back(t->GetSiblingIndex());
  Runtime& rt = Runtime::Current();
  // An object whose scene is not in the loaded list keeps this value, one past the last index, and
  // ranks above all loaded scenes.
  int sceneIndex = static_cast<int>(rt.loadedScenes().size());
  for (std::size_t i = 0; i < rt.loadedScenes().size(); ++i)
    if (rt.loadedScenes()[i] == go->scene()) sceneIndex = static_cast<int>(i);
  path.push_back(sceneIndex);
  std::reverse(path.begin(), path.end());
  return path;
}

// The variable exists only for its initializer, which registers the hook during static
// initialization. Creating the service also installs the pointer pass.
[[maybe_unused]] const bool kCreated =
    Runtime::AddCreationHook([](Runtime& rt) { rt.Service<EventSystemState>(); });

}  // namespace

EventSystem* EventSystem::current() {
  EventSystemState* s = FindState();
  return s ? s->Current() : nullptr;
}

// Tests each graphic on its own, then sorts the hits. `results` is emptied first, even when there
// is no interface system.
void EventSystem::RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results) {
  results.clear();
  UISystem* ui = UISystem::Find();
  if (!ui) return;
  // Keeps the sort keys beside the result, so each path is built once per hit and not in every
  // comparison.
  struct Hit {
    RaycastResult result;
    bool overlay;
    std::vector<int> path;
  };
  std::vector<Hit> hits;
  for (const Ref<Graphic>& ref : ui->graphics) {
    Graphic* g = ref.get();
    if (!g || !g->TakesPointer()) continue;
    Canvas* canvas = g->canvas();
    RectTransform* rt = g->rectTransform();
    Camera* cam = canvas->eventCamera();
    Canvas* root = canvas->rootCanvas();
    // Without a camera this canvas would count as an overlay below, so it is left out.
    if (root->renderMode() == RenderMode::WorldSpace && !cam) continue;
    Vector3 world;
    // The screen point is projected onto the rectangle's plane and then taken into local space, so
    // rotated and scaled rectangles are tested correctly.
    if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, screenPosition, cam, world)) continue;
    Vector3 local = rt->InverseTransformPoint(world);
    Vector2 local2(local.x, local.y);
    if (!rt->rect().Contains(local2) || !g->IsRaycastLocationValid(local2)) continue;
    // The plane can be met behind the camera. For a camera at the origin looking along +z, a point
    // at z = -5 gives -5 and is dropped.
    if (cam && Vector3::Dot(world - cam->transform()->position(), cam->transform()->forward()) < 0.0f)
      continue;
    Hit h;
    h.result.gameObject = g->gameObject();
    h.result.graphic = g;
    h.result.worldPosition = world;
    h.result.screenPosition = screenPosition;
    h.result.sortingOrder = canvas->sortingCanvas()->sortingOrder();
    h.overlay = cam == nullptr;
    h.path = HierarchyPath(g->gameObject());
    hits.push_back(std::move(h));
  }
  // An overlay hit with order 3 beats a camera canvas with order 5, because order only counts
  // within the same group. Graphics on one object have equal paths, and the stable sort keeps
  // their listed order.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
    return b.path < a.path;  // later in paint order is on top
  });
  for (auto& h : hits) results.push_back(h.result);
}

// Does the full raycast and sort on each call; nothing is cached.
RaycastResult EventSystem::RaycastTop(Vector2 screenPosition) {
  std::vector<RaycastResult> results;
  RaycastAll(screenPosition, results);
  return results.empty() ? RaycastResult() : results.front();
}

bool EventSystem::IsPointerOverGameObject() { return IsPointerOverGameObject(-1); }

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  if (!current()) return false;
  if (pointerId < 0) {
    bool fedByTouch = Input::touchSupported() && Input::simulateMouseWithTouches();
    // With no finger down the mouse position is no longer over anything. The frame in which the
    // finger lifts still counts, as it does in `RoutePointer`.
    if (fedByTouch && Input::touchCount() == 0 && !Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0))
      return false;
    return RaycastTop(Input::mousePosition()).isValid();
  }
  // Each finger is tested at its own position. An id that is not among the current touches gives
  // false.
  for (const Touch& t : Input::touches())
    if (t.fingerId == pointerId) return RaycastTop(t.position).isValid();
  return false;
}

GameObject* EventSystem::currentSelectedGameObject() const {
  EventSystemState* s = FindState();
  return s ? s->selected.get() : nullptr;
}

// The selection belongs to the runtime, so calling this on any event system changes the same one.
void EventSystem::SetSelectedGameObject(GameObject* go) {
  Runtime::Current().Service<EventSystemState>().Select(go);
}

bool EventSystem::alreadySelecting() const {
  EventSystemState* s = FindState();
  return s && s->selecting;
}

// Refers to the live state, which the next pass overwrites. Copy it to keep the values.
const PointerEventData& EventSystem::pointerEventData() const {
  return Runtime::Current().Service<EventSystemState>().pointer;
}

void EventSystem::OnEnable() {
  Runtime::Current().Service<EventSystemState>().systems.Add(Ref<EventSystem>(this));
}

void EventSystem::OnDisable() {
  // Does nothing when the runtime or its state is already gone.
  if (EventSystemState* s = FindState()) s->systems.Remove(Ref<EventSystem>(this));
}

void EventSystem::Start() {
  // Only the current event system applies its first selection, so a second one starting later does
  // not replace it.
  if (firstSelectedGameObject_ && current() == this) SetSelectedGameObject(firstSelectedGameObject_.get());
}

Camera* PointerEventData::enterEventCamera() const {
  Graphic* g = pointerCurrentRaycast.graphic.get();
  Canvas* c = g ? g->canvas() : nullptr;
  return c ? c->eventCamera() : nullptr;
}

// Uses the raycast stored at the press, so the answer stays with the pressed graphic while the
// pointer moves over others.
Camera* PointerEventData::pressEventCamera() const {
  Graphic* g = pointerPressRaycast.graphic.get();
  Canvas* c = g ? g->canvas() : nullptr;
  return c ? c->eventCamera() : nullptr;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::EventSystem) {
  type.Base<Behaviour>();
  type.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold_);
  type.Field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject_);
  type.Method("SetSelectedGameObject", &EventSystem::SetSelectedGameObject);
}

namespace {
// A name's position is its registered value: `PointerEnter` is 0, `Drag` is 5 and `Cancel` is 16.
// The order must match `EventTriggerType`, and the loop bound must match the list's length.
[[maybe_unused]] const bool kEventEnums = [] {
  const char* names[] = {"PointerEnter",
                         "PointerExit",
                         "PointerDown",
                         "PointerUp",
                         "PointerClick",
                         "Drag",
                         "Drop",
                         "Scroll",
                         "UpdateSelected",
                         "Select",
                         "Deselect",
                         "Move",
                         "InitializePotentialDrag",
                         "BeginDrag",
                         "EndDrag",
                         "Submit",
                         "Cancel"};
  for (int i = 0; i < 17; ++i) engine::EnumRegistry::Add("EventTriggerType", names[i], i);
  engine::EnumRegistry::Add("InputButton", "Left", 0);
  engine::EnumRegistry::Add("InputButton", "Right", 1);
  engine::EnumRegistry::Add("InputButton", "Middle", 2);
  return true;
}();
}  // namespace
