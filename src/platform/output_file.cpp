/*
 * Writes output files so that a reader finds either the old content or the complete new one.
 * GrowingFile gathers bytes in a hidden temporary beside the target: open creates it, append fills
 * it through a buffer, and commit flushes, syncs and renames it over the target, while discard
 * removes it. Open temporaries also stand in a fixed table, from which stop_writing, called by the
 * fatal signal handler too, deletes them. The numbered writer goes another way: it creates its
 * file directly under the first free name.
 */
#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

std::string reason(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }
// Reads errno at the call, so it must come before any cleanup that could change errno.
std::string reason(const char* what) { return reason(what, errno); }

// A write may take only part of the bytes, so what it took is cut off the front and the rest is
// tried again. On false, errno still holds the cause for the caller.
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
std::string temporary_name(const std::string& name, unsigned counter, unsigned attempt) {
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%ld.%u.%u.tmp", static_cast<long>(::getpid()), counter, attempt);
    // For out.txt in process 4321, the first file's first attempt is .out.txt.4321.0.0.tmp.
    return "." + name + suffix;
}
constexpr unsigned ATTEMPTS = 100;
// The longest temporary name a file of this name can get.
std::string longest_temporary_name(const std::string& name) { return temporary_name(name, UINT_MAX, ATTEMPTS - 1); }

struct PathParts {
    std::string folder, name;
};
// "a/b.txt" gives "a" and "b.txt", "b.txt" gives "." and "b.txt", and "/b.txt" gives "/" and
// "b.txt". A path ending in a slash gives an empty name, which the callers refuse.
PathParts split(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The temporaries open now, in fixed places so that a signal handler can
// remove them without allocating or locking.
struct Temporary {
    // A writer claims a place by turning FREE into FILLING and sets LIVE only once directory and
    // name are complete, so stop_writing never reads a half-copied name.
    std::atomic<int> state{0};  // FREE, FILLING (being set up), LIVE
    int directory = -1;
    char name[NAME_MAX + 1] = {};
};
enum { FREE, FILLING, LIVE };
constexpr int TEMPORARIES = 16;
Temporary temporaries[TEMPORARIES];

// Once set it stays set for the rest of the process; open and commit then refuse.
std::atomic<bool> stopped{false};
constexpr const char* STOPPED = "the run has failed; nothing more is written";

void on_fatal_signal(int sig) {
    const int saved = errno;
    stop_writing();
    // The signal's own end: the default action, once this handler returns.
    std::signal(sig, SIG_DFL);
    // The signal is blocked while its own handler runs, so this one stays pending and ends the
    // program after the return.
    std::raise(sig);
    errno = saved;
}

// Signals whose default action ends the program; they get the handler above
// unless the program handles or ignores them itself.
void catch_fatal_signals() {
    static std::atomic<bool> done{false};
    // Only the first call installs the handlers; later ones return here.
    if (done.exchange(true)) return;
    static const int fatal[] = {
        SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGSEGV, SIGUSR1,
        SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGIO
        SIGIO,
#endif
#ifdef SIGPWR
        SIGPWR,
#endif
#ifdef SIGSTKFLT
        SIGSTKFLT,
#endif
    };
    auto take = [](int sig) {
        struct sigaction old {};
        // The flag is tested first because sa_handler and sa_sigaction may share storage, so with
        // SA_SIGINFO set sa_handler says nothing. Signals the system does not let a program query
        // are skipped as well.
        if (::sigaction(sig, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL) return;
        struct sigaction act {};
        act.sa_handler = on_fatal_signal;
        sigemptyset(&act.sa_mask);
        ::sigaction(sig, &act, nullptr);
    };
    for (const int sig : fatal) take(sig);
#if defined(SIGRTMIN) && defined(SIGRTMAX)
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) take(sig);
#endif
}

// Its place, or -1 when all are taken (the file is then only removed by
// the ordinary ways).
int remember_temporary(int directory, const std::string& name) {
    catch_fatal_signals();
    if (name.size() > NAME_MAX) return -1;
    for (int i = 0; i < TEMPORARIES; ++i) {
        int expected = FREE;
        // The exchange lets only one thread win a free place; a loser moves on to the next.
        if (!temporaries[i].state.compare_exchange_strong(expected, FILLING)) continue;
        temporaries[i].directory = directory;
        std::memcpy(temporaries[i].name, name.c_str(), name.size() + 1);
        temporaries[i].state.store(LIVE);
        return i;
    }
    return -1;
}

// A slot of -1 (none taken) is ignored, so discard can call this whatever happened before.
void forget_temporary(int slot) {
    if (slot >= 0) temporaries[slot].state.store(FREE);
}

constexpr size_t BUFFER_BYTES = 64 * 1024;

}  // namespace

// The flag goes up before the temporaries are removed, so a commit that checks afterwards gives
// up. It uses only atomics and unlinkat, as it also runs inside a signal handler.
void stop_writing() {
    stopped.store(true);
    for (Temporary& t : temporaries)
        if (t.state.load() == LIVE) ::unlinkat(t.directory, t.name, 0);
}

bool writing_stopped() { return stopped.load(); }

GrowingFile::~GrowingFile() { discard(); }

// Returns an empty string on success, else the reason. A file still open from before is discarded
// first, and the target itself is not touched until commit.
std::string GrowingFile::open(const std::string& path) {
    discard();
    if (writing_stopped()) return STOPPED;
    const PathParts p = split(path);
    if (p.name.empty() || p.name == "." || p.name == "..") return "not a file name";
    // The descriptor is kept so that creating, renaming and removing all act in this same folder,
    // even if its path comes to mean another one meanwhile.
    directory_ = ::open(p.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory_ < 0) return reason("cannot open the directory");

    struct stat existing {};
    if (::fstatat(directory_, p.name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(existing.st_mode)) {
            discard();
            return "not a regular file (a link, FIFO, device or directory is left alone)";
        }
    } else if (errno != ENOENT) {
        // The text is made before discard, whose system calls may overwrite errno.
        const std::string why = reason("cannot look at the file");
        discard();
        return why;
    }

    static std::atomic<unsigned> counter{0};
    const unsigned number = counter++;
    // Only a name already taken leads to another attempt; any other error returns from inside the
    // loop.
    for (unsigned attempt = 0; attempt < ATTEMPTS && file_ < 0; ++attempt) {
        temporary_ = temporary_name(p.name, number, attempt);
        // Signals wait while the file is created and remembered, so that
        // none comes between the two and leaves it behind.
        sigset_t all, before;
        sigfillset(&all);
        ::sigprocmask(SIG_BLOCK, &all, &before);
        file_ = ::openat(directory_, temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Saved at once, since the calls that follow may change errno.
        const int error = errno;
        if (file_ >= 0) slot_ = remember_temporary(directory_, temporary_);
        ::sigprocmask(SIG_SETMASK, &before, nullptr);
        if (file_ < 0) {
            // Only a name this writer has created is ever removed: one that
            // exists already (EEXIST) is another writer's.
            temporary_.clear();
            if (error != EEXIST) {
                discard();
                return reason("cannot create a file", error);
            }
        }
    }
    if (file_ < 0) {
        discard();
        return reason("cannot create a file", EEXIST);
    }
    name_ = p.name;
    error_ = 0;
    size_ = 0;
    buffer_.clear();
    return "";
}

bool GrowingFile::flush_buffer() {
    // The first error sticks until the next open: nothing more is written after it, and the buffer
    // is emptied either way.
    if (error_ == 0 && !write_all(file_, buffer_)) error_ = errno;
    buffer_.clear();
    return error_ == 0;
}

bool GrowingFile::append(std::string_view bytes) {
    if (file_ < 0 || error_ != 0) return false;
    size_ += bytes.size();
    // With 60000 bytes waiting, 10000 more would pass 65536, so the 60000 are written first and
    // the 10000 then wait in the buffer.
    if (buffer_.size() + bytes.size() > BUFFER_BYTES && !flush_buffer()) return false;
    // A block this large goes straight to the file. The order holds, because any bytes that were
    // waiting made the sum exceed the limit and were flushed above.
    if (bytes.size() >= BUFFER_BYTES) {
        if (!write_all(file_, bytes)) error_ = errno;
        return error_ == 0;
    }
    buffer_.append(bytes);
    return true;
}

std::string GrowingFile::commit() {
    if (file_ < 0) return "not open";
    std::string why;
    if (writing_stopped())
        why = STOPPED;
    else if (!flush_buffer())
        why = reason("cannot write", error_);
    else if (::fsync(file_) != 0)
        why = reason("cannot flush to disk");
    if (why.empty()) {
        const int fd = file_;
        // Cleared before the close, so that discard does not close the same descriptor number
        // again, which another file may have by then.
        file_ = -1;
        if (::close(fd) != 0) why = reason("cannot write");
    }
    if (why.empty()) {
        // Signals wait while the file is put in place, so that a run ended
        // by one puts nothing in place after it.
        sigset_t all, before;
        sigfillset(&all);
        ::sigprocmask(SIG_BLOCK, &all, &before);
        // Checked again, as a stop may have come during the flush and the sync.
        if (writing_stopped())
            why = STOPPED;
        else if (::renameat(directory_, temporary_.c_str(), directory_, name_.c_str()) != 0)
            why = reason("cannot rename into place");
        if (why.empty()) {
            // The temporary name is gone after the rename, so both the table and discard must stop
            // referring to it.
            forget_temporary(slot_);
            slot_ = -1;
            temporary_.clear();
        }
        ::sigprocmask(SIG_SETMASK, &before, nullptr);
    }
    // After a success this only closes the folder and frees the buffer; after a failure it also
    // removes the temporary.
    discard();
    return why;
}

// Can be called in any state, also twice. The order matters: the place in the table is given up
// after the file is removed and before the folder is closed, as stop_writing uses that descriptor
// while the place is LIVE.
void GrowingFile::discard() {
    if (file_ >= 0) ::close(file_);
    file_ = -1;
    if (!temporary_.empty() && directory_ >= 0) ::unlinkat(directory_, temporary_.c_str(), 0);
    forget_temporary(slot_);
    slot_ = -1;
    temporary_.clear();
    if (directory_ >= 0) ::close(directory_);
    directory_ = -1;
    buffer_.clear();
    buffer_.shrink_to_fit();
}

// Looks for what would make open fail, without creating anything; an empty string means no problem
// was found. The folder may be reached through a link, but the file itself may not be one.
std::string output_file_problem(const std::string& path) {
    const PathParts p = split(path);
    if (p.name.empty() || p.name == "." || p.name == "..") return "not a file name";
    struct stat st {};
    if (::stat(p.folder.c_str(), &st) != 0) return reason("its folder");
    if (!S_ISDIR(st.st_mode)) return "its folder is not a folder";
    if (::access(p.folder.c_str(), W_OK | X_OK) != 0) return reason("its folder");
    // The file is first written under a longer temporary name beside it.
    const long longest = ::pathconf(p.folder.c_str(), _PC_NAME_MAX);
    // pathconf gives -1 on an error or when there is no fixed limit; NAME_MAX serves then.
    const size_t limit = longest > 0 ? static_cast<size_t>(longest) : NAME_MAX;
    // For out.txt in process 4321 this is 31: a dot, 7 for the name and 23 for
    // .4321.4294967295.99.tmp.
    const size_t temporary = longest_temporary_name(p.name).size();
    if (temporary > limit)
        return "file name too long (it is written first as a temporary file of " + std::to_string(temporary) +
               " characters, more than the folder's " + std::to_string(limit) + ")";
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return "not a regular file (a link, FIFO, device or directory is left alone)";
    return "";
}

std::string write_whole_file(const std::string& path, std::string_view bytes) {
    GrowingFile file;
    if (std::string why = file.open(path); !why.empty()) return why;
    // The result can be ignored: a failed append leaves its error in the object, and commit
    // reports it.
    file.append(bytes);
    return file.commit();
}

std::string write_new_numbered_file(const std::string& dir, std::string_view stem, std::string_view extension,
                                    std::string_view bytes, std::string& name) {
    // Past this many taken names something else is wrong with the folder.
    constexpr int MAX_NUMBER = 100000;
    for (int n = 1; n <= MAX_NUMBER; ++n) {
        name = std::string(stem) + '-' + std::to_string(n) + std::string(extension);
        const std::string path = (dir.empty() ? std::string(".") : dir) + '/' + name;
        // O_EXCL tests and claims the name in one step, so two writers cannot get the same number.
        // With shot-1.png and shot-2.png present, shot-3.png is created.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return std::strerror(errno);
        }
        size_t done = 0;
        int error = 0;
        while (done < bytes.size()) {
            const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (w < 0 && errno == EINTR) continue;
            // A write that takes nothing counts as an I/O error, so the loop cannot spin forever.
            if (w <= 0) {
                error = w < 0 ? errno : EIO;
                break;
            }
            done += static_cast<size_t>(w);
        }
        // A failed close counts too, but does not replace an earlier write error.
        if (::close(fd) != 0 && error == 0) error = errno;
        if (error != 0) {
            ::unlink(path.c_str());
            return std::strerror(error);
        }
        return "";
    }
    name.clear();
    return "every name up to " + std::string(stem) + '-' + std::to_string(MAX_NUMBER) + std::string(extension) +
           " is taken";
}

}  // namespace platform
