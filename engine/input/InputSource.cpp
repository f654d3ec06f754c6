// The raw input frame a feed fills.
#include "engine/input/InputSource.h"

namespace engine {

void RawInputFrame::Clear() {
  touches.clear();
  mouseButtons.clear();
  keys.clear();
  mousePosition.reset();
  scrollDelta = Vector2();
  text.clear();
}

}  // namespace engine
