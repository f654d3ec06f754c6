// What loading and saving data carry along: the file and place being read (for problem
// lines), the file's ids, and whether problems are logged or only collected.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/object/Object.h"

namespace engine {

/// State of one data load. Problems are reported as one line each:
/// "<file>: object '<name>', component '<Type>', field '<path>': <what>".
class LoadContext {
 public:
  /// File named at the start of problem lines ("" for texts given by code).
  std::string file;
  /// Name of the object being read ("" outside objects).
  std::string objectName;
  /// "component", "asset" or "record", with `ownerName` the registered type's full name.
  std::string ownerKind;
  std::string ownerName;
  /// Object problems are logged with (the component or object being read).
  const Object* context = nullptr;
  /// Log each problem (true) or only collect them in `problems`.
  bool logProblems = true;
  /// Every problem line, in order.
  std::vector<std::string> problems;
  /// In-file ids of objects and components.
  std::unordered_map<std::string, Object*> ids;
  /// References may name templates and assets under content/resources/.
  bool allowResources = true;
  /// Nesting depth of records and lists being read (bounded, so hostile data cannot exhaust the stack).
  int depth = 0;
  /// Deepest nesting accepted.
  static constexpr int kMaxDepth = 64;

  /// Reports one problem at the current place.
  void Problem(const std::string& what);
  /// The current place ("object 'A', component 'Mover', field 'speed'").
  std::string Where() const;

  /// Enters a named field for the duration of a scope.
  class Field {
   public:
    Field(LoadContext& ctx, const std::string& name) : ctx_(ctx) { ctx_.path_.push_back(name); }
    ~Field() { ctx_.path_.pop_back(); }
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

   private:
    LoadContext& ctx_;
  };
  /// Enters a list element or map entry ("[2]" or "[key]") for the duration of a scope.
  class Index {
   public:
    Index(LoadContext& ctx, const std::string& index) : ctx_(ctx) { ctx_.path_.push_back("[" + index + "]"); }
    ~Index() { ctx_.path_.pop_back(); }
    Index(const Index&) = delete;
    Index& operator=(const Index&) = delete;

   private:
    LoadContext& ctx_;
  };
  /// The field path being read ("waves[2].count").
  std::string FieldPath() const;

 private:
  std::vector<std::string> path_;
};

/// State of one save: ids of the saved objects, and problems (references that cannot be written).
class SaveContext {
 public:
  /// In-file ids of the objects and components being saved.
  std::unordered_map<const Object*, std::string> ids;
  /// Write references (false for plain JSON of records: every reference becomes null).
  bool writeReferences = true;
  /// Log each problem (true) or only collect them.
  bool logProblems = true;
  /// Every problem line, in order.
  std::vector<std::string> problems;
  /// Name of the object being written, for problem lines.
  std::string objectName;
  /// Nesting depth being written (bounded like loading).
  int depth = 0;
  /// Objects being written inline right now (a self-reference is not inlined again).
  std::unordered_set<const Object*> inlineSaving;
  /// Ids that some reference wrote (component ids nobody refers to are left out of the file).
  std::unordered_set<std::string> referencedIds;
  /// Reports one problem.
  void Problem(const std::string& what);
};

}  // namespace engine
