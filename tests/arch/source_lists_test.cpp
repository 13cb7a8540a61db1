// The build lists its sources by hand, so a .cpp file missing from its list is silently left out
// (a test file's tests never run). Each file must be named, by its path from that folder, in the
// CMakeLists.txt of the nearest folder above it that has one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Folders with a build of their own: web/ (the browser build), fuzz/ (its programs are named by
// a loop), and the build folders.
bool skipped(const fs::path& rel) {
  const std::string top = rel.begin()->string();
  return top == "web" || top == "fuzz" || top.rfind("build", 0) == 0 || top.front() == '.';
}

// Every whitespace-separated word of a CMakeLists.txt, parentheses stripped.
std::set<std::string> words(const fs::path& listFile) {
  std::ifstream in(listFile);
  std::set<std::string> out;
  for (std::string w; in >> w;) {
    while (!w.empty() && (w.front() == '(' || w.front() == '"')) w.erase(0, 1);
    while (!w.empty() && (w.back() == ')' || w.back() == '"')) w.pop_back();
    out.insert(w);
  }
  return out;
}

std::vector<std::string> unlistedSources(const fs::path& root) {
  std::vector<std::string> missing;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const fs::path rel = fs::relative(it->path(), root);
    if (it->is_directory() && skipped(rel)) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || it->path().extension() != ".cpp") continue;
    fs::path dir = it->path().parent_path();
    while (!fs::exists(dir / "CMakeLists.txt") && dir != root) dir = dir.parent_path();
    if (!words(dir / "CMakeLists.txt").count(fs::relative(it->path(), dir).generic_string()))
      missing.push_back(rel.generic_string() + " (not in " +
                        fs::relative(dir / "CMakeLists.txt", root).generic_string() + ")");
  }
  return missing;
}

TEST(SourceLists, EverySourceFileIsInItsFoldersList) {
  const std::vector<std::string> missing = unlistedSources(WF_SOURCE_DIR);
  std::ostringstream list;
  for (const auto& m : missing) list << "\n  " << m;
  EXPECT_TRUE(missing.empty()) << "sources the build leaves out:" << list.str();
}

}  // namespace
