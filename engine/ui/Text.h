// The plain interface text: a string drawn with a font at a size, aligned and wrapped in
// its rectangle, laid out with real font metrics.
#pragma once

#include <string>
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;

/// Font styles (stored numbers); bold is synthetic (wider advances).
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
/// What happens to text wider than the rectangle (stored numbers).
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
/// What happens to lines below the rectangle (stored numbers).
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

/// A label. The layout is redone on the first read after the text, a setting or the rectangle's size changed.
class Text : public Graphic, public ILayoutElement {
 public:
  /// The string shown (UTF-8; with `supportRichText`, <b>, <color=…> and <size=…> tags style it).
  const std::string& text() const { return text_; }
  void set_text(const std::string& value);
  /// The font; empty uses the default font (DejaVu Sans).
  Font* font() const;
  void set_font(Font* value);
  /// Size in pixels per em (canvas units).
  int fontSize() const { return fontSize_; }
  void set_fontSize(int value);
  /// Normal or bold (italic is drawn upright).
  FontStyle fontStyle() const { return fontStyle_; }
  void set_fontStyle(FontStyle value);
  /// Placement in the rectangle.
  TextAnchor alignment() const { return alignment_; }
  void set_alignment(TextAnchor value);
  /// Factor on the font's line height.
  float lineSpacing() const { return lineSpacing_; }
  void set_lineSpacing(float value);
  /// Wrap at the rectangle's width, or run over it.
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void set_horizontalOverflow(HorizontalWrapMode value);
  /// Hide lines below the rectangle, or let them run over.
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void set_verticalOverflow(VerticalWrapMode value);
  /// Interpret the style tags in `text`.
  bool supportRichText() const { return supportRichText_; }
  void set_supportRichText(bool value);

  /// The current layout (in the rectangle's local space).
  const TextLayout& layout() const;
  /// Width of the text on one line (wrapping ignored), canvas units.
  float preferredWidth() const override;
  /// Height of the text wrapped at the rectangle's width, canvas units.
  float preferredHeight() const override;

 private:
  ENGINE_REGISTRY_ACCESS;
  TextLayout Compute(bool wrap, bool truncate) const;
  void Touch() { dirty_ = true; }

  std::string text_;
  Ref<Font> font_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1.0f;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  bool supportRichText_ = true;

  mutable TextLayout layout_;
  mutable bool dirty_ = true;
  mutable Rect layoutRect_;
  mutable Color layoutColor_;
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::FontStyle, "FontStyle")
ENGINE_ENUM_NAME(engine::HorizontalWrapMode, "HorizontalWrapMode")
ENGINE_ENUM_NAME(engine::VerticalWrapMode, "VerticalWrapMode")
