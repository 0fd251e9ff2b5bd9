// Output files of the headless runner, written whole or not at all.
#pragma once

#include <string>
#include <string_view>

namespace script {

// Writes bytes as the file `name` in directory `dir`: into a new temporary
// file created in dir (never following a link), flushed to disk, then
// renamed over name. A reader sees the old file or the whole new one, never
// a part; a failed write leaves the old file, or none, and no temporary.
// An existing name that is not a regular file (a link, FIFO, device or
// directory) is refused and left as it is, so nothing is written outside
// dir and nothing blocks on a FIFO. name must be a plain file name.
// Returns "" on success, else the reason.
std::string write_whole_file(const std::string& dir, const std::string& name, std::string_view bytes);

}  // namespace script
