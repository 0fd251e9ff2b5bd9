// Drives the window backend for the window test. Draws a test screen, then
// polls the mouse driver the way a menu does and answers the backend
// contract's commands (tests/support/backend_probe.h) read from standard
// input, one per line, with one line on standard output; "exit" closes the
// graphics mode and ends with status 0.
// At start it prints "ready cursor 0|1" after resetting the driver.

#include "platform/backend.h"
#include "platform/dos_intr.h"
#include "platform/graphics.h"
#include "platform/runtime.h"
#include "support/backend_probe.h"

#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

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

bool cursor_shown() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

void answer(const std::string& command) {
    if (command == "exit") {
        closegraph();
        std::exit(0);
    }
    std::printf("%s\n", probe_answer(command, cursor_shown).c_str());
    std::fflush(stdout);
}

}  // namespace

int main() {
    platform::start(platform::CommandLine{});
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    draw_test_screen();
    mouse_call(0);
    std::printf("ready cursor %d\n", cursor_shown() ? 1 : 0);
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
        mouse_call(3);
    }
    closegraph();
    return 0;
}
