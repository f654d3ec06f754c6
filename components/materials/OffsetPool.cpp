// Drawing atlas cells without replacement.
#include "components/materials/OffsetPool.h"

#include "core/utilities/ListUtilityZyr.h"

void OffsetPool::Fill(int range) {
  _range = range < 1 ? 1 : range;
  ListUtilityZyr::FillWithIndices(_pool, _range);
}

int OffsetPool::Draw(bool& refilled) {
  if (_pool.empty()) {
    // More copies than cells: some must share a cell, but none is left without an offset.
    ListUtilityZyr::FillWithIndices(_pool, _range);
    refilled = true;
  }
  return ListUtilityZyr::RemoveAtRandomIndexAndReturn(_pool);
}
