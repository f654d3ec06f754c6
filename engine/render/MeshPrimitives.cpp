// The built-in shapes a mesh can be filled with by name, so data files can give objects a visible form.
#include <cmath>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

// Builds unit-sized shapes as plain vertex, normal, uv and index arrays, then loads one of them
// into a mesh. The builders append to a Shape, keeping one normal and one uv per vertex, so the
// arrays stay equally long. set_primitive parses the text, picks a builder, scales and moves the
// result and passes it to the mesh's own setters. Text it does not accept leaves the mesh empty.
struct Shape {
  std::vector<Vector3> vertices, normals;
  std::vector<Vector2> uv;
  std::vector<int> triangles;

  // A quad of corners a, b, c, d (counter-clockwise seen from the back, so clockwise from the front).
  void Face(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    // Taken before the corners are appended, so the indices point at this face's own vertices: the
    // second face of a cube has base 4 and gives 4, 5, 6 and 4, 6, 7.
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    normals.insert(normals.end(), {n, n, n, n});
    uv.insert(uv.end(), {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)});
    triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
};

Shape Cube() {
  Shape s;
  const float h = 0.5f;
  // Each face: bottom-left, top-left, top-right, bottom-right seen from outside; clockwise is front.
  s.Face({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});  // front (−z)
  s.Face({h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});       // back (+z)
  s.Face({-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});  // left
  s.Face({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});       // right
  s.Face({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});       // top
  s.Face({-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});  // bottom
  return s;
}

// Lays out a grid of (rings + 1) × (segments + 1) vertices; 12 rings and 24 segments give 13 × 25
// = 325. The last column repeats the position of the first, because u must be 1 there and 0 at the
// start.
Shape Sphere(int rings, int segments) {
  Shape s;
  for (int r = 0; r <= rings; ++r) {
    const float v = static_cast<float>(r) / static_cast<float>(rings);
    const float theta = v * 3.14159265f;
    for (int g = 0; g <= segments; ++g) {
      const float u = static_cast<float>(g) / static_cast<float>(segments);
      const float phi = u * 6.28318531f;
      // The minus sign puts ring 0 at the bottom pole, so v grows upwards with the rings.
      const Vector3 n(std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi));
      s.vertices.push_back(n * 0.5f);
      s.normals.push_back(n);
      s.uv.emplace_back(u, v);
    }
  }
  const int row = segments + 1;
  for (int r = 0; r < rings; ++r)
    for (int g = 0; g < segments; ++g) {
      // b lies one ring above a. With 24 segments a row is 25 long, so the first cell has a = 0
      // and b = 25 and gives 0, 25, 1 and 1, 25, 26.
      const int a = r * row + g, b = a + row;
      s.triangles.insert(s.triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  return s;
}

Shape Cylinder(int segments) {
  Shape s;
  const float h = 0.5f;
  for (int g = 0; g <= segments; ++g) {
    const float u = static_cast<float>(g) / static_cast<float>(segments);
    const float phi = u * 6.28318531f;
    const Vector3 n(std::cos(phi), 0.0f, std::sin(phi));
    s.vertices.push_back(Vector3(n.x * 0.5f, -h, n.z * 0.5f));
    s.vertices.push_back(Vector3(n.x * 0.5f, h, n.z * 0.5f));
    s.normals.insert(s.normals.end(), {n, n});
    s.uv.insert(s.uv.end(), {Vector2(u, 0), Vector2(u, 1)});
  }
  for (int g = 0; g < segments; ++g) {
    const int a = g * 2;
    s.triangles.insert(s.triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
  // The caps get vertices of their own, since a rim vertex can hold only one normal and the side
  // already uses it for the outward direction. With 24 segments the side takes 50 vertices, so the
  // cap centres are 50 and 76.
  for (const float y : {-h, h}) {
    const int centre = static_cast<int>(s.vertices.size());
    const Vector3 n(0.0f, y > 0 ? 1.0f : -1.0f, 0.0f);
    s.vertices.push_back(Vector3(0.0f, y, 0.0f));
    s.normals.push_back(n);
    s.uv.emplace_back(0.5f, 0.5f);
    for (int g = 0; g <= segments; ++g) {
      const float phi = static_cast<float>(g) / static_cast<float>(segments) * 6.28318531f;
      s.vertices.push_back(Vector3(std::cos(phi) * 0.5f, y, std::sin(phi) * 0.5f));
      s.normals.push_back(n);
      s.uv.emplace_back(0.5f + std::cos(phi) * 0.5f, 0.5f + std::sin(phi) * 0.5f);
    }
    for (int g = 0; g < segments; ++g) {
      const int a = centre + 1 + g;
      // Seen from outside, the angle runs in opposite directions on the two caps, so the index
      // order is swapped to make both face outwards.
      if (y > 0)
        s.triangles.insert(s.triangles.end(), {centre, a + 1, a});
      else
        s.triangles.insert(s.triangles.end(), {centre, a, a + 1});
    }
  }
  return s;
}

}  // namespace

void Mesh::set_primitive(const std::string& text) {
  // "Name", "Name sx sy sz" or "Name sx sy sz ox oy oz": the unit shape scaled, then moved.
  std::istringstream in(text);
  std::string shape;
  in >> shape;
  float n[6] = {1, 1, 1, 0, 0, 0};
  int count = 0;
  for (float v = 0; count < 6 && in >> v; ++count) n[count] = v;
  std::string rest;
  // Leftover text or a count other than 0, 3 or 6 is refused: "Cube 2" stops at one number, and a
  // seventh number ends up in rest.
  const bool clean =
      (in.eof() || (in.clear(), in >> rest, rest.empty())) && (count == 0 || count == 3 || count == 6);
  Shape s;
  // No shape has this name, so the text falls through to the error branch.
  if (!clean) shape = "?";
  if (shape == "Cube") {
    s = Cube();
  } else if (shape == "Plane") {
    s.Face({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
  } else if (shape == "Quad") {
    s.Face({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
  } else if (shape == "Sphere") {
    s = Sphere(12, 24);
  } else if (shape == "Cylinder") {
    s = Cylinder(24);
  } else {
    Log::Error(
        "Mesh '" + name() + "': '" + text +
            "' names no built-in shape (Cube, Plane, Quad, Sphere or Cylinder, then 3 sizes and 3 offsets)",
        this);
    Clear(false);
    primitive_.clear();
    return;
  }
  const Vector3 size(n[0], n[1], n[2]), offset(n[3], n[4], n[5]);
  for (Vector3& v : s.vertices) v = Vector3::Scale(v, size) + offset;
  // Normals follow the inverse scale; a zero size leaves them as they are.
  for (Vector3& v : s.normals)
    if (size.x != 0 && size.y != 0 && size.z != 0)
      v = Vector3(v.x / size.x, v.y / size.y, v.z / size.z).normalized();
  // Old triangles go first, because set_vertices refuses a count they reach beyond; the channels
  // and triangles follow the vertices because they are checked against the vertex count.
  Clear(false);
  set_vertices(std::move(s.vertices));
  set_normals(std::move(s.normals));
  set_uv(std::move(s.uv));
  set_triangles(s.triangles);
  RecalculateBounds();
  primitive_ = text;
}

}  // namespace engine
