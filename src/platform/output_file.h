// Output files (the runner's pictures and logs, the hull file), written
// whole or not at all.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Writes bytes as the file `name` in directory `dir`: into a new temporary
// file created in dir (never following a link), flushed to disk, then
// renamed over name. A reader sees the old file or the whole new one, never
// a part; a failed write leaves the old file, or none, and no temporary.
// An existing name that is not a regular file (a link, FIFO, device or
// directory) is refused and left as it is, so nothing is written outside
// dir and nothing blocks on a FIFO. name must be a plain file name.
// Returns "" on success, else the reason.
std::string write_whole_file(const std::string& dir, const std::string& name, std::string_view bytes);

// The same for a path: its folder ("." when it names none) and its last part.
std::string write_whole_file(const std::string& path, std::string_view bytes);

// A file written as it is made, kept whole or not at all as by
// write_whole_file: open creates the temporary file in dir (the same
// refusals), write appends to it through a buffer, commit flushes it and
// renames it over name. A stream dropped before its commit removes its
// temporary file and leaves the old file, or none. Each returns "" on
// success, else the reason; after a failure the stream does nothing more.
class OutputStream {
public:
    OutputStream() = default;
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;
    ~OutputStream();
    std::string open(const std::string& dir, const std::string& name);
    std::string write(std::string_view bytes);
    std::string commit();

private:
    void drop();
    int directory_ = -1, file_ = -1;
    std::string name_, temporary_, buffer_, failed_;
};

// Why path cannot be written ("" when it looks writable): no file name, a
// missing or unwritable folder, or a name that is not a regular file. Lets a
// program refuse an output before it starts its work.
std::string output_file_problem(const std::string& path);

}  // namespace platform
