/*
 * Checks whether an output path can be written, and replaces the file there in one step.
 * write_file_whole calls output_file_problem first, then fills a temporary file and renames it
 * over the path. Once that file exists, the first failure is kept in a string that makes later
 * steps skip, while close still runs.
 */
#include "platform/file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

namespace {

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // "a" gives "." and "/a" gives "/", where cutting at index 0 would leave an empty path.
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

std::string output_file_problem(const std::string& path) {
    if (path.empty() || path.back() == '/') return "not a file name";
    struct stat st{};
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "is a folder";
    const std::string folder = folder_of(path);
    if (stat(folder.c_str(), &st) != 0) return reason("its folder");
    if (!S_ISDIR(st.st_mode)) return "its folder is not a folder";
    if (access(folder.c_str(), W_OK | X_OK) != 0) return reason("its folder");
    return "";
}

std::string write_file_whole(const std::string& path, std::string_view content) {
    if (std::string problem = output_file_problem(path); !problem.empty()) return problem;
    std::string temp = path + ".XXXXXX";
    // mkstemp overwrites the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) return reason("cannot create a temporary file");
    temp = name.data();

    // mkstemp makes the file private; give it the mode a new file would get.
    const mode_t mask = umask(0);
    // umask can only be read by setting it, so the old mask goes straight back; 022 gives mode
    // 0644 below.
    umask(mask);
    std::string error;
    if (fchmod(fd, 0666 & ~mask) != 0) error = reason("cannot set its mode");
    // write may take only part of the data, so done advances by what it took.
    for (std::size_t done = 0; error.empty() && done < content.size();) {
        const ssize_t n = write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = reason("cannot write");
        else done += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so path never names content still waiting to reach the disk.
    if (error.empty() && fsync(fd) != 0) error = reason("cannot flush");
    if (close(fd) != 0 && error.empty()) error = reason("cannot close");
    if (error.empty() && rename(temp.c_str(), path.c_str()) != 0) error = reason("cannot rename the temporary file");
    if (!error.empty()) unlink(temp.c_str());
    return error;
}

}  // namespace platform
