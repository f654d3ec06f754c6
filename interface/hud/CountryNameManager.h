// Competitor names by country: per-country name lists (filled from a text asset) with a flag
// sprite each, and random draws that use every name once before any name again.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {
class Sprite;
class TextAsset;
}  // namespace engine

/// One country: its flag and its competitor names.
class CountryNameData : public engine::Record {
 public:
  /// The flag.
  engine::Ref<engine::Sprite> CountrySprite;
  /// The names, in text order.
  std::vector<std::string> CountryNames;
};

/// The scene's one country-name keeper; a country's index is its position in the list.
///
/// Text format: one line per country (line i is country i; CRLF accepted; empty and blank lines
/// dropped), fields separated by ';', the first field a label for the designer, every further field
/// one name, trimmed of surrounding white space ("label;name1;name2").
class CountryNameManager : public engine::Behaviour {
 public:
  /// The names' text (optional).
  engine::Ref<engine::TextAsset> TextAsset;
  /// The countries, in index order.
  std::vector<std::shared_ptr<CountryNameData>> CountryNameDataList;

  /// The cached manager while it lives, else the first one in the loaded scenes (never created).
  static engine::Ref<CountryNameManager> Instance();

  /// Refills each country that has a line in `TextAsset` with that line's names; lines beyond the
  /// last country are ignored and countries without a line keep their names. Nothing without a text.
  void ParseTextAsset();
  /// `ParseTextAsset` over `text` instead of the asset's.
  void ParseText(std::string_view text);
  /// The flag of country `index`; null below 0 or at or beyond the list's end.
  engine::Sprite* GetImageForCountryIndex(int index) const;
  /// Fills `carNames` and `carCountryIndices` with `count` draws (a negative count gives empty
  /// lists): every name once, in random order, before a fresh round begins. Without any name an
  /// error is logged and the draws are "" with country −1.
  void GenerateData(int count, std::vector<std::string>& carNames, std::vector<int>& carCountryIndices) const;
};
