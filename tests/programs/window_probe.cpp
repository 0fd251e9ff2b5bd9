// Drives the window backend for the window test. Draws a test screen, then
// polls the mouse driver the way a menu does and answers commands read from
// standard input, one per line, with one line on standard output:
//   pos          -> "pos X Y BUTTONS"   (function 3)
//   rel          -> "rel LEFT RIGHT"    (function 6 for buttons 0 and 1)
//   show | hide  -> "cursor 0|1"        (function 1 | 2, then the system pointer)
//   keys N       -> "keys C1 .. CN"     (N getch calls)
//   delay MS     -> "delay ELAPSED_MS"
//   tone HZ MS   -> "tone done"         (sound, delay, nosound)
//   exit         -> closes the graphics mode and ends with status 0
// At start it prints "ready cursor 0|1" after resetting the driver.

#include "platform/backend.h"
#include "platform/dos_intr.h"
#include "platform/graphics.h"
#include "platform/runtime.h"

#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

REGPACK mouse(unsigned short function, unsigned short bx = 0) {
    REGPACK r{};
    r.r_ax = function;
    r.r_bx = bx;
    intr(0x33, &r);
    return r;
}

int cursor_shown() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE ? 1 : 0; }

// A menu's busy loop: position queries for about ms milliseconds.
void poll_for(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) mouse(3);
}

void draw_test_screen() {
    cleardevice();
    const int colours[] = {BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY, YELLOW};
    for (int i = 0; i < 8; ++i) {
        setfillstyle(SOLID_FILL, colours[i]);
        setcolor(WHITE);
        bar3d(40 + i * 70, 300, 90 + i * 70, 440, 0, 0);
    }
    setcolor(LIGHTRED);
    line(0, 0, 639, 479);
    line(639, 0, 0, 479);
    setcolor(WHITE);
    moveto(0, 0);
    lineto(639, 0);
    lineto(639, 479);
    lineto(0, 479);
    lineto(0, 0);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    setcolor(YELLOW);
    outtextxy(40, 40, "window probe");
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    setcolor(LIGHTCYAN);
    outtextxy(40, 100, "Triplex 640 x 480");
}

void answer(const std::string& command) {
    std::istringstream in(command);
    std::string verb;
    in >> verb;
    if (verb == "pos") {
        poll_for(50);
        const REGPACK r = mouse(3);
        std::printf("pos %u %u %u\n", r.r_cx, r.r_dx, r.r_bx);
    } else if (verb == "rel") {
        poll_for(50);
        const unsigned left = mouse(6, 0).r_bx;
        const unsigned right = mouse(6, 1).r_bx;
        std::printf("rel %u %u\n", left, right);
    } else if (verb == "show" || verb == "hide") {
        mouse(verb == "show" ? 1 : 2);
        std::printf("cursor %d\n", cursor_shown());
    } else if (verb == "keys") {
        int n = 0;
        in >> n;
        std::string codes = "keys";
        for (int i = 0; i < n; ++i) codes += " " + std::to_string(getch());
        std::printf("%s\n", codes.c_str());
    } else if (verb == "delay") {
        unsigned ms = 0;
        in >> ms;
        const auto t0 = std::chrono::steady_clock::now();
        delay(ms);
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - t0);
        std::printf("delay %lld\n", static_cast<long long>(elapsed.count()));
    } else if (verb == "tone") {
        unsigned hz = 0, ms = 0;
        in >> hz >> ms;
        sound(hz);
        delay(ms);
        nosound();
        std::printf("tone done\n");
    } else if (verb == "exit") {
        closegraph();
        std::exit(0);
    } else {
        std::printf("unknown %s\n", verb.c_str());
    }
    std::fflush(stdout);
}

}  // namespace

int main() {
    platform::start(platform::CommandLine{});
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    draw_test_screen();
    mouse(0);
    std::printf("ready cursor %d\n", cursor_shown());
    std::fflush(stdout);

    std::string pending;
    for (;;) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        if (poll(&fd, 1, 0) > 0) {
            char buf[256];
            const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
            if (n <= 0) break;
            pending.append(buf, static_cast<size_t>(n));
            for (size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
                const std::string command = pending.substr(0, eol);
                pending.erase(0, eol + 1);
                answer(command);
            }
        }
        mouse(3);
    }
    closegraph();
    return 0;
}
