// A dropdown: shows the chosen option's caption; a click opens a list of the options over
// everything (with a full-screen blocker that closes it), and choosing one sets the value.
#pragma once

#include <string>
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/WiredEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Image;
class RectTransform;
class Sprite;
class Text;

/// One entry of a dropdown.
struct OptionData {
  /// The caption.
  std::string text;
  /// An optional picture shown with the caption.
  Ref<Sprite> image;
};

/// A choice among options.
class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  /// Sorting order of the open list's canvas (its blocker sits one below).
  static constexpr int kListSortingOrder = 30000;

  /// The options in display order.
  const std::vector<OptionData>& options() const { return options_; }
  void set_options(const std::vector<OptionData>& value);
  /// Appends options with these captions.
  void AddOptions(const std::vector<std::string>& captions);
  /// Appends options.
  void AddOptions(const std::vector<OptionData>& entries);
  /// Removes every option (the value becomes 0).
  void ClearOptions();

  /// Index of the chosen option, kept in [0, options − 1]. Setting a different index updates the
  /// caption, then raises `onValueChanged`.
  int value() const { return value_; }
  void set_value(int v) { Set(v, true); }
  /// Sets the index and updates the caption without raising `onValueChanged`.
  void SetValueWithoutNotify(int v) { Set(v, false); }
  /// Label showing the chosen option's caption.
  Text* captionText() const;
  void set_captionText(Text* value);
  /// Image showing the chosen option's picture.
  Image* captionImage() const;
  void set_captionImage(Image* value);
  /// An inactive object copied as the open list; its first toggle is the item copied per option,
  /// with the first text below it as the item's caption. Empty builds a plain list.
  RectTransform* dropdownTemplate() const;
  void set_dropdownTemplate(RectTransform* value);
  /// Raised with the new index after each change.
  WiredEvent<int> onValueChanged;

  /// Shows the chosen option's caption and picture.
  void RefreshShownValue();
  /// Opens the list (nothing when open, inactive, not interactable, without options or outside a canvas).
  void Show();
  /// Closes the list.
  void Hide();
  /// True while the list is open.
  bool isExpanded() const { return static_cast<bool>(list_); }
  /// The open list's object (null while closed); its toggles are the items in option order.
  GameObject* listObject() const { return list_.get(); }

  void OnPointerClick(PointerEventData& eventData) override;
  void OnDisable() override;
  void OnEnable() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  void Set(int v, bool notify);
  void BuildPlainList(GameObject* list, float itemHeight);
  void BuildFromTemplate(GameObject* list, float itemHeight);
  void WireItem(GameObject* item, int index);

  std::vector<OptionData> options_;
  int value_ = 0;
  Ref<Text> captionText_;
  Ref<Image> captionImage_;
  Ref<RectTransform> template_;
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
};

}  // namespace engine
