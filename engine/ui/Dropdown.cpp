// Dropdowns: options, the value and its caption, and the open list with its blocker.
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// Setting the old index again clamps it to the new list: with value 4 and two new options it
// becomes 1 and listeners are told. The explicit refresh is needed because `Set` returns early on
// an unchanged index, though the option behind it may be different.
void Dropdown::set_options(const std::vector<OptionData>& value) {
  options_ = value;
  Set(value_, true);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& captions) {
  for (const auto& c : captions) options_.push_back({c, nullptr});
  // Filling an empty list makes the existing value 0 point at a real option, so the caption has to
  // be redrawn.
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& entries) {
  options_.insert(options_.end(), entries.begin(), entries.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  // Written directly rather than through `Set`, so `onValueChanged` is not raised.
  value_ = 0;
  RefreshShownValue();
}

Text* Dropdown::captionText() const { return captionText_.get(); }
void Dropdown::set_captionText(Text* value) {
  captionText_ = value;
  RefreshShownValue();
}
Image* Dropdown::captionImage() const { return captionImage_.get(); }
void Dropdown::set_captionImage(Image* value) {
  captionImage_ = value;
  RefreshShownValue();
}
RectTransform* Dropdown::dropdownTemplate() const { return template_.get(); }
void Dropdown::set_dropdownTemplate(RectTransform* value) { template_ = value; }

void Dropdown::Set(int v, bool notify) {
  // An empty list gives 0 here, which keeps the clamp range valid.
  int last = std::max(0, static_cast<int>(options_.size()) - 1);
  int nv = std::clamp(v, 0, last);
  if (nv == value_) return;
  value_ = nv;
  // Comes before the event so that listeners find the caption already updated.
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  // Null when the value lies past the end, as with an empty list; the caption is then cleared and
  // the picture switched off.
  const OptionData* o =
      value_ < static_cast<int>(options_.size()) ? &options_[static_cast<std::size_t>(value_)] : nullptr;
  if (Text* t = captionText_.get()) t->set_text(o ? o->text : std::string());
  if (Image* i = captionImage_.get()) {
    i->set_sprite(o ? o->image.get() : nullptr);
    i->set_enabled(o && o->image);
  }
}

// Connects one list item to its option. The item must already have its toggle, and its label if
// any, because both are looked up here.
void Dropdown::WireItem(GameObject* item, int index) {
  auto* toggle = item->GetComponent<Toggle>();
  if (!toggle) return;
  // Marks the chosen item before the listener exists and without an event, so opening the list
  // selects nothing.
  toggle->SetIsOnWithoutNotify(index == value_);
  Ref<Dropdown> self(this);
  // The new toggle state is ignored: clicking the chosen item switches its toggle off, yet only
  // sets the same index again, which changes nothing, and closes the list.
  toggle->onValueChanged.AddListener([self, index](bool) {
    if (!self) return;
    self->set_value(index);
    self->Hide();
  });
  if (auto* label = item->GetComponentInChildren<Text>(true))
    label->set_text(options_[static_cast<std::size_t>(index)].text);
}

void Dropdown::BuildPlainList(GameObject* list, float itemHeight) {
  auto* rt = RectTransform::Ensure(list);
  // Anchored along the parent's bottom edge with the pivot at its own top, so the list hangs below
  // the dropdown at the same width. Three options of height 30 make it 90 high.
  rt->set_anchorMin(Vector2(0.0f, 0.0f));
  rt->set_anchorMax(Vector2(1.0f, 0.0f));
  rt->set_pivot(Vector2(0.5f, 1.0f));
  rt->set_anchoredPosition(Vector2());
  rt->set_sizeDelta(Vector2(0.0f, itemHeight * static_cast<float>(options_.size())));
  list->AddComponent<Image>();
  int fontSize = captionText_ ? captionText_->fontSize() : 14;
  for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
    GameObject* item = GameObject::Create(
        "Item " + std::to_string(i) + ": " + options_[static_cast<std::size_t>(i)].text, rt);
    auto* irt = RectTransform::Ensure(item);
    irt->set_anchorMin(Vector2(0.0f, 1.0f));
    irt->set_anchorMax(Vector2(1.0f, 1.0f));
    irt->set_pivot(Vector2(0.5f, 1.0f));
    irt->set_sizeDelta(Vector2(0.0f, itemHeight));
    // Items stack downwards from the list's top edge: at height 30, item 2 sits at -60.
    irt->set_anchoredPosition(Vector2(0.0f, -itemHeight * static_cast<float>(i)));
    auto* background = item->AddComponent<Image>();
    auto* toggle = item->AddComponent<Toggle>();
    toggle->set_targetGraphic(background);
    GameObject* labelObject = GameObject::Create("Item Label", irt);
    auto* lrt = RectTransform::Ensure(labelObject);
    lrt->set_anchorMin(Vector2());
    lrt->set_anchorMax(Vector2(1.0f, 1.0f));
    lrt->set_sizeDelta(Vector2());
    auto* label = labelObject->AddComponent<Text>();
    label->set_fontSize(fontSize);
    label->set_alignment(TextAnchor::MiddleLeft);
    label->set_color(Color::black());
    // Last, once the toggle and label it searches for are in place.
    WireItem(item, i);
  }
}

// Copies the first toggle's object once per option, beside the original in the list copy. Without
// a toggle it logs an error and adds no items.
void Dropdown::BuildFromTemplate(GameObject* list, float itemHeight) {
  Toggle* protoToggle = list->GetComponentInChildren<Toggle>(true);
  if (!protoToggle) {
    Log::Error("The dropdown template of '" + name() + "' has no item toggle.", this);
    return;
  }
  GameObject* proto = protoToggle->gameObject();
  Transform* parent = proto->transform()->parent();
  auto* prt = dynamic_cast<RectTransform*>(proto->transform());
  // Offsets count from the prototype's own position, and the step is the dropdown's height, not
  // the prototype's.
  Vector2 start = prt ? prt->anchoredPosition() : Vector2();
  for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
    GameObject* item = Instantiate(proto, parent, false);
    item->set_name("Item " + std::to_string(i) + ": " + options_[static_cast<std::size_t>(i)].text);
    item->SetActive(true);
    if (auto* irt = dynamic_cast<RectTransform*>(item->transform()))
      irt->set_anchoredPosition(start - Vector2(0.0f, itemHeight * static_cast<float>(i)));
    WireItem(item, i);
  }
  // Hidden only after the loop, as it is the source of every copy; it remains in the list as an
  // inactive child.
  proto->SetActive(false);
}

void Dropdown::Show() {
  // The `list_` test keeps a second call from building another list over the open one.
  if (list_ || !isActiveAndEnabled() || !IsInteractable() || options_.empty()) return;
  Canvas* own = GetComponentInParent<Canvas>();
  if (!own) return;
  Canvas* root = own->rootCanvas();
  auto* self = dynamic_cast<RectTransform*>(transform());
  float itemHeight = self ? self->rect().height : 30.0f;
  // A height of zero would put all items at the same position; the negated test also catches NaN.
  if (!(itemHeight > 0.0f)) itemHeight = 30.0f;

  // Placed under the root canvas and stretched to its edges, so clicks beside the list land on it
  // instead of on controls beneath.
  GameObject* blocker = GameObject::Create("Blocker", root->transform());
  auto* brt = RectTransform::Ensure(blocker);
  brt->set_anchorMin(Vector2());
  brt->set_anchorMax(Vector2(1.0f, 1.0f));
  brt->set_sizeDelta(Vector2());
  brt->set_anchoredPosition(Vector2());
  auto* blockerCanvas = blocker->AddComponent<Canvas>();
  blockerCanvas->set_overrideSorting(true);
  blockerCanvas->set_sortingOrder(kListSortingOrder - 1);
  // Fully transparent, but gives the button a graphic for the pointer to hit.
  blocker->AddComponent<Image>()->set_color(Color::clear());
  Ref<Dropdown> selfRef(this);
  blocker->AddComponent<Button>()->onClick.AddListener([selfRef] {
    if (selfRef) selfRef->Hide();
  });
  blocker_ = blocker;

  GameObject* list = nullptr;
  if (RectTransform* t = template_.get()) {
    list = Instantiate(t->gameObject(), transform(), false);
    list->set_name("Dropdown List");
  } else {
    list = GameObject::Create("Dropdown List", transform());
  }
  list_ = list;
  // A template may bring its own canvas, which is reused; either way the list sorts one above the
  // blocker.
  auto* listCanvas =
      list->GetComponent<Canvas>() ? list->GetComponent<Canvas>() : list->AddComponent<Canvas>();
  listCanvas->set_overrideSorting(true);
  listCanvas->set_sortingOrder(kListSortingOrder);
  if (template_) {
    // The copy of an inactive template has to be switched on before it can show.
    list->SetActive(true);
    BuildFromTemplate(list, itemHeight);
  } else {
    BuildPlainList(list, itemHeight);
  }
}

// Harmless when nothing is open. Each object is deactivated before it is destroyed, and clearing
// the references lets `Show` open a new list straight away.
void Dropdown::Hide() {
  for (Ref<GameObject>* r : {&list_, &blocker_}) {
    if (GameObject* go = r->get()) {
      go->SetActive(false);
      Destroy(go);
    }
    *r = nullptr;
  }
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !IsInteractable()) return;
  if (list_)
    Hide();
  else
    Show();
}

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  // Registered fields can be filled without the setters, so the caption is brought in line with
  // the value here.
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  // The blocker lives under the root canvas, not under this object, so disabling the dropdown
  // would otherwise leave it covering the screen.
  Hide();
  Selectable::OnDisable();
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::OptionData) {
  type.Field("text", &engine::OptionData::text);
  type.Field("image", &engine::OptionData::image);
}

ENGINE_REGISTER_TYPE(engine::Dropdown) {
  type.Base<Selectable>();
  // The registered name has no underscore, unlike the member. `list_` and `blocker_` are not
  // registered, as they exist only while the list is open.
  type.Field("template", &Dropdown::template_);
  type.Field("captionText", &Dropdown::captionText_);
  type.Field("captionImage", &Dropdown::captionImage_);
  type.Field("value", &Dropdown::value_);
  type.Field("options", &Dropdown::options_);
  type.Field("onValueChanged", &Dropdown::onValueChanged);
  type.Method("set_value", &Dropdown::set_value);
  type.Method("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify);
  type.Method("Show", &Dropdown::Show);
  type.Method("Hide", &Dropdown::Hide);
  type.Method("ClearOptions", &Dropdown::ClearOptions);
  type.Method("RefreshShownValue", &Dropdown::RefreshShownValue);
}
