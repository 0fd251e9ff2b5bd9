#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// Closes a descriptor when the write is left, whichever way.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::string reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// A temporary name no other writer in this process or another one takes:
// the process id and a counter, and O_EXCL against anything left over.
std::string temporary_name(const std::string& name, unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".%ld.%u.%u.tmp", static_cast<long>(::getpid()), counter++, attempt);
    return "." + name + suffix;
}

struct PathParts {
    std::string folder, name;
};
PathParts split(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace

std::string output_file_problem(const std::string& path) {
    const PathParts p = split(path);
    if (p.name.empty() || p.name == "." || p.name == "..") return "not a file name";
    struct stat st {};
    if (::stat(p.folder.c_str(), &st) != 0) return reason("its folder");
    if (!S_ISDIR(st.st_mode)) return "its folder is not a folder";
    if (::access(p.folder.c_str(), W_OK | X_OK) != 0) return reason("its folder");
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return "not a regular file (a link, FIFO, device or directory is left alone)";
    return "";
}

std::string write_whole_file(const std::string& path, std::string_view bytes) {
    const PathParts p = split(path);
    if (p.name.empty() || p.name == "." || p.name == "..") return "not a file name";
    return write_whole_file(p.folder, p.name, bytes);
}

std::string write_whole_file(const std::string& dir, const std::string& name, std::string_view bytes) {
    Descriptor directory;
    directory.fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory.fd < 0) return reason("cannot open the directory");

    struct stat existing {};
    if (::fstatat(directory.fd, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(existing.st_mode)) return "not a regular file (a link, FIFO, device or directory is left alone)";
    } else if (errno != ENOENT) {
        return reason("cannot look at the file");
    }

    std::string temporary;
    Descriptor file;
    for (unsigned attempt = 0; attempt < 100 && file.fd < 0; ++attempt) {
        temporary = temporary_name(name, attempt);
        file.fd = ::openat(directory.fd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (file.fd < 0 && errno != EEXIST) return reason("cannot create a file");
    }
    if (file.fd < 0) return reason("cannot create a file");

    const char* failed = nullptr;
    if (!write_all(file.fd, bytes))
        failed = "cannot write";
    else if (::fsync(file.fd) != 0)
        failed = "cannot flush to disk";
    if (!failed) {
        const int fd = file.fd;
        file.fd = -1;
        if (::close(fd) != 0) failed = "cannot write";
    }
    if (!failed && ::renameat(directory.fd, temporary.c_str(), directory.fd, name.c_str()) != 0)
        failed = "cannot rename into place";
    if (failed) {
        std::string why = reason(failed);
        ::unlinkat(directory.fd, temporary.c_str(), 0);
        return why;
    }
    return "";
}

namespace {
constexpr size_t STREAM_BUFFER = 64 * 1024;
}

OutputStream::~OutputStream() { drop(); }

void OutputStream::drop() {
    if (file_ >= 0) ::close(file_);
    if (directory_ >= 0 && !temporary_.empty()) ::unlinkat(directory_, temporary_.c_str(), 0);
    if (directory_ >= 0) ::close(directory_);
    file_ = directory_ = -1;
    temporary_.clear();
    buffer_.clear();
}

std::string OutputStream::open(const std::string& dir, const std::string& name) {
    drop();
    failed_.clear();
    name_ = name;
    directory_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory_ < 0) return failed_ = reason("cannot open the directory");
    struct stat existing {};
    if (::fstatat(directory_, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(existing.st_mode))
            return failed_ = "not a regular file (a link, FIFO, device or directory is left alone)";
    } else if (errno != ENOENT) {
        return failed_ = reason("cannot look at the file");
    }
    for (unsigned attempt = 0; attempt < 100 && file_ < 0; ++attempt) {
        const std::string temporary = temporary_name(name, attempt);
        file_ = ::openat(directory_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (file_ >= 0) temporary_ = temporary;
        if (file_ < 0 && errno != EEXIST) return failed_ = reason("cannot create a file");
    }
    if (file_ < 0) return failed_ = reason("cannot create a file");
    return "";
}

std::string OutputStream::write(std::string_view bytes) {
    if (!failed_.empty()) return failed_;
    if (file_ < 0) return failed_ = "not open";
    buffer_.append(bytes);
    if (buffer_.size() >= STREAM_BUFFER) {
        if (!write_all(file_, buffer_)) return failed_ = reason("cannot write");
        buffer_.clear();
    }
    return "";
}

std::string OutputStream::commit() {
    if (!failed_.empty()) return failed_;
    if (file_ < 0) return failed_ = "not open";
    const char* failed = nullptr;
    if (!write_all(file_, buffer_))
        failed = "cannot write";
    else if (::fsync(file_) != 0)
        failed = "cannot flush to disk";
    if (!failed) {
        const int fd = file_;
        file_ = -1;
        if (::close(fd) != 0) failed = "cannot write";
    }
    if (!failed && ::renameat(directory_, temporary_.c_str(), directory_, name_.c_str()) != 0)
        failed = "cannot rename into place";
    if (failed) {
        failed_ = reason(failed);
        drop();
        return failed_;
    }
    temporary_.clear();
    drop();
    return "";
}

}  // namespace platform
