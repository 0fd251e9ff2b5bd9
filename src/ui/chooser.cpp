// The point-set chooser: the title strip split into "Example: Cube" and
// "Random: n vertex", and the point-count prompt behind the second.
#include <string>

#include "hull/hull.h"
#include "layout/layout.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/run_outputs.h"
#include "platform/runtime.h"
#include "ui/button.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/ui.h"

namespace {

const Button buttons[2] = {
    {{10, 20, 310, 70}, {{65, 30, "Example: Cube"}, {0, 0, nullptr}}, BLACK, false},
    {{310, 20, 620, 70}, {{370, 30, "Random: n vertex"}, {0, 0, nullptr}}, BLACK, false},
};

constexpr int MAX_COUNT = 32767;

// Blanks the echo of the digits (which may run past the bar's right edge)
// and puts back the bar's right outline.
void erase_echo(int outline) {
    setcolor(BLACK);
    setfillstyle(SOLID_FILL, BLACK);
    bar3d(PROMPT.bar.x2 + 1, PROMPT.bar.y1 + 1, getmaxx(), PROMPT.bar.y2 - 1, 0, 0);
    setcolor(LIGHTCYAN);
    setfillstyle(SOLID_FILL, LIGHTCYAN);
    bar3d(PROMPT.echo_x, PROMPT.bar.y1 + 1, PROMPT.bar.x2 - 1, PROMPT.bar.y2 - 1, 0, 0);
    setcolor(outline);
    line(PROMPT.bar.x2, PROMPT.bar.y1, PROMPT.bar.x2, PROMPT.bar.y2);
    setcolor(CYAN);
}

void echo_digit(int i, char digit) {
    const char c[2] = {digit, '\0'};
    outtextxy(PROMPT.echo_x + PROMPT.echo_pitch * i, PROMPT.echo_y, c);
}

// The value of the digits, saturated just above the largest count.
long value_of(const std::string& digits) {
    long n = 0;
    for (char d : digits) {
        n = n * 10 + (d - '0');
        if (n > MAX_COUNT) return MAX_COUNT + 1;
    }
    return n;
}

}  // namespace

std::span<const Button> chooser_buttons() { return buttons; }

int read_point_count() {
    const int outline = getcolor();
    setfillstyle(SOLID_FILL, LIGHTCYAN);
    bar3d(PROMPT.bar.x1, PROMPT.bar.y1, PROMPT.bar.x2, PROMPT.bar.y2, 0, 0);
    setcolor(CYAN);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    outtextxy(PROMPT.label.x, PROMPT.label.y, PROMPT.label.text);
    setcolor(CYAN);

    // A page offers its key pad while the number is typed.
    platform::publish("keys", "digits");
    struct KeysTaken {
        ~KeysTaken() { platform::publish("keys", ""); }
    } keys_taken;
    bool message_shown = false;
    for (;;) {
        std::string digits;
        int c = getch();
        while (c != keyboard::KEY_ENTER) {
            if (message_shown) {
                erase_echo(outline);
                message_shown = false;
            }
            if (c == 0) {
                getch();  // a key without a character: drop its second code
            } else if (c >= '0' && c <= '9') {
                echo_digit(static_cast<int>(digits.size()), static_cast<char>(c));
                digits.push_back(static_cast<char>(c));
            } else if (c == keyboard::KEY_BACKSPACE && !digits.empty()) {
                digits.pop_back();
                erase_echo(outline);
                for (size_t i = 0; i < digits.size(); i++) echo_digit(static_cast<int>(i), digits[i]);
            }
            c = getch();
        }
        const long n = value_of(digits);
        if (n <= MAX_COUNT) return static_cast<int>(n);

        // Too many points: say so in the echo place and read a new number.
        erase_echo(outline);
        setcolor(RED);
        outtextxy(PROMPT.echo_x, PROMPT.echo_y, "max 32767");
        setcolor(CYAN);
        message_shown = true;
    }
}

void choose_point_set() {
    draw_title_strip();
    setcolor(LIGHTGRAY);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    outtextxy(65, 30, "Example: Cube");
    outtextxy(370, 30, "Random: n vertex");
    initmouse();
    mouseon();
    // The highlight sets triplex before its label; the restore sets no style.
    Menu menu{buttons, {TRIPLEX_FONT, -1}};
    // A choice ends the chooser once the pointer has left its button.
    menu.act = [&menu](std::size_t i) {
        ReadVertices(i == 0 ? 0 : static_cast<int16_t>(read_point_count()));
        menu.running = false;
    };
    run_menu(menu);
    mouseoff();
}

void skip_chooser() {
    initmouse();
    setcolor(BLACK);
    setfillstyle(SOLID_FILL, YELLOW);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
}
