// Checks the shots and tones of tests/scripts/session.script, run by the
// scripted runner: every frame shows what that step of the session draws.
//   session_check OUTDIR
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "layout/layout.h"
#include "platform/graphics.h"

namespace {

int failures = 0;

#define CHECK(cond)                                                              \
    do {                                                                         \
        if (!(cond)) {                                                           \
            std::cerr << __FILE__ << ":" << __LINE__ << ": failed: " #cond "\n"; \
            failures++;                                                          \
        }                                                                        \
    } while (0)

struct Shot {
    std::vector<int> px;  // colour numbers, -1 for a colour off the palette
    bool ok = false;
    int at(int x, int y) const { return px[y * SCREEN_WIDTH + x]; }
    int count(int x1, int y1, int x2, int y2, int c) const {
        int n = 0;
        for (int y = y1; y <= y2; y++)
            for (int x = x1; x <= x2; x++) n += at(x, y) == c;
        return n;
    }
    int not_black(int x1, int y1, int x2, int y2) const {
        return (x2 - x1 + 1) * (y2 - y1 + 1) - count(x1, y1, x2, y2, BLACK);
    }
    std::vector<int> region(int x1, int y1, int x2, int y2) const {
        std::vector<int> out;
        for (int y = y1; y <= y2; y++)
            for (int x = x1; x <= x2; x++) out.push_back(at(x, y));
        return out;
    }
};

Shot load(const std::string& path) {
    Shot s;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        std::cerr << path << ": " << image.message << "\n";
        failures++;
        return s;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    if (image.width != SCREEN_WIDTH || image.height != SCREEN_HEIGHT ||
        !png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        std::cerr << path << ": not a readable 640 x 480 image\n";
        png_image_free(&image);
        failures++;
        return s;
    }
    s.px.resize(SCREEN_WIDTH * SCREEN_HEIGHT);
    for (size_t i = 0; i < s.px.size(); i++) {
        const uint32_t c = (uint32_t(rgb[3 * i]) << 16) | (uint32_t(rgb[3 * i + 1]) << 8) | rgb[3 * i + 2];
        s.px[i] = -1;
        for (int k = 0; k < 16; k++)
            if (vga_palette[k] == c) s.px[i] = k;
    }
    s.ok = true;
    return s;
}

const ScreenRect (&BUTTON)[6] = MENU_BUTTONS;

bool highlighted(const Shot& s, int b) { return s.at(BUTTON[b].x1 + 2, BUTTON[b].y1 + 2) == BLUE; }
bool resting(const Shot& s, int b) { return s.at(BUTTON[b].x1 + 2, BUTTON[b].y1 + 2) == YELLOW; }
std::vector<int> button(const Shot& s, int b) {
    return s.region(BUTTON[b].x1, BUTTON[b].y1, BUTTON[b].x2, BUTTON[b].y2);
}
std::vector<int> strip(const Shot& s) {
    return s.region(TITLE_STRIP.x1, TITLE_STRIP.y1, TITLE_STRIP.x2, TITLE_STRIP.y2);
}
std::vector<int> area(const Shot& s) {
    return s.region(DRAWING_AREA.x1, DRAWING_AREA.y1, DRAWING_AREA.x2, DRAWING_AREA.y2);
}

// A banner: a yellow strip with light blue text.
bool banner(const Shot& s) { return s.at(12, 22) == YELLOW && s.count(11, 21, 619, 69, LIGHTBLUE) > 200; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: session_check OUTDIR\n";
        return 2;
    }
    const std::string dir = argv[1];
    std::map<std::string, Shot> shot;
    for (const char* name : {"chooser", "first_view", "oxy", "perspective", "oyz", "oblique", "rotation_menu", "ox",
                             "oy", "oz", "fill", "spinning", "stopped", "back", "farewell"}) {
        shot[name] = load(dir + "/" + name + ".png");
        if (!shot[name].ok) return 1;
    }

    // The chooser with the pointer on "Example: Cube".
    const Shot& chooser = shot["chooser"];
    CHECK(chooser.at(12, 22) == BLUE);
    CHECK(chooser.count(311, 21, 619, 69, LIGHTGRAY) > 100);
    CHECK(chooser.not_black(0, 71, 639, 479) == 0);

    // First view: oblique banner, the cube's wireframe, six resting buttons.
    const Shot& first = shot["first_view"];
    CHECK(banner(first));
    CHECK(first.not_black(216, 86, 638, 478) > 200);
    for (int b = 0; b < 6; b++) CHECK(resting(first, b));
    CHECK(first.count(1, 401, 209, 459, RED) > 50);

    // Each projection: its own banner and drawing, its button lit.
    const char* projections[] = {"oxy", "perspective", "oyz", "oblique"};
    for (int i = 0; i < 4; i++) {
        const Shot& s = shot[projections[i]];
        CHECK(banner(s));
        CHECK(highlighted(s, i + 1));
        CHECK(s.not_black(216, 86, 638, 478) > 200);
        for (int j = 0; j < i; j++) {
            CHECK(strip(s) != strip(shot[projections[j]]));
            CHECK(area(s) != area(shot[projections[j]]));
        }
    }
    CHECK(strip(shot["oblique"]) == strip(first));
    CHECK(area(shot["oblique"]) == area(first));

    // The rotation menu opens with its first button lit, the rest resting,
    // BACK in red, and the last projection still shown.
    const Shot& menu = shot["rotation_menu"];
    CHECK(highlighted(menu, 0));
    for (int b = 1; b < 6; b++) CHECK(resting(menu, b));
    CHECK(button(menu, 5) != button(first, 5));
    CHECK(menu.count(1, 401, 209, 459, RED) > 50);
    CHECK(strip(menu) == strip(shot["oblique"]));
    CHECK(area(menu) == area(shot["oblique"]));

    // The three rotations: a banner each, a wireframe with white axes.
    const char* turns[] = {"ox", "oy", "oz"};
    for (int i = 0; i < 3; i++) {
        const Shot& s = shot[turns[i]];
        CHECK(banner(s));
        CHECK(s.count(216, 86, 638, 478, WHITE) > 50);
        CHECK(area(s) != area(menu));
        for (int j = 0; j < i; j++) CHECK(area(s) != area(shot[turns[j]]));
    }
    CHECK(strip(shot["ox"]) != strip(shot["oy"]));
    CHECK(strip(shot["oy"]) != strip(shot["oz"]));
    CHECK(highlighted(shot["ox"], 0));
    CHECK(highlighted(shot["oy"], 1));
    CHECK(highlighted(shot["oz"], 3));

    // Filled faces: far more ink than the wireframe of the same orientation.
    const Shot& fill = shot["fill"];
    CHECK(banner(fill));
    CHECK(highlighted(fill, 2));
    CHECK(fill.not_black(216, 86, 638, 478) > 5 * shot["oz"].not_black(216, 86, 638, 478));

    // While the cube spins the whole screen belongs to it.
    const Shot& spin = shot["spinning"];
    CHECK(spin.count(0, 0, 639, 479, YELLOW) == 0);
    CHECK(spin.not_black(0, 0, 639, 479) > 1000);

    // Stopped: banner, the menu drawn afresh (its button resting although the
    // pointer is on it) and the wireframe.
    const Shot& stopped = shot["stopped"];
    CHECK(banner(stopped));
    for (int b = 0; b < 6; b++) CHECK(resting(stopped, b));
    CHECK(button(stopped, 2) == button(menu, 2));
    CHECK(stopped.count(216, 86, 638, 478, WHITE) > 50);

    // Back in the main menu: "Rotation" restored, EXIT's place still BACK.
    const Shot& back = shot["back"];
    CHECK(button(back, 0) == button(first, 0));
    CHECK(button(back, 5) == button(menu, 5));
    for (int b = 1; b < 5; b++) CHECK(button(back, b) != button(first, b));
    CHECK(area(back) == area(stopped));

    // Farewell: the face, the two bars with their letters, nothing else.
    const Shot& bye = shot["farewell"];
    CHECK(bye.count(10, 10, 129, 129, LIGHTRED) > 1000);
    CHECK(bye.count(10, 10, 129, 129, LIGHTGREEN) > 500);
    CHECK(bye.count(150, 63, 535, 95, LIGHTRED) > 100);
    CHECK(bye.count(150, 298, 535, 330, LIGHTMAGENTA) > 100);
    CHECK(bye.at(150, 63) == YELLOW && bye.at(535, 330) == YELLOW);
    CHECK(bye.not_black(0, 131, 149, 479) == 0);
    CHECK(bye.not_black(536, 0, 639, 479) == 0);

    // Tones: 33 beeps of 100 ms at 5500 Hz, the 700 ms tone of 500 Hz after
    // the eleventh, 300 ms apart within a word.
    std::ifstream tsv(dir + "/tones.tsv");
    std::string line;
    std::getline(tsv, line);  // header
    std::vector<std::vector<long>> tones;
    while (std::getline(tsv, line)) {
        std::istringstream in(line);
        long start, duration, hz;
        if (in >> start >> duration >> hz) tones.push_back({start, duration, hz});
    }
    CHECK(tones.size() == 34);
    if (tones.size() == 34) {
        for (size_t i = 0; i < tones.size(); i++) {
            if (i == 11) {
                CHECK(tones[i][1] == 700 && tones[i][2] == 500);
            } else {
                CHECK(tones[i][1] == 100 && tones[i][2] == 5500);
            }
        }
        CHECK(tones[1][0] - tones[0][0] == 300);
        CHECK(tones[4][0] - tones[3][0] == 400);     // a blank between
        CHECK(tones[11][0] - tones[10][0] == 200);   // the last letter's end
        CHECK(tones[12][0] - tones[11][0] == 1800);  // tone, pause, delay
        CHECK(tones[33][0] - tones[0][0] == 4500 + 700 + 8000 - 1100 - 200);
    }

    if (failures) std::cerr << failures << " check(s) failed\n";
    return failures ? 1 : 0;
}
