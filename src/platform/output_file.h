// Output files (the runner's pictures, logs and animation, the hull file),
// written whole or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Writes bytes as the file at path (its folder, "." when it names none, and
// its last part, the name): into a new temporary file created in the folder
// (never following a link), flushed to disk, then renamed over the name. A
// reader sees the old file or the whole new one, never a part; a failed
// write leaves the old file, or none, and no temporary. An existing name
// that is not a regular file (a link, FIFO, device or directory) is refused
// and left as it is, so nothing is written outside the folder and nothing
// blocks on a FIFO. Returns "" on success, else the reason.
std::string write_whole_file(const std::string& path, std::string_view bytes);

// A file written as it goes and put in place whole at the end, under the
// same rules as write_whole_file: the bytes go into a temporary file beside
// the path, and commit() flushes it and renames it over the path. Until then
// readers see the old file or none; a file left without a commit (a failure,
// the writer destroyed, the program ending) removes its temporary.
class GrowingFile {
public:
    GrowingFile() = default;
    ~GrowingFile();
    GrowingFile(const GrowingFile&) = delete;
    GrowingFile& operator=(const GrowingFile&) = delete;

    // Creates the temporary for path; "" on success, else the reason.
    std::string open(const std::string& path);
    // Appends bytes (buffered); false once a write has failed.
    bool append(std::string_view bytes);
    // Puts the whole file in place; "" on success, else the reason (the
    // temporary is gone either way).
    std::string commit();
    // Removes the temporary, writing nothing.
    void discard();
    bool is_open() const { return file_ >= 0; }
    // Bytes appended since open.
    uint64_t size() const { return size_; }

private:
    bool flush_buffer();

    int directory_ = -1;
    int file_ = -1;
    int slot_ = -1;  // its place among the temporaries removed on a signal
    std::string name_, temporary_, buffer_;
    int error_ = 0;  // errno of the first failed write
    uint64_t size_ = 0;
};

// Writes bytes as a new file dir/STEM-N.EXT (extension with its dot), N the
// first from 1 whose name is free: created anew, never over anything already
// there (a file, a link, a FIFO), so a user's file is never lost; a failed
// write leaves no file. The name chosen goes into name. Returns "" on
// success, else the reason.
std::string write_new_numbered_file(const std::string& dir, std::string_view stem, std::string_view extension,
                                    std::string_view bytes, std::string& name);

// Why path cannot be written ("" when it looks writable): no file name, a
// name too long for its temporary, a missing or unwritable folder, or a name
// that is not a regular file. Lets a program refuse an output before it
// starts its work.
std::string output_file_problem(const std::string& path);

// The run has failed: removes every temporary file still open, without
// allocating, and from then on no file is created or put in place (open and
// commit fail, write_whole_file writes nothing), so a failed run writes
// nothing after its failure whatever exit handlers run. For an end that runs
// no destructors (out of memory) as well. A fatal signal (any that can be
// caught and ends the program by default) does the same before it ends the
// program as it would have.
void stop_writing();
// True once stop_writing has been called: the run's outputs are abandoned.
bool writing_stopped();

}  // namespace platform
