// The praise-phrase asset: phrase lists per reward slot, drawn without repeats or at random.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/reflect/FieldCodec.h"

/// One reward slot's phrases.
class RewardTextData : public engine::Record {
 public:
  /// Draw each phrase once per cycle instead of independently at random.
  bool NonRepeating = true;
  /// The phrases.
  std::vector<std::string> PhraseList;
  /// Run-time bag of phrase indices not yet used in this cycle; never saved.
  std::vector<int> _indices;

  /// A phrase by this record's rule; the empty string when `PhraseList` is empty.
  std::string GetPhrase();
};

/// A designer asset of phrase records, one per reward slot.
class RewardTextDataManager : public engine::Asset {
 public:
  /// The records; slot 0 answers for indices outside the list.
  std::vector<std::shared_ptr<RewardTextData>> DataList;

  /// `DataList[index]`'s phrase for 0 ≤ index < count, else the first record's; the empty string
  /// when the list is empty.
  std::string GetRandomPhraseForIndex(int index);
};
