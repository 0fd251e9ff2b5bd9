// Measures, on a running hulldemo window, how long a button takes to light
// up after the pointer moves onto it: the pointer is warped off the button,
// then onto it, and the window's pixel there is read back until it changes.
//
//   pointer_latency at WINDOW SX SY
//       prints the window position of the centre of screen pixel (SX, SY)
//   pointer_latency latency WINDOW SX SY OUT_X OUT_Y ROUNDS
//       prints one line per round and a summary "latency median M max X ms"
//
// Screen pixels are the program's 640 x 480; the window may be scaled
// (letterboxed, centred), as the window backend draws it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Target {
    Display* display;
    Window window;
};

struct Point {
    int x, y;
};

Point window_point(const Target& t, int sx, int sy) {
    XWindowAttributes a;
    XGetWindowAttributes(t.display, t.window, &a);
    const double s = std::min(a.width / 640.0, a.height / 480.0);
    const int ox = static_cast<int>((a.width - static_cast<int>(640 * s)) / 2);
    const int oy = static_cast<int>((a.height - static_cast<int>(480 * s)) / 2);
    return {ox + static_cast<int>((sx + 0.5) * s), oy + static_cast<int>((sy + 0.5) * s)};
}

unsigned long pixel_at(const Target& t, Point p) {
    XImage* image = XGetImage(t.display, t.window, p.x, p.y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return ~0ul;
    const unsigned long v = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return v;
}

void warp(const Target& t, Point p) {
    XWarpPointer(t.display, None, t.window, 0, 0, 0, 0, p.x, p.y);
    XFlush(t.display);
}

// Waits until the pixel differs from (changed) or equals (!changed) v;
// the time it took in ms, or a negative number after timeout_ms.
double wait_pixel(const Target& t, Point p, unsigned long v, bool changed, double timeout_ms) {
    const auto start = Clock::now();
    for (;;) {
        const bool differs = pixel_at(t, p) != v;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (differs == changed) return ms;
        if (ms > timeout_ms) return -1;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

int usage() {
    std::fprintf(stderr,
                 "usage: pointer_latency at WINDOW SX SY\n"
                 "       pointer_latency latency WINDOW SX SY OUT_X OUT_Y ROUNDS\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) return usage();
    const std::string command = argv[1];
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "pointer_latency: cannot open the display\n");
        return 1;
    }
    const Target t{display, static_cast<Window>(std::strtoul(argv[2], nullptr, 0))};
    const int sx = std::atoi(argv[3]), sy = std::atoi(argv[4]);
    if (command == "at") {
        const Point p = window_point(t, sx, sy);
        std::printf("%d %d\n", p.x, p.y);
        return 0;
    }
    if (command != "latency" || argc != 8) return usage();
    const Point in = window_point(t, sx, sy);
    const Point out = window_point(t, std::atoi(argv[5]), std::atoi(argv[6]));
    const int rounds = std::max(1, std::atoi(argv[7]));

    warp(t, out);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const unsigned long resting = pixel_at(t, in);
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        // Let the program settle into its idle wait before each move.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        warp(t, in);
        const double ms = wait_pixel(t, in, resting, true, 2000);
        if (ms < 0) {
            std::fprintf(stderr, "pointer_latency: round %d: no highlight within 2 s\n", i + 1);
            return 1;
        }
        times.push_back(ms);
        std::printf("round %d: %.1f ms\n", i + 1, ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        warp(t, out);
        if (wait_pixel(t, in, resting, false, 2000) < 0) {
            std::fprintf(stderr, "pointer_latency: round %d: the button was not restored\n", i + 1);
            return 1;
        }
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    std::printf("latency median %.1f max %.1f ms\n", sorted[sorted.size() / 2], sorted.back());
    XCloseDisplay(display);
    return 0;
}
