// Where loading and saving stand, and how their problems become log lines.
#include "engine/data/LoadContext.h"

#include "engine/log/Log.h"

namespace engine {

// Joins the open `Field` and `Index` entries from the outermost in.
std::string LoadContext::FieldPath() const {
  std::string out;
  for (const std::string& s : path_) {
    // An index entry carries its own brackets and takes no dot: "waves", "[2]", "count" become
    // "waves[2].count".
    if (!out.empty() && s[0] != '[') out += '.';
    out += s;
  }
  return out;
}

std::string LoadContext::Where() const {
  std::string out;
  auto add = [&](const std::string& part) {
    if (!out.empty()) out += ", ";
    out += part;
  };
  if (!objectName.empty()) add("object '" + objectName + "'");
  if (!ownerName.empty()) add(ownerKind + " '" + ownerName + "'");
  if (!path_.empty()) add("field '" + FieldPath() + "'");
  return out;
}

// Empty parts drop out together with their separators, so with no file and no place the line is
// just `what`.
void LoadContext::Problem(const std::string& what) {
  std::string where = Where();
  std::string line = file.empty() ? "" : file + ": ";
  if (!where.empty()) line += where + ": ";
  line += what;
  // Stored before the logging choice, so a caller that turned logging off still finds the line
  // here.
  problems.push_back(line);
  if (logProblems) Log::Error(line, context);
}

void SaveContext::Problem(const std::string& what) {
  std::string line = objectName.empty() ? what : "object '" + objectName + "': " + what;
  problems.push_back(line);
  if (logProblems) Log::Error(line);
}

}  // namespace engine
