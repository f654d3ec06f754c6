// JSON texts of data files: parsing with the line and column of an error, compact and
// designer-style indented writing, and the shortest form of floats.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/data/DataCodec.h"

namespace engine::data {

const char* Describe(const JsonNode& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a bool";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "a list";
  if (j.is_object()) return "an object";
  return "an unknown value";
}

bool Parse(std::string_view text, JsonNode& out, std::string& error) {
  try {
    out = JsonNode::parse(text.begin(), text.end());
    return true;
  } catch (const JsonNode::parse_error& e) {
    // e.byte is the 1-based position of the character where reading stopped.
    std::size_t pos = e.byte == 0 ? 0 : std::min<std::size_t>(e.byte - 1, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < pos; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    error = "not valid JSON (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
  } catch (const std::exception&) {
    error = "not valid JSON";
  }
  out = JsonNode();
  return false;
}

namespace {
std::string Scalar(const JsonNode& j) { return j.dump(-1, ' ', false, JsonNode::error_handler_t::replace); }

// Indented like a designer would write it: one member per line, lists of plain values on one line.
void Pretty(const JsonNode& j, std::string& out, int indent) {
  auto pad = [&](int n) { out.append(static_cast<std::size_t>(n), ' '); };
  if (j.is_object() && !j.empty() && j.size() <= 4 &&
      std::none_of(j.begin(), j.end(), [](const JsonNode& e) { return e.is_structured() && !e.empty(); })) {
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

std::string Dump(const JsonNode& j, bool pretty) {
  try {
    if (!pretty) return Scalar(j);
    std::string out;
    Pretty(j, out, 0);
    return out;
  } catch (const std::exception&) {
    return "null";
  }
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
