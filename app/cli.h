// Command-line flags of the wildfowl program.
#pragma once

#include "app/runtime.h"

#include <functional>
#include <string>
#include <vector>

namespace wf::program {

struct CliResult {
  Options options;
  bool help = false;
  std::string error;  // one line naming the flag; empty when the flags are good
  bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name.
CliResult parseArgs(const std::vector<std::string>& args);
std::string usageText();
// What keeps a window run from starting where there is no display ("" when it can start);
// `env` reads an environment variable (getenv in the program).
std::string missingDisplay(const Options& options,
                           const std::function<const char*(const char*)>& env);

}  // namespace wf::program
