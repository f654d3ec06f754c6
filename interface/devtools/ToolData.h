// Settings of development tools: gradient texture export, cubemap baking, animation clip
// stripping, level data file generation, the physics layer matrix, a snapping and spacing tool
// and a MIDI example that draws its notes as gizmos. The tools' main actions (reading MIDI,
// writing files, baking, applying the matrix) are tool work outside the running program.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/data/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector2Int.h"
#include "engine/object/Component.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Cubemap.h"
#include "engine/render/Texture.h"

/// Exporting a gradient as a texture.
class TextureExporterMono : public engine::Behaviour {
 public:
  engine::GradientPtr Gradient = engine::Gradient::Create();
  int Width = 512;
  int Height = 1;
  bool UseMip = false;
  engine::TextureWrapMode WrapMode = engine::TextureWrapMode::Clamp;
};

/// Baking a static cubemap from a position.
class BakeStaticCubemap : public engine::Behaviour {
 public:
  enum class AntialiasingType { None = 0, AA_2 = 1, AA_4 = 2, AA_8 = 3 };

  engine::Ref<engine::Transform> RenderPosition;
  engine::Ref<engine::Cubemap> Cubemap;
  int CubemapSize = 256;
  int CameraDepth = 24;
  engine::LayerMask CameraLayerMask = engine::LayerMask(-1);
  engine::Color CameraBackgroundColor = engine::Color::black();
  float CameraNearPlane = 0.1f;
  float CameraFarPlane = 2500;
  bool CameraUseOcclusion = true;
  bool CameraHDR = false;
  engine::FilterMode CubemapFilterMode = engine::FilterMode::Trilinear;
  AntialiasingType AntiAliasing = AntialiasingType::AA_4;
  bool CreateIndividualImages = false;
  bool ShouldRotateOriginal = true;
};

/// Stripping position, rotation or scale curves from an animation clip.
class PropertyRemoverFromAnimationClip : public engine::Behaviour {
 public:
  engine::Ref<engine::AnimationClip> AnimationToEdit;
  bool RemovePosition = false;
  bool RemoveRotation = false;
  bool RemoveScale = false;
};

/// A list of screen resolutions (width, height) for tools.
class ResolutionListDataSO : public engine::Asset {
 public:
  std::vector<engine::Vector2Int> ResolutionList;
};

/// Generating level data files from a level text.
class LevelDataParsingManager : public engine::Behaviour {
 public:
  std::string FileNameSuffix = "LevelData_";
  std::string PathRelativeToAssets = "Levels/Data";
  std::string LevelText;
  int TextLinesPerData = 4;
  std::string ClassName = "LevelDataFromTextBaseSOClassName";

  /// Tool work: nothing in the running program.
  void ParseCreateFiles() {}
  void ReparseAllLevelData() {}
};

/// The layer names and the 3D and 2D collision matrices of a project.
class PhysicsMatrixAndLayersDataSO : public engine::Asset {
 public:
  /// The engine's layer count.
  static constexpr int kLayerCount = 32;
  /// The first layer a project may name.
  static constexpr int kFirstUserLayer = 8;

  /// One pair of layers and whether they collide.
  class PhysicsMatrixData : public engine::Record {
   public:
    PhysicsMatrixData() = default;
    PhysicsMatrixData(int layer1, int layer2, bool isColliding)
        : Layer1(layer1), Layer2(layer2), IsColliding(isColliding) {}
    int Layer1 = 0;
    int Layer2 = 0;
    bool IsColliding = false;
  };

  std::vector<std::string> _layerNameList;
  std::vector<PhysicsMatrixData> _physics3DLayerCollisionMatrix;
  std::vector<PhysicsMatrixData> _physics2DLayerCollisionMatrix;

  /// Tool work: nothing in the running program.
  void Cache() {}
  void Apply() {}
};

/// Snaps the children of `Parent` to a grid or spreads them apart. A snap factor ≤ 0 leaves the
/// children as they are, with a warning.
class ChangeObjectSpacing : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> Parent;
  float SpacingFactor = 2.5f;
  float SnapPositionFactor = 0.1f;
  float SnapRotationFactor = 15;

  /// Each world coordinate of each child becomes the nearest multiple of `SnapPositionFactor`
  /// (halves to the even multiple).
  void ExecuteSnapPosition();
  /// The same on each child's Euler angles with `SnapRotationFactor`.
  void ExecuteSnapRotation();
  /// Each child moves to m + (position − m) × `SpacingFactor`, m the component-wise minimum.
  void ExecuteSpacing();

  /// `value` snapped to the nearest multiple of `factor` (halves to even); `factor` must be > 0.
  static float Snap(float value, float factor);
};

/// A MIDI file's notes, drawn in the editor as lines along time (x) and pitch (y).
class DryWetMidiExampleUsage : public engine::Behaviour {
 public:
  /// One note or rest.
  class NoteInfo : public engine::Record {
   public:
    /// Negative marks a rest.
    int NoteNumber = 0;
    std::int64_t Time = 0;
    std::int64_t Length = 0;
    /// Seconds.
    double TimeMetric = 0;
    double LengthMetric = 0;
  };

  std::string PathInAssets = "MidiReading/MidiFiles/bla.mid";
  std::int64_t DurationMidi = 0;
  double DurationMetric = 0;
  int NoteInfoListCount = 0;
  int NoteCount = 0;
  int RestCount = 0;
  std::vector<NoteInfo> NoteInfoList;
  bool GizmosDrawAlways = true;
  bool GizmosDraw = true;
  float GizmoDistancePerSecond = 10;
  float GizmoHeightPerNote = 1;
  engine::Color GizmoColorRest = engine::Color::red();
  engine::Color GizmoColorNote = engine::Color::green();
  float GizmoLengthScale = 1;
  float GizmoLengthOffset = 0;
  int GizmoMaxDrawIndex = std::numeric_limits<int>::max();

  /// Tool work: nothing in the running program.
  void ReadFileFromPath() {}

  void OnDrawGizmos() override;
  void OnDrawGizmosSelected() override;

 private:
  void DrawNotes() const;
};

ENGINE_ENUM_NAME(BakeStaticCubemap::AntialiasingType, "AntialiasingType")
