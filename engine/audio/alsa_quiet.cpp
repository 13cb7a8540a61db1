#include "engine/audio/alsa_quiet.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace wf::audio {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {
// The shape of libasound's error handler and of the call that installs it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void quietAlsaErrors() {
  // Kept open for the process: the handler must outlive every ALSA call SDL makes.
  static void* const lib = dlopen("libasound.so.2", RTLD_LAZY);
  if (!lib) return;
  auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(lib, "snd_lib_error_set_handler"));
  if (set) set(&ignoreAlsaError);
}
#else
void quietAlsaErrors() {}
#endif

}  // namespace wf::audio
