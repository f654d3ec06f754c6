// layers_check ROOT: prints every include under ROOT that crosses the allowed include
// directions, one line each, and fails when there is one.
#include <filesystem>
#include <iostream>

#include "apps/layers_check/IncludeScan.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: layers_check ROOT\n";
    return 2;
  }
  const std::filesystem::path root = argv[1];
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) {
    std::cerr << "layers_check: " << root.string() << " is not a folder\n";
    return 2;
  }
  const layers::TreeReport report = layers::CheckTree(root);
  for (const std::string& line : report.violations) std::cout << line << '\n';
  for (const std::string& error : report.errors) std::cerr << "layers_check: " << error << '\n';
  if (!report.errors.empty()) return 2;
  // A root with no sources is a wrong path, not a clean tree.
  if (report.filesRead == 0) {
    std::cerr << "layers_check: no sources under " << root.string() << '\n';
    return 2;
  }
  std::cerr << "layers_check: " << report.filesRead << " files, " << report.violations.size()
            << " includes across the allowed directions\n";
  return report.violations.empty() ? 0 : 1;
}
