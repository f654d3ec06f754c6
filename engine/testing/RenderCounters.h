// Test helpers for rendering: live counts of meshes, materials, textures and temporary
// render textures, and shaders whose image program records every run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderStats.h"

namespace engine::testing {

/// Live rendering objects of the current runtime.
struct RenderCounters {
  static int LiveMeshes() { return RenderStats::Current().meshes; }
  static int LiveMaterials() { return RenderStats::Current().materials; }
  /// Textures of every kind (2D and render textures).
  static int LiveTextures() { return RenderStats::Current().textures; }
  static int LiveRenderTextures() { return RenderStats::Current().renderTextures; }
  /// Temporaries handed out and not yet released.
  static int TemporaryInUse() { return RenderStats::Current().temporaryInUse; }
  /// Temporaries idle in the pool.
  static int TemporaryPooled() { return RenderStats::Current().temporaryPooled; }
  /// Render textures the pool had to create so far.
  static int TemporaryAllocations() { return RenderStats::Current().temporaryAllocations; }
};

/// One run of a recording shader's program.
struct ShaderCall {
  /// Frame count when it ran.
  int frame = 0;
  /// Pass asked for.
  int pass = 0;
  /// Target size.
  int width = 0;
  int height = 0;
  /// Name of the material.
  std::string material;
  /// The material's properties at that moment (`MaterialProperties::Describe`).
  std::string properties;
  /// The properties themselves.
  MaterialProperties values;
};

/// What a recording shader saw.
class ShaderRecording {
 public:
  std::vector<ShaderCall> calls;
  /// One line per call: "frame F pass P WxH material: properties".
  std::string Text() const;
  void Clear() { calls.clear(); }
};

/// Registers (or replaces) the shader `name` with a program that records each run and then copies "_MainTex"
/// into the target, so an image chain passes its picture on. The recording lives as long as the returned
/// pointer.
std::shared_ptr<ShaderRecording> RegisterRecordingShader(const std::string& name);

}  // namespace engine::testing
