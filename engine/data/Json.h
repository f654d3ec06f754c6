// The JSON game code uses: parsing that never throws, reads with defaults, building values,
// and registered plain records to and from JSON text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/JsonNode.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

/// A JSON value. Copies are cheap and independent: they share the data until one of them is
/// changed. Reads never throw; a missing member or a value of another type gives the default.
class JsonValue {
 public:
  /// The kind of value held.
  enum class Type { Null, Bool, Number, String, Array, Object };

  /// Null.
  JsonValue();
  /// Null.
  JsonValue(std::nullptr_t) : JsonValue() {}  // NOLINT(google-explicit-constructor)
  /// A bool.
  JsonValue(bool v);  // NOLINT(google-explicit-constructor)
  /// A number.
  JsonValue(int v);  // NOLINT(google-explicit-constructor)
  /// A number.
  JsonValue(std::int64_t v);  // NOLINT(google-explicit-constructor)
  /// A number written in the float's shortest form (0.1f is 0.1); not-a-number and infinities become null.
  JsonValue(float v);  // NOLINT(google-explicit-constructor)
  /// A number; not-a-number and infinities become null.
  JsonValue(double v);  // NOLINT(google-explicit-constructor)
  /// A string (null gives "").
  JsonValue(const char* v);  // NOLINT(google-explicit-constructor)
  /// A string (UTF-8).
  JsonValue(std::string v);  // NOLINT(google-explicit-constructor)
  /// An empty object ({}).
  static JsonValue Object();
  /// An empty list ([]).
  static JsonValue Array();

  /// The kind of value held.
  Type type() const;
  /// Kind tests.
  bool IsNull() const { return type() == Type::Null; }
  bool IsBool() const { return type() == Type::Bool; }
  bool IsNumber() const { return type() == Type::Number; }
  bool IsString() const { return type() == Type::String; }
  bool IsArray() const { return type() == Type::Array; }
  bool IsObject() const { return type() == Type::Object; }

  /// True for an object that has the member.
  bool Has(const std::string& key) const;
  /// The member (null when missing or when this is not an object).
  JsonValue Get(const std::string& key) const;
  /// `Get(key)`.
  JsonValue operator[](const std::string& key) const { return Get(key); }
  /// The list element (null outside the list or when this is not a list).
  JsonValue At(std::size_t index) const;
  /// Elements of a list or members of an object; 0 otherwise.
  std::size_t size() const;
  /// Member names of an object in file order.
  std::vector<std::string> Keys() const;
  /// Elements of a list (empty otherwise).
  std::vector<JsonValue> Items() const;

  /// This value as a bool, or `fallback` when it is not one.
  bool AsBool(bool fallback = false) const;
  /// A number as an int (fractions cut toward zero, saturated to the int range), else `fallback`.
  int AsInt(int fallback = 0) const;
  /// A number as a 64-bit int (same rules), else `fallback`.
  std::int64_t AsInt64(std::int64_t fallback = 0) const;
  /// A number as a float, else `fallback`.
  float AsFloat(float fallback = 0) const;
  /// A number as a double, else `fallback`.
  double AsDouble(double fallback = 0) const;
  /// A string, else `fallback`.
  std::string AsString(const std::string& fallback = "") const;

  /// Member reads with a default: `GetInt("score", 0)` is `Get("score").AsInt(0)`.
  bool GetBool(const std::string& key, bool fallback = false) const { return Get(key).AsBool(fallback); }
  int GetInt(const std::string& key, int fallback = 0) const { return Get(key).AsInt(fallback); }
  std::int64_t GetInt64(const std::string& key, std::int64_t fallback = 0) const {
    return Get(key).AsInt64(fallback);
  }
  float GetFloat(const std::string& key, float fallback = 0) const { return Get(key).AsFloat(fallback); }
  double GetDouble(const std::string& key, double fallback = 0) const { return Get(key).AsDouble(fallback); }
  std::string GetString(const std::string& key, const std::string& fallback = "") const {
    return Get(key).AsString(fallback);
  }

  /// Sets a member (a null value becomes an object first; other kinds are left unchanged).
  JsonValue& Set(const std::string& key, const JsonValue& value);
  /// Appends to a list (a null value becomes a list first; other kinds are left unchanged).
  JsonValue& Add(const JsonValue& value);
  /// Removes a member; false when there was none.
  bool Remove(const std::string& key);

  /// The text: compact, or indented by two spaces.
  std::string Dump(bool pretty = false) const;

  /// Same kind and contents.
  friend bool operator==(const JsonValue& a, const JsonValue& b);
  friend bool operator!=(const JsonValue& a, const JsonValue& b) { return !(a == b); }

  /// The engine's node (engine code only).
  const JsonNode& node() const { return *node_; }
  /// Wraps a node (engine code only).
  static JsonValue FromNode(JsonNode node);

 private:
  JsonValue(std::shared_ptr<const JsonNode> root, const JsonNode* node)
      : root_(std::move(root)), node_(node) {}
  JsonNode& Mutable();
  std::shared_ptr<const JsonNode> root_;
  const JsonNode* node_;
};

/// The result of `Json::Parse`: a value, or the error text.
struct JsonParseResult {
  /// True when the text was JSON.
  bool ok = false;
  /// The value (null on failure).
  JsonValue value;
  /// "not valid JSON (line L, column C)" on failure, followed by ": a number out of range",
  /// ": a NUL byte" or ": nested more than 256 levels deep" when that is why.
  std::string error;
  /// `ok`.
  explicit operator bool() const { return ok; }
};

/// The result of `Json::FromJson`.
struct JsonResult {
  /// True when the text was JSON and every member present had the right type.
  bool ok = true;
  /// The first problem ("field 'speed': expected a number, got a string").
  std::string error;
  /// `ok`.
  explicit operator bool() const { return ok; }
};

/// JSON for game code.
class Json {
 public:
  /// The deepest nesting of lists and objects read or written; deeper text is refused and a
  /// deeper value is written as null. Leaves room for values nested to the data layer's limit
  /// inside a file's own structure.
  static constexpr int kMaxNesting = 256;

  /// Parses `text`; never throws.
  static JsonParseResult Parse(std::string_view text);
  /// A registered plain record as compact JSON, members in field declaration order (base
  /// types' first); references are written as null.
  template <class R>
  static std::string ToJson(const R& record) {
    return ToJson(TypeRegistry::Of<R>(), &record, RecordOf(&record));
  }
  /// Sets the record's members present in `text` and leaves the others; unknown members are
  /// ignored. Fails on text that is not a JSON object or on a member of the wrong type (the
  /// other members are still set).
  template <class R>
  static JsonResult FromJson(std::string_view text, R& record) {
    return FromJson(text, TypeRegistry::Of<R>(), &record, RecordOf(&record));
  }

  /// The same with the record's registered type given; `asRecord` is the record as a `Record` (or null).
  static std::string ToJson(const TypeInfo* type, const void* record, const Record* asRecord);
  /// The same with the record's registered type given.
  static JsonResult FromJson(std::string_view text, const TypeInfo* type, void* record, Record* asRecord);

 private:
  template <class R>
  static Record* RecordOf(R* r) {
    if constexpr (std::is_base_of_v<Record, R>)
      return r;
    else
      return nullptr;
  }
  template <class R>
  static const Record* RecordOf(const R* r) {
    if constexpr (std::is_base_of_v<Record, R>)
      return r;
    else
      return nullptr;
  }
};

}  // namespace engine
