// Shared fixture of the painting tests: an 8 × 8 painter with a 2 × 2 brush, a recording paint
// shader, and helpers to read the target.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/tests/PhysicsTestKit.h"
#include "engine/render/ImagePrograms.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "levels/painting/UVPaintingController.h"

class PaintingTest : public engine::testing::PhysicsTest {
 protected:
  /// What each run of the recording program saw: its source, target size and the material's properties.
  struct Run {
    const engine::Texture* source;
    int width;
    int height;
    std::string properties;
  };
  std::vector<Run> runs;

  /// A paint material whose program records the run and copies its source.
  engine::Material* RecordingMaterial() {
    engine::Shader* s = engine::Shader::Register("Test/RecordPaint", [this](const engine::ImagePass& p) {
      runs.push_back(
          {p.material.GetTexture("_MainTex"), p.width, p.height, p.material.properties().Describe()});
      engine::ImagePrograms::CopyMainTexture(p);
    });
    return engine::Material::Create(s, "Record");
  }
  /// The engine's stamping program.
  static engine::Material* StampMaterial() {
    return engine::Material::Create(engine::Shader::Find(engine::BuiltinShaders::PaintStamp), "Stamp");
  }
  /// An opaque 2 × 2 brush.
  static engine::Texture2D* Brush() {
    engine::Texture2D* t =
        engine::Texture2D::Create(2, 2, engine::TextureFormat::RGBA32, false, true, "Brush");
    t->Fill(engine::Color::white());
    t->Apply();
    return t;
  }
  /// An 8 × 8 painter with a display material, not cleared at start.
  UVPaintingController* Painter(engine::Material* paint) {
    engine::GameObject* go = Make("Canvas");
    auto* p = go->AddComponent<UVPaintingController>();
    p->ResolutionX = p->ResolutionY = 8;
    p->BrushTexture = Brush();
    p->RTMaterial = paint;
    p->RTMeshMaterial = engine::Material::Create(nullptr, "Display");
    p->ClearOnStart = false;
    return p;
  }
  /// The target's texels as rows of '#' (painted: not white) and '.', top row first.
  static std::string Picture(const engine::Texture* t) {
    std::string out;
    for (int y = t->height() - 1; y >= 0; --y) {
      for (int x = 0; x < t->width(); ++x) {
        const engine::Color32 c = t->texels()[static_cast<std::size_t>(y * t->width() + x)];
        out += (c.r == 255 && c.g == 255 && c.b == 255) ? '.' : '#';
      }
      out += '\n';
    }
    return out;
  }
};
