// Continuous rotation: one step a second about an axis drawn at random (a
// random point set) or taken from a fixed cycle (the cube), until a key.
// A file's or the cube's step that no one can see (the script runner's
// between its shots) turns the view but is not drawn, so that the rotation
// of a large hull costs its seen steps only; the pictures are the same
// either way, since the screen is cleared after each such step. A random
// set (at most 32767 points) has every step drawn: its drawing is not
// confined to the area each step clears.
#include "hull/hull.h"
#include "layout/layout.h"
#include "platform/graphics.h"
#include "platform/run_outputs.h"
#include "platform/runtime.h"
#include "ui/mouse.h"
#include "ui/ui.h"
#include "view/view.h"

void spin_until_key() {
    int i = 0;
    int p;
    mouseoff();
    // A random set turns inside the drawing area, under the menu; any other
    // set on a cleared screen (a fitted file's faces clipped to the area).
    if (points_were_generated == 1)
        clear_drawing_area();
    else
        cleardevice();
    dos::srand(static_cast<unsigned>(dos::time(nullptr)));
    // A page offers its any key while the hull spins.
    platform::publish("keys", "any");
    while (kbhit() == 0) {
        if (points_were_generated == 1) {
            p = static_cast<int32_t>(dos::rand()) * 3 / 32768;
        } else {
            i = i + 1;
            p = i % 3;
        }
        rotate_step(p);
        clear_drawing_area();
        if (points_were_generated == 1) {
            draw_matrix_wireframe();
            delay(1000);
        } else {
            if (frame_seen_within(1000)) fill_visible_faces(MAPPING_B);
            delay(1000);
            cleardevice();
        }
        // The cube's cycle runs 3..51 after its first lap.
        if (i == 51) i = 2;
    }
    getch();
    platform::publish("keys", "");
    show_rotation_banner(BANNER_RANDOM);
    draw_rotation_menu();
    draw_matrix_wireframe();
    mouseon();
}
