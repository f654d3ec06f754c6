// The offset pool the random-pan copy makers draw from: whole numbers 0 .. range − 1 without
// replacement, refilled when more draws are asked than it holds.
#pragma once

#include <vector>

/// Draws distinct cells of an atlas of `range` cells while there are enough of them.
class OffsetPool {
 public:
  /// Fills the pool with 0 .. range − 1 (a range below 1 counts as 1).
  void Fill(int range);
  /// Removes and returns a random cell; an empty pool is filled again first and `refilled` is set.
  int Draw(bool& refilled);

 private:
  std::vector<int> _pool;
  int _range = 1;
};
