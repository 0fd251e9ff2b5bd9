// The farewell screen: a face, two lines typed letter by letter with a beep
// and a flash of the mouth for every letter, a low tone between them.
#include <cstring>

#include "platform/graphics.h"
#include "platform/run_outputs.h"
#include "platform/runtime.h"
#include "ui/ui.h"

namespace {

// The mouth: the 8x8 font's "." magnified 8 times, twice.
void dots() {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 8);
    outtextxy(38, 45, ".");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 8);
    outtextxy(53, 45, ".");
}

}  // namespace

void draw_farewell_face() {
    static const char filled[2] = {2, 0};
    static const char outlined[2] = {1, 0};
    setcolor(LIGHTRED);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 15);
    outtextxy(10, 10, filled);
    setcolor(LIGHTGREEN);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 15);
    outtextxy(10, 10, outlined);
}

void type_line(int x, int y, const char* text, char colour) {
    delay(1000);
    setcolor(YELLOW);
    setfillstyle(SOLID_FILL, YELLOW);
    bar3d(150, y - 2, 535, y + 30, 0, 0);
    const int length = static_cast<int>(std::strlen(text));
    for (int i = 0; i < length; i++) {
        const char c[2] = {text[i], '\0'};
        setcolor(colour);
        settextstyle(SMALL_FONT, HORIZ_DIR, 8);
        outtextxy(x, y, c);
        if (text[i] != ' ') {
            setcolor(LIGHTRED);
            dots();
            delay(100);
            sound(5500);
            delay(100);
            nosound();
            setcolor(LIGHTGREEN);
            dots();
        }
        delay(100);
        x += 13;
    }
}

void farewell() {
    cleardevice();
    draw_farewell_face();
    type_line(250, 65, "BYE! BYE! BYE", LIGHTRED);
    sound(500);
    delay(700);
    nosound();
    type_line(175, 300, "PRESS ANY KEY TO FINISH...", LIGHTMAGENTA);
    platform::publish("keys", "any");
    getch();
    platform::publish("keys", "");
}
