// Objects that decide themselves how they are destroyed when a trigger destroyer touches them.
#pragma once

/// Implemented by a game component on the touching object or a parent of it.
class ICustomDestroy {
 public:
  virtual ~ICustomDestroy() = default;
  /// Destroy yourself; `isSilentDestroy` asks to skip effects and sounds.
  virtual void CustomDestroy(bool isSilentDestroy) = 0;
};
