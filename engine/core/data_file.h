// Files the game writes in the data folder (and screenshots wherever a script asks for them).
// A name there may have been replaced by a link to another file (the profile, something outside
// the folder) or by a FIFO that would block the game for good: these open without following
// links, without waiting, and only when what they find is a regular file.
#pragma once

#include <string>

namespace wf::eng {

// Opens `path` to append, creating it (0644) when missing. The descriptor, or -1 with `why`.
int openToAppend(const std::string& path, std::string& why);

// Appends `bytes` whole or not at all: one write, and on a short one the file is cut back to
// where it was, so a full disk never leaves half a line for the next write to glue onto. A
// file that does not end in a line break (cut by a crash) gets one first.
bool appendWhole(int fd, const std::string& bytes, std::string& why);

// Replaces `path` with what `write` puts in a fresh temporary file beside it, renamed into
// place once complete. Refused (with `why`) when `path` exists and is not a regular file:
// a link there is left alone rather than replaced or followed.
bool replaceFile(const std::string& path, bool (*write)(const std::string& tempPath, void* ctx,
                                                          std::string& why),
                 void* ctx, std::string& why);

}  // namespace wf::eng
