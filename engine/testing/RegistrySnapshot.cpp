// Writes the registry of one area library as sorted text and compares it with a committed file.
#include "engine/testing/RegistrySnapshot.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <typeindex>
#include <vector>

#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine::testing {
namespace {

// Turns the type registry of one area into stable text and compares it with a committed file. The
// registered types are filtered by the shared library that registered them, sorted by full name
// and described one by one, with field types spelled out recursively from their codecs. A mismatch
// fails the calling test with a short diff, and an environment variable makes the same call
// rewrite the file instead.
std::string Demangled(const char* mangled) {
  int status = 0;
  // The demangler allocates its result with malloc, so it has to be released with free and not
  // delete.
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                             std::free);
  std::string name = status == 0 && out ? out.get() : mangled;
  // The standard library's string has a long template name; any name that begins with it is
  // shortened as a whole.
  if (name.rfind("std::__cxx11::basic_string<char", 0) == 0) return "std::string";
  return name;
}

// The registered full name of a C++ type, else its C++ name.
std::string TypeName(std::type_index t) {
  if (const TypeInfo* info = TypeRegistry::Of(t)) return info->FullName();
  return Demangled(t.name());
}

std::string KindText(const FieldCodec& c) {
  using K = FieldCodec::Kind;
  switch (c.kind) {
    case K::Unsupported:
      return "Unsupported<" + Demangled(c.type.name()) + ">";
    case K::Bool:
      return "Bool";
    case K::Int:
      return "Int";
    case K::Float:
      // Both widths share one kind, so the flag is what makes a change from float to double show
      // up in the snapshot.
      return c.isDouble ? "Double" : "Float";
    case K::String:
      return "String";
    case K::Enum: {
      std::string name = c.enumName ? c.enumName() : "";
      // Without a registered name, the enum falls back to its C++ name.
      return name.empty() ? "Enum<" + Demangled(c.type.name()) + ">" : "Enum<" + name + ">";
    }
    case K::LayerMask:
      return "LayerMask";
    case K::Vector2:
      return "Vector2";
    case K::Vector2Int:
      return "Vector2Int";
    case K::Vector3:
      return "Vector3";
    case K::Vector4:
      return "Vector4";
    case K::Quaternion:
      return "Quaternion";
    case K::Color:
      return "Color";
    case K::Rect:
      return "Rect";
    case K::Curve:
      return "Curve";
    case K::Gradient:
      return "Gradient";
    case K::Ref:
      return "Ref<" + TypeName(c.target) + ">";
    case K::List:
      // Element codecs are described by the same function, so nested lists come out as
      // "List<List<Int>>". A missing element codec gives "?".
      return "List<" + (c.element ? KindText(c.element()) : std::string("?")) + ">";
    case K::Map:
      return "Map<" + (c.element ? KindText(c.element()) : std::string("?")) + ">";
    case K::Record:
      return "Record<" + TypeName(c.type) + ">";
    case K::PolyRecord:
      return "PolyRecord<" + TypeName(c.base) + ">";
    case K::Event:
      return "Event";
  }
  return "?";
}

// True when the type's registration sits in lib<area>.so or lib<area>_*.so.
bool RegisteredBy(const TypeInfo& type, const std::string& area) {
  Dl_info where{};
  // dladdr finds the loaded library that contains the registration address. A type with no such
  // address, or one that cannot be placed, belongs to no area.
  if (!type.registeredBy || !dladdr(reinterpret_cast<void*>(type.registeredBy), &where) || !where.dli_fname)
    return false;
  std::string file = where.dli_fname;
  // With no slash in the path, npos + 1 wraps to 0 and the whole name is kept.
  file = file.substr(file.find_last_of('/') + 1);
  std::string stem = "lib" + area;
  if (file.rfind(stem, 0) != 0 || file.size() == stem.size()) return false;
  // The character after the stem decides: for area "ui", libui.so and libui_menu.so match, but
  // libuikit.so does not.
  char next = file[stem.size()];
  return next == '.' || next == '_';
}

void Describe(const TypeInfo& t, std::ostringstream& out) {
  out << t.FullName() << "\n";
  out << "  base: " << (t.base ? t.base->FullName() : "-") << "\n";
  out << "  kind: "
      << (t.isObject     ? "object"
          : t.fromRecord ? "record"
                         : "plain")
      << (t.isAbstract ? ", abstract" : "") << "\n";
  out << "  order: " << t.EffectiveExecutionOrder() << (t.executionOrderSet ? " (set)" : "") << "\n";
  if (t.reset || t.afterLoad)
    out << "  hooks:" << (t.reset ? " reset" : "") << (t.afterLoad ? " afterLoad" : "") << "\n";
  // Fields, properties and methods keep the order they have in the type info, so reordering them
  // changes the snapshot as well.
  for (const auto& f : t.fields) out << "  field " << f->name << ": " << KindText(f->codec()) << "\n";
  for (const PropertyInfo& p : t.properties)
    out << "  property " << p.name << (p.set ? ": get, set" : ": get") << "\n";
  for (const MethodInfo& m : t.methods)
    out << "  method " << m.name << "(" << (m.takesArgument ? Demangled(m.argumentType.c_str()) : "")
        << ")\n";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

std::string RegistrySnapshot(const std::string& area) {
  std::vector<const TypeInfo*> types;
  for (const TypeInfo* t : TypeRegistry::All())
    if (RegisteredBy(*t, area)) types.push_back(t);
  // Sorting makes the text independent of the order in which the libraries registered their types.
  std::sort(types.begin(), types.end(),
            [](const TypeInfo* a, const TypeInfo* b) { return a->FullName() < b->FullName(); });
  std::ostringstream out;
  for (const TypeInfo* t : types) Describe(*t, out);
  return out.str();
}

void ExpectRegistrySnapshot(const std::string& area, const std::string& expectedPath) {
  std::string actual = RegistrySnapshot(area);
  // An empty snapshot fails even in update mode, so a mistyped area cannot overwrite the file with
  // nothing. The ASSERT returns from this function only; the calling test goes on.
  ASSERT_FALSE(actual.empty()) << "no type of the " << area << " libraries is registered";
  const char* update = std::getenv("HC_UPDATE_SNAPSHOT");
  // Only the exact value "1" switches to writing; the call then ends without comparing.
  if (update && std::string(update) == "1") {
    std::ofstream out(expectedPath, std::ios::binary | std::ios::trunc);
    out << actual;
    ASSERT_TRUE(out.good()) << "cannot write " << expectedPath;
    return;
  }
  std::ifstream in(expectedPath, std::ios::binary);
  ASSERT_TRUE(in.good()) << "missing " << expectedPath << "; write it with HC_UPDATE_SNAPSHOT=1";
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (expected == actual) return;
  std::vector<std::string> want = Lines(expected), got = Lines(actual);
  // Index of the first differing line. When one text is the beginning of the other, it ends up as
  // the length of the shorter one.
  std::size_t first = 0;
  while (first < want.size() && first < got.size() && want[first] == got[first]) ++first;
  std::ostringstream diff;
  diff << "the " << area << " registry differs from " << expectedPath << " at line " << first + 1
       << " (rewrite it with HC_UPDATE_SNAPSHOT=1 when the change is meant):\n";
  std::size_t from = first >= 3 ? first - 3 : 0;
  for (std::size_t i = from; i < first; ++i) diff << "    " << want[i] << "\n";
  for (std::size_t i = first; i < std::min(want.size(), first + 8); ++i) diff << "  - " << want[i] << "\n";
  for (std::size_t i = first; i < std::min(got.size(), first + 8); ++i) diff << "  + " << got[i] << "\n";
  ADD_FAILURE() << diff.str();
}

}  // namespace engine::testing
