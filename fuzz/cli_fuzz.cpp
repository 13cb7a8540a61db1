// The command line: any words (split at zero bytes) give options or one error line, never a
// crash; a window run is told whether it can start.
#include "app/cli.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  wf::program::CliResult r = wf::program::parseArgs(args);
  if (!r.ok() && r.error.find('\n') != std::string::npos) std::abort();
  if (r.ok()) {
    const wf::program::Options& o = r.options;
    if (o.wave < 0 || o.wave > 12 || o.state < 0 || o.state > 26) std::abort();
    wf::program::missingDisplay(o, [](const char*) -> const char* { return nullptr; });
  }
  return 0;
}
