// What a player sees of a running scene: tagged objects projected through the main camera, the
// panels on watched layers, and the active controls with their screen rects and labels.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class RichText;
class Text;
}  // namespace engine

namespace autopilot {

/// An object of a watched tag or layer, where it is in the world and on the screen.
struct SeenObject {
  /// Its tag ("Player", "Pickup", …), or the watched layer's name for a panel.
  std::string kind;
  std::string name;
  engine::Vector3 world;
  /// Its forward axis in the world (the way a runner or a lane runs).
  engine::Vector3 forward;
  /// Text of the first label under it, when `LookFor::labels` asks for it (a pickup's "+1").
  std::string label;
  /// Pixel position of `world` (origin bottom left).
  engine::Vector2 screen;
  /// False when it is behind the camera or off the screen.
  bool visible = false;
};

/// An active, interactable button.
struct SeenControl {
  /// Screen pixels covered.
  engine::Rect rect;
  /// Text of the first label under the button (empty without one).
  std::string label;
  /// Texts of the labels beside it (the other children of its parent), such as a countdown.
  std::vector<std::string> context;
  /// Sorting order of its root canvas: higher is drawn above and takes the tap first.
  int order = 0;
  engine::Vector2 centre() const {
    return engine::Vector2(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f);
  }
};

/// What to look for.
struct LookFor {
  /// Object tags to report.
  std::vector<std::string> tags;
  /// Layer names whose active objects are panels.
  std::vector<std::string> panelLayers;
  /// Object names that are panels wherever they are.
  std::vector<std::string> panelNames;
  /// Read the label under each tagged object.
  bool labels = false;
};

/// What one look keeps for the next, so that a frame's look need not search the same objects again.
struct ScreenMemory {
  /// A tagged object's label component, found while the object had these counts of children and components.
  struct Label {
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::RichText> rich;
    int children = 0;
    std::size_t components = 0;
  };
  using Labels = std::unordered_map<const engine::GameObject*, Label>;
  /// The objects of the last look.
  Labels labels;
};

/// One look at the screen.
struct ScreenView {
  int width = 0;
  int height = 0;
  /// Unscaled seconds since the program started.
  double time = 0;
  std::vector<SeenObject> objects;
  std::vector<SeenObject> panels;
  /// Highest `order` first.
  std::vector<SeenControl> controls;

  /// The first object of that kind, or null.
  const SeenObject* First(const std::string& kind) const;
  /// Every object of that kind.
  std::vector<const SeenObject*> All(const std::string& kind) const;
  /// The topmost control whose lower-case label holds one of `words`, or null.
  const SeenControl* Control(const std::vector<std::string>& words) const;

  /// Looks at the current runtime's scenes; `memory` (optional) carries what a look found to the next.
  static ScreenView Look(const LookFor& what, ScreenMemory* memory = nullptr);
};

/// Lower-case copy of an ASCII text.
std::string Lower(std::string text);

}  // namespace autopilot
