// JSON text to nodes and back: one nesting limit for reading and writing, errors with line and
// column (also for numbers out of range and NUL bytes), the designer-style indented form, and the
// shortest form of floats.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <vector>

#include "engine/data/DataCodec.h"
#include "engine/data/Json.h"
#include "engine/log/Log.h"

namespace engine::data {

namespace {

constexpr int kMaxNesting = Json::kMaxNesting;

std::string Position(std::string_view text, std::size_t pos) {
  pos = std::min(pos, text.size());
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < pos; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "not valid JSON (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
}

// The first NUL byte or bracket past the nesting limit (outside strings); npos when none.
std::size_t FindNestingOrNul(std::string_view text, std::string& why) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\0') {
      why = ": a NUL byte";
      return i;
    }
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxNesting) {
        why = ": nested more than " + std::to_string(kMaxNesting) + " levels deep";
        return i;
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::string_view::npos;
}

// The DOM builder, keeping where and why reading stopped instead of throwing.
class Reader : public nlohmann::detail::json_sax_dom_parser<JsonNode> {
 public:
  explicit Reader(JsonNode& root) : json_sax_dom_parser(root, false) {}
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& /*token*/, const Exception& ex) {
    failed = true;
    // `position` counts the characters read, the failing one included.
    at = position == 0 ? 0 : position - 1;
    outOfRange = ex.id == 406;
    return false;
  }
  bool failed = false;
  bool outOfRange = false;
  std::size_t at = 0;
};

// Nesting depth of a node, walked without recursion; stops counting past the limit.
int DepthOf(const JsonNode& root) {
  int deepest = 0;
  std::vector<std::pair<const JsonNode*, int>> stack{{&root, 1}};
  while (!stack.empty()) {
    auto [n, depth] = stack.back();
    stack.pop_back();
    if (!n->is_structured()) continue;
    deepest = std::max(deepest, depth);
    if (deepest > kMaxNesting) return deepest;
    for (const JsonNode& child : *n) stack.emplace_back(&child, depth + 1);
  }
  return deepest;
}

std::string Scalar(const JsonNode& j) { return j.dump(-1, ' ', false, JsonNode::error_handler_t::replace); }

// Past this many levels a value is written on one line, so the text grows linearly with depth.
constexpr int kIndentedLevels = 32;

// Indented like a designer would write it: one member per line, lists of plain values on one line.
void Pretty(const JsonNode& j, std::string& out, int indent) {
  auto pad = [&](int n) { out.append(static_cast<std::size_t>(n), ' '); };
  if (indent / 2 >= kIndentedLevels) {
    out += Scalar(j);
  } else if (j.is_object() && !j.empty() && j.size() <= 4 &&
             std::none_of(j.begin(), j.end(),
                          [](const JsonNode& e) { return e.is_structured() && !e.empty(); })) {
    out += "{";
    std::size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
      out += Scalar(JsonNode(it.key()));
      out += ": ";
      out += Scalar(it.value());
      if (i + 1 < j.size()) out += ", ";
    }
    out += "}";
  } else if (j.is_object() && !j.empty()) {
    out += "{\n";
    std::size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
      pad(indent + 2);
      out += Scalar(JsonNode(it.key()));
      out += ": ";
      Pretty(it.value(), out, indent + 2);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
    pad(indent);
    out += "}";
  } else if (j.is_array() && !j.empty()) {
    bool flat =
        std::none_of(j.begin(), j.end(), [](const JsonNode& e) { return e.is_structured() && !e.empty(); });
    out += flat ? "[" : "[\n";
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!flat) pad(indent + 2);
      Pretty(j[i], out, indent + 2);
      if (i + 1 < j.size()) out += flat ? ", " : ",\n";
    }
    if (!flat) {
      out += "\n";
      pad(indent);
    }
    out += "]";
  } else {
    out += Scalar(j);
  }
}

}  // namespace

bool Parse(std::string_view text, JsonNode& out, std::string& error) {
  out = JsonNode();
  std::string why;
  if (std::size_t bad = FindNestingOrNul(text, why); bad != std::string_view::npos) {
    error = Position(text, bad) + why;
    return false;
  }
  try {
    JsonNode doc;
    Reader reader(doc);
    const bool ok = JsonNode::sax_parse(text.begin(), text.end(), &reader);
    if (ok && !reader.failed) {
      out = std::move(doc);
      return true;
    }
    error = Position(text, reader.at) + (reader.outOfRange ? ": a number out of range" : "");
  } catch (const std::exception&) {
    error = "not valid JSON";
  }
  return false;
}

std::string Dump(const JsonNode& j, bool pretty) {
  try {
    if (DepthOf(j) > kMaxNesting) {
      Log::Error("A JSON value nested more than " + std::to_string(kMaxNesting) +
                 " levels deep cannot be written; it is written as null");
      return "null";
    }
    if (!pretty) return Scalar(j);
    std::string out;
    Pretty(j, out, 0);
    return out;
  } catch (const std::exception&) {
    return "null";
  }
}

const char* Describe(const JsonNode& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a bool";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "a list";
  if (j.is_object()) return "an object";
  return "an unknown value";
}

JsonNode FloatNode(float f) {
  if (!std::isfinite(f)) return JsonNode();
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  double d = f;
  std::from_chars(buf, r.ptr, d);
  return JsonNode(d);
}

}  // namespace engine::data
