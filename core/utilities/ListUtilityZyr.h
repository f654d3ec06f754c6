// List helpers: shuffling, random subsampling and picks from the engine's shared random generator,
// index lists, and destroying listed scene objects.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

/// Stateless list helpers; random picks on an empty list return the default value and change nothing.
class ListUtilityZyr {
 public:
  /// In place: swaps each position p in [0, count − 2] with a random index in [p, count).
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int p = 0; p < count - 1; ++p) std::swap(list[p], list[engine::Random::Range(p, count)]);
  }
  /// In place: removes random elements until `count` remain (a negative count acts as 0).
  template <class T>
  static void SubsampleToCount(std::vector<T>& list, int count) {
    if (count < 0) count = 0;
    while (static_cast<int>(list.size()) > count) RemoveAtRandomIndex(list);
  }
  /// Copy of `list` subsampled to `count`; `list` is unchanged.
  template <class T>
  static std::vector<T> SubsampleToCountToNewList(const std::vector<T>& list, int count) {
    std::vector<T> copy = list;
    SubsampleToCount(copy, count);
    return copy;
  }
  /// In place: removes the element at a random index (nothing on an empty list).
  template <class T>
  static void RemoveAtRandomIndex(std::vector<T>& list) {
    if (list.empty()) return;
    list.erase(list.begin() + engine::Random::Range(0, static_cast<int>(list.size())));
  }
  /// In place: removes and returns the element at a random index (the default value on an empty list).
  template <class T>
  static T RemoveAtRandomIndexAndReturn(std::vector<T>& list) {
    if (list.empty()) return T{};
    auto it = list.begin() + engine::Random::Range(0, static_cast<int>(list.size()));
    T value = std::move(*it);
    list.erase(it);
    return value;
  }
  /// The element at a random index (the default value on an empty list).
  template <class T>
  static T GetAtRandomIndex(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[engine::Random::Range(0, static_cast<int>(list.size()))];
  }
  /// In place: cleared, then 0 … count − 1.
  static void FillWithIndices(std::vector<int>& list, int count);
  /// Destroys every listed object that still exists (at the end of the frame), then empties the list.
  static void DestroyObjects(std::vector<engine::Ref<engine::GameObject>>& list);
  /// The same with immediate destruction.
  static void DestroyObjectsImmediate(std::vector<engine::Ref<engine::GameObject>>& list);
};
