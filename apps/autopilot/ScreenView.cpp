// Reads the scene as a player sees it: nothing here changes an object.
#include "apps/autopilot/ScreenView.h"

#include <algorithm>
#include <cctype>

#include "engine/input/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace autopilot {

namespace {

// Takes a snapshot of the scene for the policies: tagged objects, wanted panels and the buttons
// that can be tapped now. Look drives it all, placing objects and panels through the main camera
// and buttons through their root canvas. Labels of tagged objects can go through a ScreenMemory
// that the caller keeps between looks, which saves searching for the text component again. The
// finished view holds controls sorted topmost first, an order the policies build on.
SeenObject See(engine::GameObject* go, const std::string& kind, const engine::Camera* camera, int w, int h) {
  SeenObject seen;
  seen.kind = kind;
  seen.name = go->name();
  seen.world = go->transform()->position();
  seen.forward = go->transform()->forward();
  if (camera) {
    const engine::Vector3 s = camera->WorldToScreenPoint(seen.world);
    seen.screen = engine::Vector2(s.x, s.y);
    // A point behind the camera can still project inside the screen bounds, hence the depth test.
    // Only the object's position is judged, not its extent or what may cover it.
    seen.visible =
        s.z > 0 && s.x >= 0 && s.y >= 0 && s.x <= static_cast<float>(w) && s.y <= static_cast<float>(h);
  }
  return seen;
}

/// The label text of a label object, or empty.
std::string LabelOf(engine::GameObject* go) {
  if (auto* text = go->GetComponent<engine::Text>()) return text->text();
  if (auto* rich = go->GetComponent<engine::RichText>()) return rich->text();
  return {};
}

std::string FirstLabelUnder(engine::GameObject* go) {
  if (auto* text = go->GetComponentInChildren<engine::Text>()) return text->text();
  if (auto* rich = go->GetComponentInChildren<engine::RichText>()) return rich->text();
  return {};
}

bool ScreenRect(const engine::RectTransform* rt, const engine::Canvas* canvas, int w, int h,
                engine::Rect& out) {
  engine::Vector3 corners[4];
  rt->GetWorldCorners(corners);
  // Corners on an overlay canvas are taken as screen pixels as they are. Other canvases are
  // projected through their camera, or treated like an overlay when they have none.
  const engine::Camera* camera = canvas && canvas->renderMode() != engine::RenderMode::ScreenSpaceOverlay
                                     ? canvas->worldCamera()
                                     : nullptr;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const engine::Vector3& c : corners) {
    engine::Vector2 p(c.x, c.y);
    if (camera) {
      const engine::Vector3 s = camera->WorldToScreenPoint(c);
      // One corner at or behind the camera gives up the whole rectangle, since its projection
      // would distort the bounds.
      if (s.z <= 0) return false;
      p = engine::Vector2(s.x, s.y);
    }
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  // Clipped to the screen; nothing left means it cannot be tapped.
  x0 = std::max(x0, 0.0f), y0 = std::max(y0, 0.0f);
  // On a screen 1080 wide, a button from x 1000 to 1200 is cut to 1000 to 1080 and so becomes 80
  // wide.
  x1 = std::min(x1, static_cast<float>(w)), y1 = std::min(y1, static_cast<float>(h));
  if (x1 <= x0 || y1 <= y0) return false;
  out = engine::Rect(x0, y0, x1 - x0, y1 - y0);
  return true;
}

/// The label under `go`, read through the memory's component when the object is unchanged since.
std::string CachedLabelUnder(engine::GameObject* go, ScreenMemory::Labels& before,
                             ScreenMemory::Labels& now) {
  const int children = go->transform()->childCount();
  const std::size_t components = go->components().size();
  auto it = before.find(go);
  ScreenMemory::Label entry;
  // The map is keyed by address, which a later object may reuse, so the entry's own reference must
  // still give this object. A remembered component must still be there too. An entry with neither
  // text nor rich text is also a hit, which spares unlabelled objects a new search on every look.
  if (it != before.end() && it->second.object.get() == go && it->second.children == children &&
      it->second.components == components &&
      (it->second.text ? it->second.text.get() != nullptr : !it->second.rich || it->second.rich.get())) {
    entry = it->second;
  } else {
    entry.object = engine::Ref<engine::GameObject>(go);
    entry.children = children;
    entry.components = components;
    entry.text = engine::Ref<engine::Text>(go->GetComponentInChildren<engine::Text>());
    if (!entry.text)
      entry.rich = engine::Ref<engine::RichText>(go->GetComponentInChildren<engine::RichText>());
  }
  // The text itself is read afresh on each look; only the way to its component is remembered, so a
  // changed label shows at once.
  std::string label;
  if (engine::Text* text = entry.text.get())
    label = text->text();
  else if (engine::RichText* rich = entry.rich.get())
    label = rich->text();
  now[go] = std::move(entry);
  return label;
}

}  // namespace

std::string Lower(std::string text) {
  // The cast matters because std::tolower is undefined for negative values, which a plain char can
  // hold for bytes above 127.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The pointer leads into this view's own objects, so it must not outlive the view.
const SeenObject* ScreenView::First(const std::string& kind) const {
  for (const SeenObject& o : objects)
    if (o.kind == kind) return &o;
  return nullptr;
}

std::vector<const SeenObject*> ScreenView::All(const std::string& kind) const {
  std::vector<const SeenObject*> out;
  for (const SeenObject& o : objects)
    if (o.kind == kind) out.push_back(&o);
  return out;
}

// The order of controls decides here, not the order of words. With "Play" listed before "Free" and
// the words "free", "play", this returns "Play", while ControlTapper::Find returns "Free". Words
// must be lower case, as only the label is lowered.
const SeenControl* ScreenView::Control(const std::vector<std::string>& words) const {
  for (const SeenControl& c : controls) {
    const std::string label = Lower(c.label);
    for (const std::string& word : words)
      if (label.find(word) != std::string::npos) return &c;
  }
  return nullptr;
}

ScreenView ScreenView::Look(const LookFor& what, ScreenMemory* memory) {
  // A look changes nothing, so each rectangle read needs syncing with its parents once only.
  engine::RectTransform::SyncOnceScope once;
  ScreenView view;
  view.width = engine::Screen::width();
  view.height = engine::Screen::height();
  view.time = engine::Time::unscaledTime();
  const engine::Camera* camera = engine::Camera::main();
  // Stays empty when no labels are wanted, and the swap below then clears the memory.
  ScreenMemory::Labels seenLabels;
  for (const std::string& tag : what.tags)
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(tag)) {
      view.objects.push_back(See(go, tag, camera, view.width, view.height));
      if (what.labels)
        view.objects.back().label =
            memory ? CachedLabelUnder(go, memory->labels, seenLabels) : FirstLabelUnder(go);
    }
  // Only what was seen now is remembered, so gone objects leave the memory.
  if (memory) memory->labels.swap(seenLabels);

  // Kept index for index with panelLayers, so that a match can take its layer's name as its kind.
  // Negative layer numbers are passed over below.
  std::vector<int> layers;
  for (const std::string& name : what.panelLayers) layers.push_back(engine::LayerMask::NameToLayer(name));
  // Walking every transform of the scene is costly, so it is skipped when no panel is asked for.
  // An object that matches by both layer and name is listed once for each.
  if (!layers.empty() || !what.panelNames.empty()) {
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>()) {
      engine::GameObject* go = t->gameObject();
      for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i] >= 0 && go->layer() == layers[i])
          view.panels.push_back(See(go, what.panelLayers[i], camera, view.width, view.height));
      for (const std::string& name : what.panelNames)
        if (go->name() == name) view.panels.push_back(See(go, name, camera, view.width, view.height));
    }
  }

  // A control can be tapped only on a drawn canvas, so the buttons are looked for under the active
  // root canvases instead of among every component of the scene.
  engine::UISystem* ui = engine::UISystem::Find();
  if (ui) {
    for (const engine::Ref<engine::Canvas>& c : ui->canvases.Snapshot()) {
      const engine::Canvas* root = c.get();
      // Nested canvases are skipped because their buttons are reached from the root; taking both
      // would list a button twice.
      if (!root || !root->isActiveAndEnabled() || !root->isRootCanvas()) continue;
      for (engine::Button* button : root->GetComponentsInChildren<engine::Button>()) {
        if (!button->isActiveAndEnabled() || !button->IsInteractable()) continue;
        auto* rt = button->gameObject()->GetComponent<engine::RectTransform>();
        SeenControl control;
        if (!rt || !ScreenRect(rt, root, view.width, view.height, control.rect)) continue;
        control.label = FirstLabelUnder(button->gameObject());
        // Texts beside the button tell what it belongs to: a sibling reading "5" next to "Close"
        // makes the policies wait for the countdown instead of tapping.
        if (engine::Transform* parent = button->transform()->parent()) {
          for (int i = 0; i < parent->childCount(); ++i) {
            engine::GameObject* sibling = parent->GetChild(i)->gameObject();
            if (sibling == button->gameObject() || !sibling->activeInHierarchy()) continue;
            std::string text = LabelOf(sibling);
            if (!text.empty()) control.context.push_back(std::move(text));
          }
        }
        control.order = root->sortingOrder();
        view.controls.push_back(std::move(control));
      }
    }
  }
  // Policies take the front control's order as that of the topmost canvas. Orders 0, 10, 0 become
  // 10, 0, 0, and the stable sort keeps the two equal ones as they were found.
  std::stable_sort(view.controls.begin(), view.controls.end(),
                   [](const SeenControl& a, const SeenControl& b) { return a.order > b.order; });
  return view;
}

}  // namespace autopilot
