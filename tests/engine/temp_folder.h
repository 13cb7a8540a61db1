// Scratch folders under the system's temp folder, for the engine's tests and the harness alike.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace wf::test {

// A fresh empty folder; the caller removes it.
inline std::string makeTempFolder(const std::string& prefix = "wf-test-") {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// The same, removed with all it holds when the test is done with it: for a profile kept across
// several harnesses in one test, or a store's folder.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "wf-test-") : path_(makeTempFolder(prefix)) {}
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace wf::test
