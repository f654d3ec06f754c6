// The OpenGL renderer of the viewer.
//
// Sections: programs and targets · resources (meshes, textures uploaded when they change) ·
// cameras (lights, meshes, sprites, strips, particles) · image effects (GLSL twins, CPU read-back) ·
// interface canvases (images, raw images, texts, rich texts, shadows and outlines).
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTargets.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/GlFunctions.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UISystem.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Programs and targets

namespace {

// Draws each frame into an offscreen target: cameras in turn, each followed by its image effects,
// then the interface canvases on top. Meshes go through the lit program from cached GPU buffers,
// while sprites, strips, particles and interface quads are built on the CPU in a shared scratch
// list and sent through the flat program. GPU copies are keyed by instance ID, refreshed when a
// change counter differs and freed after a while unused. `Init` must succeed before any drawing,
// and the GL context must be current throughout. The finished frame is shown by `PresentTo` or
// read back by `ReadFrame`.
constexpr int kMaxLights = 4;

// Light is summed per vertex: the shapes are simple and a software rasteriser pays for every
// instruction of the fragment stage.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform vec4 uSt;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDir[4];
uniform vec3 uLightColor[4];
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = uMvp * vec4(aPosition, 1.0);
  vec3 n = normalize(mat3(uModel) * aNormal);
  vec3 light = uAmbient;
  for (int i = 0; i < uLightCount; ++i) light += max(dot(n, uLightDir[i]), 0.0) * uLightColor[i];
  vUv = aUv * uSt.xy + uSt.zw;
  vColor = vec4(aColor.rgb * light, aColor.a);
}
)";

// Texture, material colour and lit vertex colour are multiplied, so the white fallback texture and
// a white vertex colour have no effect on the result.
const char* kLitFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * uColor * vColor; }
)";

// Location 1 is left out because flat vertices carry no normal; locations 0, 2 and 3 must match
// the attributes that `Init` sets on `flatVao_`.
const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = uMvp * vec4(aPosition, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

const char* kFlatFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uAlphaTex;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTex, vUv);
  fragColor = uAlphaTex == 1 ? vec4(vColor.rgb, vColor.a * t.r) : t * vColor;
}
)";

// The GLSL twin of the CPU program "Hidden/PostProcessGrayscale": the same weights and blend.
const char* kGreyVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
out vec2 vUv;
void main() {
  vUv = aPosition * 0.5 + 0.5;
  gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

// Saturation 1 keeps the colour and 0 gives plain grey. Pure red has a grey of 0.299, so at 0.5 it
// becomes (0.6495, 0.1495, 0.1495). The clamp matters for saturations outside 0 to 1, which can
// push a channel out of range.
const char* kGreyFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform float uSaturation;
out vec4 fragColor;
void main() {
  vec4 c = texture(uTex, vUv);
  float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  fragColor = vec4(clamp(vec3(grey) + (c.rgb - vec3(grey)) * uSaturation, 0.0, 1.0), c.a);
}
)";

// What a program that does not compile is replaced by: everything it draws is magenta.
const char* kMagentaFragment = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// GL reads matrices column by column, so element (r, c) goes to index c * 4 + r; the x translation
// at (0, 3) lands at index 12. The GL_FALSE below tells GL not to transpose again.
void Upload(const Matrix4x4& m, int location) {
  float values[16];
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) values[c * 4 + r] = m(r, c);
  gl::UniformMatrix4fv(location, 1, GL_FALSE, values);
}

// The nine values must keep this order: position, texture coordinate, colour. `Init` describes the
// same layout with offsets of 0, 3 and 5 floats.
FlatVertex Vertex(Vector3 p, Vector2 uv, Color c) { return {p.x, p.y, p.z, uv.x, uv.y, c.r, c.g, c.b, c.a}; }

// Two triangles of a quad given counter-clockwise from its bottom left.
void Quad(std::vector<FlatVertex>& out, const FlatVertex& bl, const FlatVertex& tl, const FlatVertex& tr,
          const FlatVertex& br) {
  out.insert(out.end(), {bl, tl, tr, bl, tr, br});
}

}  // namespace

// A linked program with its uniform locations. `broken` means the intended shader failed; `id` may
// still be valid then, naming the magenta replacement.
struct GlRenderer::Program {
  unsigned id = 0;
  bool broken = false;
  std::unordered_map<std::string, int> locations;
  // Caches the answer for each name, including the -1 GL gives for a uniform the program does not
  // use. GL ignores writes to -1, so the drawing code can set the same uniforms on the magenta
  // replacement without testing.
  int At(const char* name) {
    auto it = locations.find(name);
    if (it != locations.end()) return it->second;
    return locations[name] = gl::GetUniformLocation(id, name);
  }
};

// An offscreen framebuffer with its colour texture. `fbo` 0 means that it has not been made yet,
// and `depth` stays 0 for a target without a depth buffer.
struct GlRenderer::Target {
  unsigned fbo = 0, colour = 0, depth = 0;
  int width = 0, height = 0;
};

// The version starts with all bits set so that it differs from a mesh's counter at the first use
// and forces an upload. `ranges` counts indices, not bytes.
struct GlRenderer::GpuMesh {
  unsigned vao = 0, vbo = 0, ibo = 0;
  std::uint64_t version = ~std::uint64_t(0);
  std::vector<std::pair<int, int>> ranges;  // first index and count per sub-mesh
  int lastUsed = 0;
};

// As with meshes, the all-ones counter marks a copy that has never been uploaded.
struct GlRenderer::GpuTexture {
  unsigned id = 0;
  std::uint64_t updates = ~std::uint64_t(0);
  int width = 0, height = 0;
  int lastUsed = 0;
};

GlRenderer::GlRenderer() = default;

// Needs the GL context to be current still. A null function pointer means that the GL functions
// were not loaded, so there is nothing to delete.
GlRenderer::~GlRenderer() {
  if (!gl::DeleteBuffers) return;
  for (auto& [id, m] : meshes_) {
    gl::DeleteBuffers(1, &m->vbo);
    gl::DeleteBuffers(1, &m->ibo);
    gl::DeleteVertexArrays(1, &m->vao);
  }
  for (auto& [id, t] : textures_) gl::DeleteTextures(1, &t->id);
  // The targets are null when `Init` did not get as far as making them.
  for (Target* t : {frame_.get(), effect_.get()}) {
    if (!t) continue;
    gl::DeleteFramebuffers(1, &t->fbo);
    gl::DeleteTextures(1, &t->colour);
    if (t->depth) gl::DeleteRenderbuffers(1, &t->depth);
  }
  for (Program* p : {lit_.get(), flat_.get(), grey_.get()})
    if (p && p->id) gl::DeleteProgram(p->id);
  gl::DeleteBuffers(1, &flatVbo_);
  gl::DeleteBuffers(1, &quadVbo_);
  gl::DeleteVertexArrays(1, &flatVao_);
  gl::DeleteVertexArrays(1, &quadVao_);
  gl::DeleteTextures(1, &white_);
  // Meshes made for skinned renderers belong to the runtime; when it is gone they went with it.
  if (Runtime::CurrentOrNull())
    for (auto& [id, mesh] : baked_)
      if (mesh) DestroyImmediate(mesh.get());
}

// Compiles both stages and links them, returning 0 after logging when any step fails. The fragment
// stage is not tried when the vertex stage failed, and whatever was made up to the failure is
// deleted.
unsigned GlRenderer::Compile(const char* name, const char* vertex, const char* fragment) {
  auto stage = [&](GLenum kind, const char* source) -> unsigned {
    unsigned s = gl::CreateShader(kind);
    gl::ShaderSource(s, 1, &source, nullptr);
    gl::CompileShader(s);
    int ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[2048] = {0};
      gl::GetShaderInfoLog(s, sizeof log - 1, nullptr, log);
      Log::Error(std::string("viewer: the shader '") + name + "' does not compile, it draws magenta: " + log);
      gl::DeleteShader(s);
      return 0;
    }
    return s;
  };
  unsigned vs = stage(GL_VERTEX_SHADER, vertex);
  unsigned fs = vs ? stage(GL_FRAGMENT_SHADER, fragment) : 0;
  if (!vs || !fs) {
    if (vs) gl::DeleteShader(vs);
    return 0;
  }
  unsigned p = gl::CreateProgram();
  gl::AttachShader(p, vs);
  gl::AttachShader(p, fs);
  gl::LinkProgram(p);
  // GL only marks attached shaders for deletion, so the program keeps working and they go away
  // with it.
  gl::DeleteShader(vs);
  gl::DeleteShader(fs);
  int ok = 0;
  gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    gl::GetProgramInfoLog(p, sizeof log - 1, nullptr, log);
    Log::Error(std::string("viewer: the shader '") + name + "' does not link, it draws magenta: " + log);
    gl::DeleteProgram(p);
    return 0;
  }
  return p;
}

// Builds the programs, the two vertex layouts and the white texture. It fails only if the lit or
// flat program has not even a magenta replacement; a broken grey program is tolerated because
// `GpuBlit` then leaves that effect to the CPU.
bool GlRenderer::Init() {
  auto build = [&](const char* name, const char* vs, const char* fs) {
    auto p = std::make_unique<Program>();
    p->id = Compile(name, vs, fs);
    if (!p->id) {
      p->broken = true;
      // The replacement keeps the original vertex stage, so shapes stay in place and only their
      // colour shows the failure. If it is the vertex stage that fails, this build fails too and
      // `id` stays 0.
      p->id = Compile("magenta", vs, kMagentaFragment);
    }
    return p;
  };
  lit_ = build("lit", kLitVertex, kLitFragment);
  flat_ = build("flat", kFlatVertex, kFlatFragment);
  grey_ = build("Hidden/PostProcessGrayscale", kGreyVertex, kGreyFragment);
  if (!lit_->id || !flat_->id) return false;

  gl::GenVertexArrays(1, &flatVao_);
  gl::GenBuffers(1, &flatVbo_);
  gl::BindVertexArray(flatVao_);
  // The attribute calls below record whichever buffer is bound now, so it must be bound before
  // them. `DrawFlat` later refills the same buffer and need not repeat the layout.
  gl::BindBuffer(GL_ARRAY_BUFFER, flatVbo_);
  const auto stride = static_cast<GLsizei>(sizeof(FlatVertex));
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  gl::EnableVertexAttribArray(3);
  gl::VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));

  // Two triangles covering clip space from -1 to 1; the grey vertex shader turns these corners
  // into texture coordinates 0 to 1.
  const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  gl::GenVertexArrays(1, &quadVao_);
  gl::GenBuffers(1, &quadVbo_);
  gl::BindVertexArray(quadVao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  gl::BufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), reinterpret_cast<void*>(0));
  gl::BindVertexArray(0);

  const std::uint8_t white[4] = {255, 255, 255, 255};
  gl::GenTextures(1, &white_);
  gl::BindTexture(GL_TEXTURE_2D, white_);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // GL's default minifying filter expects mipmaps. Without this setting a texture with a single
  // level counts as incomplete and does not sample as white.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  frame_ = std::make_unique<Target>();
  effect_ = std::make_unique<Target>();
  return true;
}

// Makes the GL objects once and gives them new storage when the size changes. Pass the same
// `depth` for a given target each time, since its renderbuffer is generated only together with the
// framebuffer. Callers bind the framebuffer themselves, because the early return binds nothing.
void GlRenderer::EnsureTarget(Target& t, int width, int height, bool depth) {
  if (t.fbo && t.width == width && t.height == height) return;
  if (!t.fbo) {
    gl::GenFramebuffers(1, &t.fbo);
    gl::GenTextures(1, &t.colour);
    if (depth) gl::GenRenderbuffers(1, &t.depth);
  }
  t.width = width;
  t.height = height;
  gl::BindTexture(GL_TEXTURE_2D, t.colour);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl::BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.colour, 0);
  if (depth) {
    gl::BindRenderbuffer(GL_RENDERBUFFER, t.depth);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
  if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("viewer: the offscreen frame of " + std::to_string(width) + " x " + std::to_string(height) +
               " is incomplete");
}

void GlRenderer::ClearFrame(int width, int height, Color colour) {
  EnsureTarget(*frame_, width, height, true);
  gl::BindFramebuffer(GL_FRAMEBUFFER, frame_->fbo);
  gl::Viewport(0, 0, width, height);
  gl::ClearColor(colour.r, colour.g, colour.b, colour.a);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  width_ = width;
  height_ = height;
}

// Copies the offscreen frame to framebuffer 0, the window, stretching it when the sizes differ;
// linear filtering smooths that stretch.
void GlRenderer::PresentTo(int windowWidth, int windowHeight) {
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, frame_->fbo);
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl::Viewport(0, 0, windowWidth, windowHeight);
  gl::BlitFramebuffer(0, 0, frame_->width, frame_->height, 0, 0, windowWidth, windowHeight,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::Finish() { gl::Finish(); }

// Returns tightly packed RGBA with the bottom row first, the order in which GL reads; a caller
// writing an image file has to flip the rows.
void GlRenderer::ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  width = frame_->width;
  height = frame_->height;
  rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
  gl::BindFramebuffer(GL_FRAMEBUFFER, frame_->fbo);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

// ---------------------------------------------------------------------------------------------
// Resources

unsigned GlRenderer::TextureOf(Texture* texture) {
  // Draws without a usable texture get the white one, which leaves their colours unchanged and
  // spares callers a separate path.
  if (!texture || texture->width() <= 0 || texture->height() <= 0 || texture->texels().empty()) return white_;
  auto& slot = textures_[texture->GetInstanceID()];
  if (!slot) {
    slot = std::make_unique<GpuTexture>();
    gl::GenTextures(1, &slot->id);
  }
  slot->lastUsed = frame_number_;
  // Uploads on the first use, after `MarkChanged` or after a change of size. Texels written
  // without `MarkChanged` do not reach the GPU while the size stays the same.
  if (slot->updates != texture->updateCount() || slot->width != texture->width() ||
      slot->height != texture->height()) {
    gl::BindTexture(GL_TEXTURE_2D, slot->id);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Texels run from the bottom row, as GL's first row is.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, texture->texels().data());
    // Trilinear is treated as linear because only level 0 is uploaded; a mipmap filter would make
    // the texture incomplete.
    const bool point = texture->filterMode() == FilterMode::Point;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    auto wrap = [](TextureWrapMode m) {
      return m == TextureWrapMode::Clamp    ? GL_CLAMP_TO_EDGE
             : m == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT
                                            : GL_REPEAT;
    };
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap(texture->wrapModeU()));
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap(texture->wrapModeV()));
    slot->updates = texture->updateCount();
    slot->width = texture->width();
    slot->height = texture->height();
  }
  return slot->id;
}

// Returns the mesh's GPU copy, rebuilt when its version has changed, or null for a mesh without
// vertices. The map owns the copy, so the pointer is good until `Sweep` removes the entry.
GlRenderer::GpuMesh* GlRenderer::MeshOf(const Mesh& mesh) {
  if (mesh.vertexCount() == 0) return nullptr;
  auto& slot = meshes_[mesh.GetInstanceID()];
  if (!slot) {
    slot = std::make_unique<GpuMesh>();
    gl::GenVertexArrays(1, &slot->vao);
    gl::GenBuffers(1, &slot->vbo);
    gl::GenBuffers(1, &slot->ibo);
  }
  slot->lastUsed = frame_number_;
  if (slot->version == mesh.version()) return slot.get();
  const auto& vs = mesh.vertices();
  const std::size_t n = vs.size();
  std::vector<Vector3> normals = mesh.normals();
  std::vector<int> all;
  slot->ranges.clear();
  // All sub-meshes share one index buffer. Two sub-meshes of 6 and 3 indices give the ranges (0,
  // 6) and (6, 3), from which `DrawMesh` picks its part.
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    std::vector<int> tris = mesh.GetTriangles(s);
    slot->ranges.emplace_back(static_cast<int>(all.size()), static_cast<int>(tris.size()));
    all.insert(all.end(), tris.begin(), tris.end());
  }
  if (normals.size() != n) {
    // Shading needs normals: the face normals summed per vertex, as RecalculateNormals would.
    normals.assign(n, Vector3());
    for (std::size_t i = 0; i + 2 < all.size(); i += 3) {
      const auto a = static_cast<std::size_t>(all[i]), b = static_cast<std::size_t>(all[i + 1]),
                 c = static_cast<std::size_t>(all[i + 2]);
      // A triangle naming a vertex that does not exist is left out of the sum, since it would read
      // past the arrays.
      if (a >= n || b >= n || c >= n) continue;
      // The cross product is not normalised here, so its length grows with the triangle's area and
      // larger faces weigh more in the vertex normal.
      const Vector3 f = Vector3::Cross(vs[b] - vs[a], vs[c] - vs[a]);
      normals[a] += f;
      normals[b] += f;
      normals[c] += f;
    }
    for (auto& v : normals) v = v.normalized();
  }
  const auto& uv = mesh.uv();
  const auto& colours = mesh.colors();
  std::vector<float> data;
  data.reserve(n * 12);
  for (std::size_t i = 0; i < n; ++i) {
    // Missing texture coordinates become zero and missing colours white, so each vertex has the
    // full 12 floats.
    const Vector2 t = i < uv.size() ? uv[i] : Vector2();
    const Color c = i < colours.size() ? colours[i] : Color::white();
    data.insert(data.end(), {vs[i].x, vs[i].y, vs[i].z, normals[i].x, normals[i].y, normals[i].z, t.x, t.y,
                             c.r, c.g, c.b, c.a});
  }
  gl::BindVertexArray(slot->vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, slot->vbo);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
  // The index buffer binding is stored in the vertex array, so it has to be bound while that array
  // is. `DrawMesh` then needs to bind only the array.
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(int)), all.data(),
                 GL_STATIC_DRAW);
  // Position 3, normal 3, texture coordinate 2 and colour 4 make 12 floats, starting at floats 0,
  // 3, 6 and 8.
  const GLsizei stride = 12 * sizeof(float);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  gl::EnableVertexAttribArray(3);
  gl::VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
  gl::BindVertexArray(0);
  slot->version = mesh.version();
  return slot.get();
}

// Runs every 60th frame, so a copy goes 121 to 180 frames after its last use: one last drawn in
// frame 70 is still kept at 180 (110 idle frames) and freed at 240 (170). If the object is drawn
// again later, it gets a new entry and a new upload.
void GlRenderer::Sweep() {
  // Meshes and textures not drawn for a while (destroyed, or out of sight) give their GPU copy back.
  constexpr int kIdleFrames = 120;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame_number_ - it->second->lastUsed > kIdleFrames) {
      gl::DeleteBuffers(1, &it->second->vbo);
      gl::DeleteBuffers(1, &it->second->ibo);
      gl::DeleteVertexArrays(1, &it->second->vao);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_number_ - it->second->lastUsed > kIdleFrames) {
      gl::DeleteTextures(1, &it->second->id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = baked_.begin(); it != baked_.end();) {
    // The reference turns empty once the runtime has destroyed the mesh, and then only the map
    // entry remains to be removed.
    if (!it->second) {
      it = baked_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Cameras

void GlRenderer::RenderFrame(int width, int height) {
  // Advanced before anything is drawn, so resources used in this frame are stamped with the new
  // number that `Sweep` compares.
  ++frame_number_;
  drawCalls_ = 0;
  width_ = width;
  height_ = height;
  EnsureTarget(*frame_, width, height, true);
  gl::BindFramebuffer(GL_FRAMEBUFFER, frame_->fbo);
  gl::Viewport(0, 0, width, height);
  // A scissor left on would restrict the clear below to an old rectangle.
  gl::Disable(GL_SCISSOR_TEST);
  gl::Disable(GL_CULL_FACE);
  const std::vector<Camera*> cameras = Camera::allCameras();
  // A first camera that clears the whole frame makes a clear of its own redundant (a full-screen pass
  // a software rasteriser pays for).
  const bool clearedByCamera = !cameras.empty() && cameras.front()->isActiveAndEnabled() &&
                               (cameras.front()->clearFlags() == CameraClearFlags::SolidColor ||
                                cameras.front()->clearFlags() == CameraClearFlags::Skybox) &&
                               cameras.front()->rect().x <= 0.0f && cameras.front()->rect().y <= 0.0f &&
                               cameras.front()->rect().xMax() >= 1.0f &&
                               cameras.front()->rect().yMax() >= 1.0f;
  if (!clearedByCamera) {
    gl::ClearColor(0, 0, 0, 1);
    // GL clears depth only while depth writes are on, and transparent draws turn them off.
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  for (Camera* camera : cameras) {
    if (!camera || !camera->isActiveAndEnabled()) continue;
    DrawCamera(*camera, width, height);
    // Effects run straight after their camera, so they see what this and earlier cameras have
    // drawn, but not the later ones.
    RunImageEffects(*camera, width, height);
  }
  // Canvases come after all the effects and are therefore not altered by them.
  DrawCanvases(width, height);
  gl::Disable(GL_SCISSOR_TEST);
  gl::Viewport(0, 0, width, height);
  if (frame_number_ % 60 == 0) Sweep();
}

// Gathers the directions and colours that `DrawMesh` hands to the lit program, once per camera.
void GlRenderer::CollectLights(Camera& camera) {
  lightDirections_.clear();
  lightColours_.clear();
  for (Light* light : FindObjectsOfType<Light>()) {
    // The limit must equal the array size of 4 in the lit vertex shader. Lights beyond the first
    // four active ones are ignored, in the order the search returns them.
    if (!light->isActiveAndEnabled() || static_cast<int>(lightDirections_.size()) >= kMaxLights) continue;
    // The shader wants the direction towards the light. Other kinds of light are reduced to the
    // direction from the camera to them, so the whole view is lit from one direction without
    // falloff over distance.
    Vector3 towards = light->type() == LightType::Directional
                          ? -light->transform()->forward()
                          : (light->transform()->position() - camera.transform()->position()).normalized();
    lightDirections_.push_back(towards);
    lightColours_.push_back(light->color() * light->intensity());
  }
  ambient_ = RenderSettings::ambientSkyColor();
  if (lightDirections_.empty()) {
    // A scene without lights still shows its shapes: a key light from above and behind the camera.
    lightDirections_.push_back(
        (Vector3(0.0f, 1.0f, 0.0f) - camera.transform()->forward() * 0.6f).normalized());
    lightColours_.push_back(Color(0.75f, 0.75f, 0.75f, 1.0f));
    // Lifts an almost black ambient only: (0.01, 0.01, 0.01) sums to 0.03 and becomes 0.4 grey,
    // while a sum of 0.05 or more is kept.
    if (ambient_.r + ambient_.g + ambient_.b < 0.05f) ambient_ = Color(0.4f, 0.4f, 0.4f, 1.0f);
  }
}

// One visible renderer waiting to be drawn. `distance` is the squared distance to the camera,
// which sorts the same way and saves a square root.
struct GlRenderer::DrawItem {
  Renderer* renderer;
  float distance;
  bool transparent;
  int order;
};

namespace {

// The first of three known colour properties that the material has wins. Without a material or
// such a property the result is white, which changes nothing when multiplied.
Color MaterialColour(const Material* m) {
  if (!m) return Color::white();
  static const int colour = Shader::PropertyToID("_Color"), diffuse = Shader::PropertyToID("_DiffuseColor"),
                   tint = Shader::PropertyToID("_TintColor");
  if (m->HasProperty(colour)) return m->GetColor(colour);
  if (m->HasProperty(diffuse)) return m->GetColor(diffuse);
  if (m->HasProperty(tint)) return m->GetColor(tint);
  return Color::white();
}

// Counts as transparent from render queue 2500 up, or when the colour's alpha is below 0.999; no
// material means opaque.
bool IsTransparent(const Material* m) {
  return m && (m->renderQueue() >= 2500 || MaterialColour(m).a < 0.999f);
}

}  // namespace

// Clears the camera's part of the frame, collects the renderers it can see, sorts them and draws
// each by its kind. At the end it puts the depth and blend state back for whatever is drawn next.
void GlRenderer::DrawCamera(Camera& camera, int width, int height) {
  const Rect px = camera.pixelRect();
  // The camera's rectangle is in screen units, while the frame may have another size. With a
  // screen 1920 wide and a frame 960 wide the factor is 0.5, so a camera starting at 480 starts at
  // 240 in the frame.
  const float sx = static_cast<float>(width) / std::max(1.0f, static_cast<float>(Screen::width()));
  const float sy = static_cast<float>(height) / std::max(1.0f, static_cast<float>(Screen::height()));
  const int vx = static_cast<int>(px.x * sx), vy = static_cast<int>(px.y * sy);
  const int vw = std::max(1, static_cast<int>(px.width * sx)),
            vh = std::max(1, static_cast<int>(px.height * sy));
  gl::Viewport(vx, vy, vw, vh);
  // Clearing ignores the viewport but obeys the scissor, so this keeps the camera from wiping the
  // areas of others.
  gl::Enable(GL_SCISSOR_TEST);
  gl::Scissor(vx, vy, vw, vh);
  const Color bg = camera.backgroundColor();
  switch (camera.clearFlags()) {
    // A skybox is cleared like a solid colour, using the background colour.
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
      gl::ClearColor(bg.r, bg.g, bg.b, 1.0f);
      gl::DepthMask(GL_TRUE);
      gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    // Keeps the colours already in the frame and resets depth alone, so this camera's objects
    // appear over those of earlier cameras.
    case CameraClearFlags::Depth:
      gl::DepthMask(GL_TRUE);
      gl::Clear(GL_DEPTH_BUFFER_BIT);
      break;
    default:
      break;
  }

  CollectLights(camera);
  const Matrix4x4 vp = camera.projectionMatrix() * camera.worldToCameraMatrix();
  const Vector3 eye = camera.transform()->position();
  std::vector<DrawItem> items;
  for (Renderer* r : RenderSystem::Get().renderers()) {
    if (!r || !r->isActiveAndEnabled()) continue;
    // Each layer is one bit of the mask: a renderer on layer 3 is drawn when bit 8 is set.
    if (!(camera.cullingMask() & (1 << r->gameObject()->layer()))) continue;
    Bounds b;
    // A renderer that cannot give its bounds is never culled, and its own position then serves for
    // sorting.
    if (r->TryGetWorldBounds(b) && !RenderSystem::BoundsInView(camera, b)) continue;
    const Vector3 centre = r->TryGetWorldBounds(b) ? b.center : r->transform()->position();
    // These kinds have soft or see-through edges in their textures, so they are blended whatever
    // their material says.
    const bool strip = dynamic_cast<StrokeRenderer*>(r) || dynamic_cast<ParticleSystemRenderer*>(r) ||
                       dynamic_cast<SpriteRenderer*>(r);
    items.push_back(
        {r, (centre - eye).sqrMagnitude(), strip || IsTransparent(r->sharedMaterial()), r->sortingOrder()});
  }
  // Opaque first in any order, then transparent ones back to front (sorting order first).
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.transparent != b.transparent) return !a.transparent;
    // Two opaque items count as equal, so the stable sort keeps them in the renderer list's order.
    if (!a.transparent) return false;
    if (a.order != b.order) return a.order < b.order;
    // Farther items come first so that nearer ones blend over them, but the sorting order decides
    // before distance does: order 0 close by is drawn before order 1 far away.
    return a.distance > b.distance;
  });

  for (const DrawItem& item : items) {
    Renderer* r = item.renderer;
    if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(r)) {
      auto& baked = baked_[r->GetInstanceID()];
      // One baked mesh is kept per skinned renderer and overwritten each frame, so its GPU buffers
      // are reused as well.
      if (!baked) baked = Mesh::Create("viewer baked mesh");
      skinned->BakeMesh(baked.get());
      const auto materials = r->sharedMaterials();
      // Sub-meshes beyond the material list use the last material: three sub-meshes with two
      // materials take 0, 1 and 1.
      for (int s = 0; s < baked->subMeshCount(); ++s)
        DrawMesh(*baked, s, r->transform()->localToWorldMatrix(),
                 materials.empty() ? nullptr : materials[std::min<std::size_t>(s, materials.size() - 1)], vp,
                 item.transparent);
    } else if (dynamic_cast<MeshRenderer*>(r)) {
      auto* filter = r->gameObject()->GetComponent<MeshFilter>();
      Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
      if (!mesh) continue;
      const auto materials = r->sharedMaterials();
      for (int s = 0; s < mesh->subMeshCount(); ++s)
        DrawMesh(*mesh, s, r->transform()->localToWorldMatrix(),
                 materials.empty() ? nullptr : materials[std::min<std::size_t>(s, materials.size() - 1)], vp,
                 item.transparent);
    } else if (dynamic_cast<SpriteRenderer*>(r)) {
      DrawSprite(*r, vp);
    } else if (dynamic_cast<StrokeRenderer*>(r)) {
      DrawLines(*r, vp, eye);
    } else if (dynamic_cast<ParticleSystemRenderer*>(r)) {
      DrawParticles(*r, vp, camera);
    }
  }
  // Depth writes must be on again, or the next depth clear would have no effect.
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
  gl::Disable(GL_DEPTH_TEST);
}

// Draws one sub-mesh with the lit program. A mesh without vertices, a sub-mesh index out of range
// and an empty sub-mesh draw nothing.
void GlRenderer::DrawMesh(const Mesh& mesh, int subMesh, const Matrix4x4& model, Material* material,
                          const Matrix4x4& vp, bool transparent) {
  GpuMesh* gpu = MeshOf(mesh);
  if (!gpu || subMesh >= static_cast<int>(gpu->ranges.size()) || gpu->ranges[subMesh].second == 0) return;
  Program& p = *lit_;
  gl::UseProgram(p.id);
  Upload(vp * model, p.At("uMvp"));
  Upload(model, p.At("uModel"));
  static const int mainTex = Shader::PropertyToID("_MainTex");
  Texture* tex = material ? material->GetTexture(mainTex) : nullptr;
  Vector2 scale(1, 1), offset;
  // Tiling and offset are read only when there is a texture; otherwise scale 1 and offset 0 leave
  // the coordinates as they are.
  if (material && tex) {
    scale = material->GetTextureScale(mainTex);
    offset = material->GetTextureOffset(mainTex);
  }
  gl::Uniform4f(p.At("uSt"), scale.x, scale.y, offset.x, offset.y);
  const Color c = MaterialColour(material);
  gl::Uniform4f(p.At("uColor"), c.r, c.g, c.b, c.a);
  gl::Uniform3f(p.At("uAmbient"), ambient_.r, ambient_.g, ambient_.b);
  const int count = static_cast<int>(lightDirections_.size());
  gl::Uniform1i(p.At("uLightCount"), count);
  for (int i = 0; i < count; ++i) {
    // GL addresses array elements by name, as in "uLightDir[2]"; the program's cache saves asking
    // for the location again.
    const std::string dir = "uLightDir[" + std::to_string(i) + "]";
    const std::string col = "uLightColor[" + std::to_string(i) + "]";
    gl::Uniform3f(p.At(dir.c_str()), lightDirections_[i].x, lightDirections_[i].y, lightDirections_[i].z);
    gl::Uniform3f(p.At(col.c_str()), lightColours_[i].r, lightColours_[i].g, lightColours_[i].b);
  }
  // The unit is chosen first because `TextureOf` may bind a texture itself while uploading, and
  // both binds should go to unit 0.
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, TextureOf(tex));
  gl::Uniform1i(p.At("uTex"), 0);
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  if (transparent) {
    gl::Enable(GL_BLEND);
    // Alpha has its own source factor of 1, so drawing over an opaque frame keeps it opaque: 0.5 +
    // 1 * (1 - 0.5) = 1. With the colour factors it would fall to 0.75.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are tested against depth but do not write it, so they cannot hide
    // others drawn after them.
    gl::DepthMask(GL_FALSE);
  } else {
    gl::Disable(GL_BLEND);
    gl::DepthMask(GL_TRUE);
  }
  gl::BindVertexArray(gpu->vao);
  // GL takes a byte offset into the index buffer, so a range starting at index 6 begins at byte 24
  // with 4-byte indices.
  gl::DrawElements(
      GL_TRIANGLES, gpu->ranges[subMesh].second, GL_UNSIGNED_INT,
      reinterpret_cast<void*>(static_cast<std::size_t>(gpu->ranges[subMesh].first) * sizeof(int)));
  gl::BindVertexArray(0);
  ++drawCalls_;
}

// Sends a list of triangles through the flat program in one draw call. Texture 0 means white, and
// `alphaTexture` makes the red channel act as coverage. With `depthTest` off, depth is not written
// either, since GL skips both together.
void GlRenderer::DrawFlat(const std::vector<FlatVertex>& vertices, unsigned texture, bool alphaTexture,
                          const Matrix4x4& mvp, bool blend, bool depthTest) {
  if (vertices.empty()) return;
  Program& p = *flat_;
  gl::UseProgram(p.id);
  Upload(mvp, p.At("uMvp"));
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, texture ? texture : white_);
  gl::Uniform1i(p.At("uTex"), 0);
  gl::Uniform1i(p.At("uAlphaTex"), alphaTexture ? 1 : 0);
  if (blend) {
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    gl::Disable(GL_BLEND);
  }
  if (depthTest) {
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthMask(GL_FALSE);
  } else {
    gl::Disable(GL_DEPTH_TEST);
  }
  gl::BindVertexArray(flatVao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, flatVbo_);
  // The whole buffer is replaced at each call, so the driver can hand out new storage instead of
  // waiting for an earlier draw that still reads the old one.
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(FlatVertex)),
                 vertices.data(), GL_STREAM_DRAW);
  gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  gl::BindVertexArray(0);
  ++drawCalls_;
}

// Unrolls the sprite's indexed triangles into plain vertices in its local space; the object's
// matrix moves them into the world in the shader.
void GlRenderer::DrawSprite(Renderer& renderer, const Matrix4x4& vp) {
  auto& sr = static_cast<SpriteRenderer&>(renderer);
  Sprite* sprite = sr.sprite();
  if (!sprite) return;
  const auto& verts = sprite->vertices();
  const auto& uvs = sprite->uv();
  const auto& tris = sprite->triangles();
  const Color c = sr.color() * MaterialColour(sr.sharedMaterial());
  scratch_.clear();
  for (int index : tris) {
    if (index < 0 || static_cast<std::size_t>(index) >= verts.size()) continue;
    Vector2 v = verts[index];
    // Flipping mirrors the vertices about the sprite's own origin. It also reverses the winding,
    // which does no harm because `RenderFrame` turns face culling off.
    if (sr.flipX()) v.x = -v.x;
    if (sr.flipY()) v.y = -v.y;
    const Vector2 uv = static_cast<std::size_t>(index) < uvs.size() ? uvs[index] : Vector2();
    scratch_.push_back(Vertex(Vector3(v.x, v.y, 0.0f), uv, c));
  }
  DrawFlat(scratch_, TextureOf(sprite->texture()), false, vp * sr.transform()->localToWorldMatrix(), true,
           true);
}

// Turns a line of points into a ribbon facing the eye, appending two triangles per segment.
// `widths` and `colours` need an entry for each point.
void GlRenderer::AddStrip(const std::vector<Vector3>& points, const std::vector<float>& widths,
                          const std::vector<Color>& colours, Vector3 eye, std::vector<FlatVertex>& out) {
  const std::size_t n = points.size();
  if (n < 2) return;
  std::vector<Vector3> left(n), right(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Inner points take the direction between their two neighbours, which smooths the corners; the
    // first and last points have one neighbour and use that single segment.
    const Vector3 along = (points[std::min(i + 1, n - 1)] - points[i == 0 ? 0 : i - 1]).normalized();
    // Perpendicular to both the line and the view direction, so the ribbon shows its full width to
    // the eye.
    Vector3 side = Vector3::Cross(along, (eye - points[i]).normalized()).normalized();
    const float half = widths[i] * 0.5f;
    left[i] = points[i] - side * half;
    right[i] = points[i] + side * half;
  }
  for (std::size_t i = 0; i + 1 < n; ++i) {
    // Runs from 0 to 1 by point index rather than by length: five points give 0, 0.25, 0.5, 0.75
    // and 1 however they are spaced.
    const float u0 = static_cast<float>(i) / static_cast<float>(n - 1);
    const float u1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
    Quad(out, Vertex(left[i], Vector2(u0, 0), colours[i]), Vertex(right[i], Vector2(u0, 1), colours[i]),
         Vertex(right[i + 1], Vector2(u1, 1), colours[i + 1]),
         Vertex(left[i + 1], Vector2(u1, 0), colours[i + 1]));
  }
}

// Takes the points from a trail or a line, works out a width and a colour for each, and leaves the
// geometry to `AddStrip`. The points are in world space by then, so the view-projection matrix is
// used alone.
void GlRenderer::DrawLines(Renderer& renderer, const Matrix4x4& vp, Vector3 eye) {
  auto& stroke = static_cast<StrokeRenderer&>(renderer);
  std::vector<Vector3> points;
  if (auto* trail = dynamic_cast<TrailRenderer*>(&renderer)) {
    trail->GetPositions(points);
  } else if (auto* line = dynamic_cast<LineRenderer*>(&renderer)) {
    points = line->positions();
    if (!line->useWorldSpace())
      for (auto& p : points) p = line->transform()->TransformPoint(p);
    // Repeating the first point closes the loop; with only two points this would just draw the
    // same segment back again.
    if (line->loop() && points.size() > 2) points.push_back(points.front());
  }
  // A single point has no direction, and the division by size - 1 below needs at least two.
  if (points.size() < 2) return;
  const GradientPtr gradient = stroke.colorGradient();
  const AnimationCurvePtr curve = stroke.widthCurve();
  const Color tint = MaterialColour(stroke.sharedMaterial());
  std::vector<float> widths(points.size());
  std::vector<Color> colours(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(points.size() - 1);
    widths[i] = (curve ? curve->Evaluate(t) : 1.0f) * stroke.widthMultiplier();
    colours[i] = (gradient ? gradient->Evaluate(t) : Color::white()) * tint;
  }
  scratch_.clear();
  AddStrip(points, widths, colours, eye, scratch_);
  static const int mainTex = Shader::PropertyToID("_MainTex");
  Texture* tex = stroke.sharedMaterial() ? stroke.sharedMaterial()->GetTexture(mainTex) : nullptr;
  DrawFlat(scratch_, TextureOf(tex), false, vp, true, true);
}

// Draws each particle as a square spanned by the camera's right and up axes, so it lies parallel
// to the view, and sends the whole system in one draw call.
void GlRenderer::DrawParticles(Renderer& renderer, const Matrix4x4& vp, Camera& camera) {
  auto* system = renderer.gameObject()->GetComponent<ParticleSystem>();
  if (!system || system->particles().empty()) return;
  const bool local = system->main().simulationSpace == ParticleSystemSimulationSpace::Local;
  const Matrix4x4& toWorld = system->transform()->localToWorldMatrix();
  const Vector3 right = camera.transform()->right(), up = camera.transform()->up();
  const Color tint = MaterialColour(renderer.sharedMaterial());
  scratch_.clear();
  for (const Particle& p : system->particles()) {
    // Particles simulated in local space are moved by the system's matrix; the others already hold
    // world positions.
    const Vector3 at = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
    const float half = p.GetCurrentSize(*system) * 0.5f;
    const Color c = p.GetCurrentColor(*system) * tint;
    const Vector3 r = right * half, u = up * half;
    Quad(scratch_, Vertex(at - r - u, Vector2(0, 0), c), Vertex(at - r + u, Vector2(0, 1), c),
         Vertex(at + r + u, Vector2(1, 1), c), Vertex(at + r - u, Vector2(1, 0), c));
  }
  static const int mainTex = Shader::PropertyToID("_MainTex");
  Texture* tex = renderer.sharedMaterial() ? renderer.sharedMaterial()->GetTexture(mainTex) : nullptr;
  DrawFlat(scratch_, TextureOf(tex), false, vp, true, true);
}

// ---------------------------------------------------------------------------------------------
// Image effects

void GlRenderer::CopyTexture(unsigned from, unsigned to, int width, int height) {
  (void)to;
  // Brings the effect's output back into the frame. The shader cannot read and write the same
  // texture at once, which is why it draws into a second target first. Both have the same size, so
  // nearest filtering copies texel for texel.
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, effect_->fbo);
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_->fbo);
  gl::BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl::BindFramebuffer(GL_FRAMEBUFFER, frame_->fbo);
  (void)from;
}

// Called through the blit hook while an image effect runs. True means that the blit is done; false
// leaves it to the CPU program. Only blits reading the camera image are taken, since that is the
// one source whose current content is on the GPU.
bool GlRenderer::GpuBlit(Texture* source, RenderTexture* dest, Material* material) {
  if (!source || source != effectSource_.get()) return false;
  if (!material) {
    // A plain copy of the camera image leaves the GPU's image as it is.
    gpuResult_ = dest;
    return true;
  }
  Shader* shader = material->shader();
  const std::string name = shader ? shader->name() : "";
  if (name == BuiltinShaders::Grayscale && !grey_->broken) {
    EnsureTarget(*effect_, width_, height_, false);
    gl::BindFramebuffer(GL_FRAMEBUFFER, effect_->fbo);
    gl::Viewport(0, 0, width_, height_);
    gl::Disable(GL_SCISSOR_TEST);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_DEPTH_TEST);
    gl::UseProgram(grey_->id);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, frame_->colour);
    gl::Uniform1i(grey_->At("uTex"), 0);
    gl::Uniform1f(grey_->At("uSaturation"), material->GetFloat("_Saturation"));
    gl::BindVertexArray(quadVao_);
    gl::DrawArrays(GL_TRIANGLES, 0, 6);
    gl::BindVertexArray(0);
    ++drawCalls_;
    CopyTexture(effect_->colour, frame_->colour, width_, height_);
    // Records which texture the result stands for, so `RunImageEffects` knows that the frame
    // already holds it and skips the upload.
    gpuResult_ = dest;
    return true;
  }
  // One read-back per effect is enough; further blits by the same effect find the texels already
  // there.
  if (!sourceOnCpu_) {
    // No GLSL twin: the CPU program runs on a read-back of the camera image.
    if (warnedCpuEffects_.insert(name).second)
      Log::Warning("viewer: the image effect '" + name + "' has no GPU program; it runs on the CPU");
    source->mutableTexels().resize(static_cast<std::size_t>(width_) * height_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, frame_->fbo);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, source->mutableTexels().data());
    source->MarkChanged();
    sourceOnCpu_ = true;
  }
  return false;
}

// Runs the camera's effects in order, each taking the frame as input and leaving its result there
// for the next. While they run, `GpuBlit` is installed as the blit hook, and the previous hook is
// put back afterwards.
void GlRenderer::RunImageEffects(Camera& camera, int width, int height) {
  RenderSystem& system = RenderSystem::Get();
  std::vector<Component*> found = system.ImageEffectsOf(&camera);
  if (found.empty()) return;
  // An effect may destroy components while it runs, so references are held instead of plain
  // pointers and tested again before each use.
  std::vector<Ref<Component>> effects(found.begin(), found.end());
  if (!effectSource_ || effectSource_->width() != width || effectSource_->height() != height) {
    if (effectSource_) DestroyImmediate(effectSource_.get());
    effectSource_ = RenderTexture::New(width, height, 0);
    effectSource_->Create();
  }
  RenderTargets& targets = RenderTargets::Get();
  auto previousHook = targets.blitHook;
  targets.blitHook = [this](Texture* s, RenderTexture* d, Material* m, int) { return GpuBlit(s, d, m); };
  for (auto& ref : effects) {
    Component* effect = ref.get();
    if (!effect || !effect->isActiveAndEnabled()) continue;
    // Reset for each effect, because the one before has changed the frame and an older read-back
    // would be out of date.
    sourceOnCpu_ = false;
    gpuResult_ = nullptr;
    RenderTexture* dest = RenderTexture::GetTemporary(width, height, 0);
    const bool ran = system.RunImageEffect(effect, effectSource_.get(), dest);
    if (ran && gpuResult_ != dest && dest) {
      // The CPU wrote the result: it becomes the camera image.
      gl::BindTexture(GL_TEXTURE_2D, frame_->colour);
      gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
      if (dest->texels().size() == static_cast<std::size_t>(width) * height)
        gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                          dest->texels().data());
    }
    // The effect may already have released the texture itself, so it is given back only while
    // still in use.
    if (dest && targets.IsInUse(dest)) RenderTexture::ReleaseTemporary(dest);
  }
  targets.blitHook = previousHook;
  RenderTexture::set_active(nullptr);
  gl::BindFramebuffer(GL_FRAMEBUFFER, frame_->fbo);
  gl::Viewport(0, 0, width, height);
}

// Applies the grey program to an image in memory by the same route as a camera's effect: upload to
// the frame, `GpuBlit`, read back. It returns false before touching `rgba` when the program is
// broken or the byte count does not match the size. Row order does not change on the way.
bool GlRenderer::GrayscaleOnGpu(std::vector<std::uint8_t>& rgba, int width, int height, float saturation) {
  if (grey_->broken || rgba.size() != static_cast<std::size_t>(width) * height * 4) return false;
  EnsureTarget(*frame_, width, height, true);
  // `GpuBlit` takes its size from these members, so they have to be set before the call.
  width_ = width;
  height_ = height;
  gl::BindTexture(GL_TEXTURE_2D, frame_->colour);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  Material* material = Material::Create(Shader::Find(BuiltinShaders::Grayscale));
  material->SetFloat("_Saturation", saturation);
  // Its texels are not used here; it only has to be the texture that `GpuBlit` recognises as the
  // camera image.
  if (!effectSource_) effectSource_ = RenderTexture::New(width, height, 0);
  const bool ok = GpuBlit(effectSource_.get(), nullptr, material);
  DestroyImmediate(material);
  int w = 0, h = 0;
  ReadFrame(rgba, w, h);
  return ok;
}

// ---------------------------------------------------------------------------------------------
// Interface canvases

void GlRenderer::DrawCanvases(int width, int height) {
  UISystem* ui = UISystem::Find();
  if (!ui) return;
  // Layout comes first because the rectangles and glyphs read below depend on it.
  ui->LayoutPass();
  std::vector<Canvas*> roots;
  // Nested canvases are left out here, since `DrawCanvasTree` reaches them through their parents.
  for (const auto& ref : ui->canvases) {
    Canvas* c = ref.get();
    if (c && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  gl::Viewport(0, 0, width, height);
  gl::Disable(GL_SCISSOR_TEST);
  // Spans the screen's size rather than the frame's, so an interface laid out for the screen fills
  // a frame of any size.
  const Matrix4x4 overlay = Matrix4x4::Ortho(0.0f, static_cast<float>(Screen::width()), 0.0f,
                                             static_cast<float>(Screen::height()), -10000.0f, 10000.0f);
  for (Canvas* canvas : roots) {
    Matrix4x4 vp = overlay;
    // Overlay canvases never use a camera. Others use their own; without one, a world-space canvas
    // falls back to the main camera and the rest are drawn like an overlay.
    Camera* cam = canvas->renderMode() == RenderMode::ScreenSpaceOverlay ? nullptr
                  : canvas->worldCamera()                                ? canvas->worldCamera()
                  : canvas->renderMode() == RenderMode::WorldSpace       ? Camera::main()
                                                                         : nullptr;
    if (cam) vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
    DrawCanvasTree(*canvas->transform(), vp, width, height);
  }
}

// Draws a node before its children and siblings in order, so later ones cover earlier ones; there
// is no depth test to decide it. An inactive object or a disabled canvas hides everything below
// it.
void GlRenderer::DrawCanvasTree(Transform& node, const Matrix4x4& vp, int width, int height) {
  GameObject* go = node.gameObject();
  if (!go || !go->activeInHierarchy()) return;
  for (Component* c : go->components())
    if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && !canvas->enabled()) return;
  for (Component* c : go->components())
    if (auto* g = dynamic_cast<Graphic*>(c); g && g->enabled()) DrawGraphic(*g, vp);
  for (int i = 0; i < node.childCount(); ++i)
    if (Transform* child = node.GetChild(i)) DrawCanvasTree(*child, vp, width, height);
}

// Builds quads in the rectangle's local space for images and raw images, and passes texts on to
// `DrawGlyphs`. A fully transparent graphic is skipped at once.
void GlRenderer::DrawGraphic(Component& component, const Matrix4x4& vp) {
  auto& graphic = static_cast<Graphic&>(component);
  RectTransform* rt = graphic.rectTransform();
  if (!rt) return;
  const Matrix4x4& toWorld = rt->localToWorldMatrix();
  const Matrix4x4 mvp = vp * toWorld;
  Color colour = graphic.drawColor();
  if (colour.a <= 0.0f) return;

  if (auto* image = dynamic_cast<Image*>(&graphic)) {
    Rect r = image->filledRect();
    const Rect whole = rt->rect();
    Sprite* sprite = image->sprite();
    Vector2 uv0(0, 0), uv1(1, 1);
    unsigned tex = white_;
    if (sprite && sprite->texture()) {
      Texture2D* t = sprite->texture();
      const Rect sr = sprite->textureRect();
      const float tw = static_cast<float>(std::max(1, t->width())),
                  th = static_cast<float>(std::max(1, t->height()));
      // Turns the sprite's texel rectangle into texture coordinates: x = 64 with width 32 in a
      // texture 256 wide gives 0.25 to 0.375.
      uv0 = Vector2(sr.x / tw, sr.y / th);
      uv1 = Vector2((sr.x + sr.width) / tw, (sr.y + sr.height) / th);
      tex = TextureOf(t);
    }
    // A linear fill shows the matching part of the sprite.
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    // These are the edges of the filled part as fractions of the whole rectangle. Filled to 40 of
    // 100 from the left, the range 0.25 to 0.375 is cut to 0.25 to 0.3, so the sprite is cropped,
    // not squeezed. A zero size takes the full range and avoids a division by zero.
    const float fx0 = whole.width > 0 ? (r.x - whole.x) / whole.width : 0.0f;
    const float fx1 = whole.width > 0 ? (r.x + r.width - whole.x) / whole.width : 1.0f;
    const float fy0 = whole.height > 0 ? (r.y - whole.y) / whole.height : 0.0f;
    const float fy1 = whole.height > 0 ? (r.y + r.height - whole.y) / whole.height : 1.0f;
    const Vector2 a(lerp(uv0.x, uv1.x, fx0), lerp(uv0.y, uv1.y, fy0));
    const Vector2 b(lerp(uv0.x, uv1.x, fx1), lerp(uv0.y, uv1.y, fy1));
    scratch_.clear();
    Quad(scratch_, Vertex(Vector3(r.x, r.y, 0), a, colour),
         Vertex(Vector3(r.x, r.y + r.height, 0), {a.x, b.y}, colour),
         Vertex(Vector3(r.x + r.width, r.y + r.height, 0), b, colour),
         Vertex(Vector3(r.x + r.width, r.y, 0), {b.x, a.y}, colour));
    DrawFlat(scratch_, tex, false, mvp, true, false);
    return;
  }
  if (auto* raw = dynamic_cast<RawImage*>(&graphic)) {
    const Rect r = rt->rect();
    const Rect uv = raw->uvRect();
    scratch_.clear();
    Quad(scratch_, Vertex(Vector3(r.x, r.y, 0), {uv.x, uv.y}, colour),
         Vertex(Vector3(r.x, r.y + r.height, 0), {uv.x, uv.y + uv.height}, colour),
         Vertex(Vector3(r.x + r.width, r.y + r.height, 0), {uv.x + uv.width, uv.y + uv.height}, colour),
         Vertex(Vector3(r.x + r.width, r.y, 0), {uv.x + uv.width, uv.y}, colour));
    DrawFlat(scratch_, TextureOf(raw->texture()), false, mvp, true, false);
    return;
  }
  // Texts carry their colour in each glyph; the tint and the groups' alpha come on top.
  Color tint = graphic.tint();
  tint.a *= CanvasGroup::EffectiveAlpha(graphic.gameObject());
  if (auto* text = dynamic_cast<Text*>(&graphic)) {
    Font* font = text->font() ? text->font() : Font::GetDefault();
    if (font) DrawGlyphs(graphic, text->layout().glyphs, *font, toWorld, vp, tint);
    return;
  }
  if (auto* rich = dynamic_cast<RichText*>(&graphic)) {
    FontAsset* asset = rich->font() ? rich->font() : FontAsset::GetDefault();
    Font* font = asset && asset->sourceFont() ? asset->sourceFont() : Font::GetDefault();
    rich->layout();  // brings the glyphs up to date before an effect's moved copy is read
    if (font) DrawGlyphs(graphic, rich->mutableGlyphs(), *font, toWorld, vp, tint);
  }
}

// Gathers all glyphs, including those of shadow and outline copies, into one list, so a whole text
// costs a single draw call.
void GlRenderer::DrawGlyphs(Component& owner, const std::vector<GlyphQuad>& glyphs, const Font& font,
                            const Matrix4x4& toWorld, const Matrix4x4& vp, Color tint) {
  if (glyphs.empty()) return;
  struct Copy {
    Vector2 offset;
    const Shadow* effect;
  };
  std::vector<Copy> copies;
  // Copies of enabled effects go in first and the text itself last, with a null effect, so the
  // text lies on top of its shadows.
  for (Component* c : owner.gameObject()->components())
    if (auto* s = dynamic_cast<Shadow*>(c); s && s->enabled())
      for (Vector2 o : s->copyOffsets()) copies.push_back({o, s});
  copies.push_back({Vector2(), nullptr});
  scratch_.clear();
  for (const Copy& copy : copies) {
    for (const GlyphQuad& q : glyphs) {
      // Spaces and line breaks have nothing to draw and are skipped before the atlas is asked for
      // them.
      if (!q.visible || q.character == U' ' || q.character == U'\n') continue;
      const AtlasGlyph& g = atlas_.Glyph(font, q.character);
      if (!g.ink) continue;
      Color c = q.color * tint;
      // The copy's colour is worked out from the tinted glyph colour, so fading a group reaches
      // its shadows through the same value.
      if (copy.effect) c = copy.effect->CopyColor(c);
      const Vector3 o(copy.offset.x, copy.offset.y, 0.0f);
      // A synthetic bold draws the glyph a second time a little to the right.
      const int passes = q.bold ? 2 : 1;
      for (int pass = 0; pass < passes; ++pass) {
        // The second pass moves right by 4% of the glyph size, 2 units at size 50.
        const Vector3 shift = o + Vector3(static_cast<float>(pass) * q.size * 0.04f, 0.0f, 0.0f);
        Quad(scratch_, Vertex(q.bottomLeft + shift, {g.uvMin.x, g.uvMin.y}, c),
             Vertex(q.topLeft + shift, {g.uvMin.x, g.uvMax.y}, c),
             Vertex(q.topRight + shift, {g.uvMax.x, g.uvMax.y}, c),
             Vertex(q.bottomRight + shift, {g.uvMax.x, g.uvMin.y}, c));
      }
    }
  }
  // The atlas holds coverage in its red channel, hence the alpha mode; depth is off because
  // canvases rely on drawing order.
  DrawFlat(scratch_, atlas_.texture(), true, vp * toWorld, true, false);
}

}  // namespace engine
