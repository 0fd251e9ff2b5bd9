// Output files written whole or not at all, so that a reader never finds half
// a file and a failed run leaves an earlier file of that name as it was.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Why path cannot be written ("" when it looks writable): its folder is
// missing or not writable, or path names a folder. Lets a program refuse an
// output before it starts its work.
std::string output_file_problem(const std::string& path);

// Writes content into a temporary file beside path, flushes it to disk and
// renames it over path. Returns "" on success, else the reason; on failure
// the temporary file is removed and path is untouched.
std::string write_file_whole(const std::string& path, std::string_view content);

}  // namespace platform
