// Value kinds and their readable form.
#include "engine/reflect/Value.h"

#include <sstream>

namespace engine {

// Turns a value's kind and contents into text for logs and error messages. Both functions switch
// over the kind and have a case for every enumerator, so a new kind needs a case in each. Without
// one, KindName falls through to "?" and ToString returns the text of a stream nothing was written
// to.
const char* Value::KindName(Kind k) {
  switch (k) {
    case Kind::None: return "none";
    case Kind::Bool: return "bool";
    case Kind::Int: return "int";
    case Kind::Float: return "float";
    case Kind::String: return "string";
    case Kind::Color: return "colour";
    case Kind::Vector2: return "Vector2";
    case Kind::Vector2Int: return "Vector2Int";
    case Kind::Vector3: return "Vector3";
    case Kind::Vector4: return "Vector4";
    case Kind::Quaternion: return "Quaternion";
    case Kind::Enum: return "enum";
    case Kind::Object: return "object";
  }
  return "?";
}

std::string Value::ToString() const {
  std::ostringstream s;
  // A new stream takes the global locale. The classic one keeps "." as the decimal mark, so commas
  // only separate components.
  s.imbue(std::locale::classic());
  switch (kind()) {
    case Kind::None: return "none";
    case Kind::Bool: return AsBool() ? "True" : "False";
    case Kind::Int: return std::to_string(AsInt());
    // Default stream precision gives six significant digits: 1234567.0 reads 1.23457e+06.
    case Kind::Float: s << AsFloat(); break;
    case Kind::String: return AsString();
    case Kind::Color: s << "RGBA(" << AsColor().r << ", " << AsColor().g << ", " << AsColor().b << ", " << AsColor().a << ")"; break;
    case Kind::Vector2: s << "(" << AsVector2().x << ", " << AsVector2().y << ")"; break;
    case Kind::Vector2Int: return "(" + std::to_string(AsVector2Int().x) + ", " + std::to_string(AsVector2Int().y) + ")";
    case Kind::Vector3: s << "(" << AsVector3().x << ", " << AsVector3().y << ", " << AsVector3().z << ")"; break;
    case Kind::Vector4: s << "(" << AsVector4().x << ", " << AsVector4().y << ", " << AsVector4().z << ", " << AsVector4().w << ")"; break;
    case Kind::Quaternion: s << "(" << AsQuaternion().x << ", " << AsQuaternion().y << ", " << AsQuaternion().z << ", " << AsQuaternion().w << ")"; break;
    case Kind::Enum: return AsEnum().typeName + "(" + std::to_string(AsEnum().number) + ")";
    // An Object value with an empty handle reads "null"; a value of kind None reads "none".
    case Kind::Object: return AsObject() ? AsObject()->name() : "null";
  }
  return s.str();
}

}  // namespace engine
