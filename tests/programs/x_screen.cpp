// What a user of a window sees on the X display in $DISPLAY, for the window
// test.
//
//   x_screen start [--idle-ms MS] -- PROGRAM [ARGS...]
//     Starts the program and measures the time from launch until its first
//     picture is on the screen (the title strip's yellow in the root
//     window's middle column), its peak memory and its processor use while
//     it waits; then ends it with SIGINT. Prints "first_frame_ms N",
//     "peak_rss_kb N", "idle_cpu_percent P" and "exit_status N"; exits 1
//     when no picture came. The program's standard error is this tool's.
//
//   x_screen hash X Y W H
//     Prints a hash of the pixels of that rectangle of the root window.
//
//   x_screen colours X Y W H
//     Prints the colours of that rectangle, one "RRGGBB count" a line.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned long TITLE_YELLOW = 0xFFFF55;

double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Pixels of the colour in one column of the root window, through the middle
// and a little right of it (off the line between the two title buttons).
int colour_pixels(Display* display, unsigned long rgb) {
    const int screen = DefaultScreen(display);
    const int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
    XImage* image = XGetImage(display, RootWindow(display, screen), width / 2 + width / 48, 0, 1,
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return 0;
    int n = 0;
    for (int y = 0; y < height; ++y)
        if ((XGetPixel(image, 0, y) & 0xFFFFFF) == rgb) ++n;
    XDestroyImage(image);
    return n;
}

// User plus system time of a process, in clock ticks.
long cpu_ticks(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return utime + stime;
}

long peak_rss_kb(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(f, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

int usage() {
    std::fprintf(stderr,
                 "usage: x_screen start [--idle-ms MS] -- PROGRAM [ARGS...]\n"
                 "       x_screen hash X Y W H\n"
                 "       x_screen colours X Y W H\n");
    return 2;
}

int hash(Display* display, int x, int y, int w, int h) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(w),
                              static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (image == nullptr) return 1;
    uint64_t fnv = 14695981039346656037ull;
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            fnv ^= XGetPixel(image, col, row) & 0xFFFFFF;
            fnv *= 1099511628211ull;
        }
    XDestroyImage(image);
    std::printf("%016llx\n", static_cast<unsigned long long>(fnv));
    return 0;
}

int colours(Display* display, int x, int y, int w, int h) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(w),
                              static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (image == nullptr) return 1;
    std::map<unsigned long, long> counts;
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) ++counts[XGetPixel(image, col, row) & 0xFFFFFF];
    XDestroyImage(image);
    for (const auto& [rgb, n] : counts) std::printf("%06lX %ld\n", rgb, n);
    return 0;
}

int start(Display* display, long idle_ms, char** program) {
    const auto t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(program[0], program);
        _exit(127);
    }
    double first_frame = -1;
    while (ms_since(t0) < 10000) {
        if (colour_pixels(display, TITLE_YELLOW) >= 10) {
            first_frame = ms_since(t0);
            break;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) break;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (first_frame < 0) {
        std::printf("first_frame_ms none\n");
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return 1;
    }
    std::printf("first_frame_ms %.0f\n", first_frame);

    // Let the start settle, then measure the waiting program.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const long ticks0 = cpu_ticks(pid);
    const auto t1 = Clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(idle_ms));
    const long ticks = cpu_ticks(pid) - ticks0;
    const double seconds = ms_since(t1) / 1000.0;
    std::printf("peak_rss_kb %ld\n", peak_rss_kb(pid));
    std::printf("idle_cpu_percent %.1f\n", 100.0 * static_cast<double>(ticks) / sysconf(_SC_CLK_TCK) / seconds);

    kill(pid, SIGINT);
    int status = 0;
    waitpid(pid, &status, 0);
    std::printf("exit_status %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "x_screen: cannot open the display\n");
        return 2;
    }
    int status = 2;
    const std::string command = argv[1];
    if ((command == "hash" || command == "colours") && argc == 6) {
        const auto read = command == "hash" ? hash : colours;
        status = read(display, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    } else if (command == "start") {
        long idle_ms = 3000;
        int i = 2;
        if (i + 1 < argc && std::strcmp(argv[i], "--idle-ms") == 0) {
            idle_ms = std::atol(argv[i + 1]);
            i += 2;
        }
        if (i + 1 < argc && std::strcmp(argv[i], "--") == 0)
            status = start(display, idle_ms, argv + i + 1);
        else
            status = usage();
    } else {
        status = usage();
    }
    XCloseDisplay(display);
    return status;
}
