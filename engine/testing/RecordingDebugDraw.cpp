// Recording debug-draw sink.
#include "engine/testing/RecordingDebugDraw.h"

#include <cstdio>

#include "engine/render/RenderSystem.h"

namespace engine::testing {

// Takes over the current runtime's debug drawing and keeps the shapes twice: those of the latest
// step, which BeginFrame clears and Text() prints, and the full history with frame numbers, which
// keeps growing.
RecordingDebugDraw::RecordingDebugDraw() { Gizmos::SetSink(this); }

RecordingDebugDraw::~RecordingDebugDraw() {
  // The runtime may be gone already, and another sink may have been installed since; only this
  // object's own registration is removed.
  if (Runtime* rt = Runtime::CurrentOrNull())
    if (auto* rs = rt->FindService<RenderSystem>(); rs && rs->sink == this) rs->sink = nullptr;
}

void RecordingDebugDraw::BeginFrame(int frame) {
  frame_ = frame;
  last_.clear();
}

void RecordingDebugDraw::Draw(const DebugShape& shape) {
  last_.push_back(shape);
  all.emplace_back(frame_, shape);
}

namespace {
std::string Num(float f) {
  char buf[32];
  // %g drops trailing zeros, so 1.0 prints as "1" and 0.5 as "0.5".
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
  return buf;
}
std::string Vec(const Vector3& v) { return "(" + Num(v.x) + "," + Num(v.y) + "," + Num(v.z) + ")"; }
}  // namespace

std::string RecordingDebugDraw::Text() const {
  std::string out;
  for (const auto& s : last_) {
    if (!out.empty()) out += '\n';
    // Shapes that did not come from gizmos get the prefix.
    if (!s.fromGizmos) out += "debug ";
    switch (s.kind) {
      case DebugShape::Kind::Line:
        out += "line " + Vec(s.a) + "-" + Vec(s.b);
        break;
      case DebugShape::Kind::WireCube:
        out += "wirecube " + Vec(s.a) + " " + Vec(s.b);
        break;
      case DebugShape::Kind::Cube:
        out += "cube " + Vec(s.a) + " " + Vec(s.b);
        break;
      case DebugShape::Kind::WireSphere:
        out += "wiresphere " + Vec(s.a) + " " + Num(s.radius);
        break;
      case DebugShape::Kind::Sphere:
        out += "sphere " + Vec(s.a) + " " + Num(s.radius);
        break;
    }
    out += " " + ColorUtility::ToHtmlStringRGBA(s.color);
  }
  return out;
}

}  // namespace engine::testing
