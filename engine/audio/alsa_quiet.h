// ALSA prints its own errors to stderr; on a machine without a sound device that is eight lines
// that look like a crash before SDL reports the one failure the game needs. This sends them
// nowhere, without linking libasound: SDL opens it at run time, and so does this.
#pragma once

namespace wf::audio {

// Call before SDL's audio starts. Does nothing where libasound is missing.
void quietAlsaErrors();

}  // namespace wf::audio
