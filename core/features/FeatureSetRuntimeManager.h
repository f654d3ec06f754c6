// The scene singleton of feature sets: the current set index, the merged pair list and its
// change event.
#pragma once

#include "core/events/SafeEvent.h"
#include "core/features/FeatureSetData.h"
#include "core/features/FeatureSetDataManager.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// Holds which feature set is current (−1: the default set alone), merges it over the default
/// pairs and announces the merged list. The index starts at −1 when the manager wakes (or is
/// first found) and is not saved.
class FeatureSetRuntimeManager : public engine::Behaviour {
 public:
  /// The sets; without an asset there are no sets and the default set is empty (error logged once).
  engine::Ref<::FeatureSetDataManager> FeatureSetDataManager;
  /// Raised with `CurrentFeatureList` after every accepted index assignment (also of the same
  /// value). Listeners run inside the assignment; one that assigns the index again rebuilds the
  /// list, and the later listeners of the outer raise then receive the rebuilt list.
  SafeEvent<const StringPairList&> OnFeatureSetChanged;
  /// The merged list: at index −1 the default set's own pair records; otherwise copies of the
  /// first default pair of each key, overridden and extended by the current set's pairs.
  StringPairList CurrentFeatureList;

  /// The cached instance while it lives; otherwise the first one in the loaded scenes, which is
  /// cached and set to −1 (building the list and raising the event). Empty when there is none.
  static engine::Ref<FeatureSetRuntimeManager> Instance();
  /// The cached instance without any search (empty when none lives).
  static engine::Ref<FeatureSetRuntimeManager> RawInstance();

  /// Index into `FeatureSetDataList`; −1 for the default set.
  int CurrentFeatureSetIndex() const { return _currentFeatureSetIndex; }
  /// Assigns the index, rebuilds the list and raises the event; a value outside −1 … count − 1
  /// is refused with an error and nothing changes.
  void set_CurrentFeatureSetIndex(int value);
  /// The set at the current index (the default set at −1).
  const FeatureSetData& CurrentFeatureSet() const;
  /// Number of alternative sets.
  int FeatureSetCount() const;

  /// Sets the index to −1.
  void Initialize() { set_CurrentFeatureSetIndex(-1); }
  /// Sets the index to −1 (designer command).
  void SetDefaultFeatureSet() { set_CurrentFeatureSetIndex(-1); }
  /// The next set; the default set after the last one (with no sets the index stays −1).
  void SetNextFeatureSet();
  /// The previous set; the last set before the default one, and the default before set 0.
  void SetPreviousFeatureSet();

  /// Becomes the instance at −1 when none is cached.
  void Awake() override;

 private:
  void UpdateCurrentFeatureList();

  int _currentFeatureSetIndex = -1;
  bool _reportedMissingData = false;
};
