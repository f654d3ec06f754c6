// Registered types with one field of every kind data files load, shared by the data tests.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/object/GameObject.h"
#include "engine/object/LayerMask.h"
#include "engine/reflect/WiredEvent.h"
#include "engine/testing/EngineTest.h"

namespace datatest {

enum class Mood { Calm = 0, Angry = 1, Sleepy = 5 };
enum class Flags { None = 0, A = 1, B = 2, C = 4 };

/// A plain record held by value.
struct Wave {
  int count = 0;
  float delay = 0;
  std::string enemy;
  bool loaded = false;
  void OnAfterLoad() { loaded = true; }
};

/// An abstract record: lists of it name each entry's type.
class Shape : public engine::Record {
 public:
  std::string label;
  bool loaded = false;
  virtual float Area() const = 0;
  void OnAfterLoad() { loaded = true; }
};
class Circle : public Shape {
 public:
  float radius = 1;
  float Area() const override { return 3.14159f * radius * radius; }
};
class Square : public Shape {
 public:
  float side = 1;
  float Area() const override { return side * side; }
};

/// A record that holds itself, to show how deep data may nest.
struct TreeNode {
  std::vector<TreeNode> children;
};

/// A data asset.
class Tuning : public engine::Asset {
 public:
  float gravity = 9.8f;
  std::vector<Wave> waves;
  std::vector<std::shared_ptr<Shape>> shapes;
  std::map<std::string, int> prices;
  engine::Ref<Tuning> next;
};

/// A component with every field kind, and hooks that leave a trace.
class Everything : public engine::Behaviour {
 public:
  bool flag = false;
  int count = 0;
  std::uint8_t small = 0;
  std::int64_t big = 0;
  float speed = 1;
  double precise = 0;
  std::string label = "default";
  Mood mood = Mood::Calm;
  Flags flags = Flags::None;
  engine::LayerMask mask;
  engine::Vector2 v2;
  engine::Vector3 v3;
  engine::Vector4 v4;
  engine::Quaternion rot = engine::Quaternion::identity();
  engine::Color tint = engine::Color::white();
  engine::Rect area;
  engine::AnimationCurvePtr curve;
  engine::GradientPtr gradient;
  engine::Ref<engine::GameObject> other;
  engine::Ref<engine::Transform> home;
  engine::Ref<Everything> peer;
  engine::Ref<engine::GameObject> prefab;
  engine::Ref<Tuning> tuning;
  std::vector<int> numbers;
  std::vector<std::string> names;
  std::vector<engine::Ref<engine::GameObject>> targets;
  std::map<std::string, float> weights;
  Wave wave;
  std::vector<Wave> waves;
  std::shared_ptr<Shape> shape;
  std::vector<std::shared_ptr<Shape>> shapes;
  engine::WiredEvent<> onClick;
  engine::WiredEvent<int> onScore;
  TreeNode tree;

  /// Defaults from the own object, before data values.
  void Reset() {
    home = transform();
    engine::testing::Trace(name() + ".Reset(" + label + ")");
  }
  void OnAfterLoad() { engine::testing::Trace(name() + ".AfterLoad(" + label + ")"); }
  void Awake() override { engine::testing::Trace(name() + ".Awake"); }
  void Ping() { engine::testing::Trace(name() + ".Ping"); }
  void Score(int points) { engine::testing::Trace(name() + ".Score(" + std::to_string(points) + ")"); }
  void Say(std::string text) { engine::testing::Trace(name() + ".Say(" + text + ")"); }
  void Boom() { throw std::runtime_error("boom"); }
};

/// A second component type, for references that must find a component of a given type.
class Marker : public engine::Behaviour {
 public:
  int id = 0;
};

/// A fixture with its own content folder: a project.json with the game's layers and tags,
/// files written by the test, and helpers to load scene text the way a build scene loads.
class DataTest : public engine::testing::EngineTest {
 protected:
  DataTest();
  /// Writes a file under the test's content folder (folders made as needed).
  void WriteContent(const std::string& relativePath, const std::string& text);
  /// Loads scene text as build scene 0 ("cases.json" in problem lines); objects wake after it.
  void LoadScene(const std::string& text);
  /// The test's content folder.
  std::filesystem::path content;
};

}  // namespace datatest

ENGINE_ENUM_NAME(datatest::Mood, "Mood")
ENGINE_ENUM_NAME(datatest::Flags, "Flags")
