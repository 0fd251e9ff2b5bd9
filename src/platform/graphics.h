// Graphics layer: a 640 x 480 frame buffer of colour numbers 0..15 with the
// drawing calls the system is written against. The drawing state (colour,
// fill style and pattern, fill colour, text style, current position) is global
// and persists between calls; every primitive clips to the screen.
#pragma once

#include <cstdint>

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;

enum colors {
    BLACK,
    BLUE,
    GREEN,
    CYAN,
    RED,
    MAGENTA,
    BROWN,
    LIGHTGRAY,
    DARKGRAY,
    LIGHTBLUE,
    LIGHTGREEN,
    LIGHTCYAN,
    LIGHTRED,
    LIGHTMAGENTA,
    YELLOW,
    WHITE
};

enum font_names { DEFAULT_FONT = 0, TRIPLEX_FONT = 1, SMALL_FONT = 2, SANS_SERIF_FONT = 3 };
enum { HORIZ_DIR = 0 };

enum fill_patterns {
    EMPTY_FILL,
    SOLID_FILL,
    LINE_FILL,
    LTSLASH_FILL,
    SLASH_FILL,
    BKSLASH_FILL,
    LTBKSLASH_FILL,
    HATCH_FILL,
    XHATCH_FILL,
    INTERLEAVE_FILL,
    WIDE_DOT_FILL,
    CLOSE_DOT_FILL,
    USER_FILL
};

enum { DETECT = 0, VGA = 9, VGAHI = 2 };

// The 16 display colours as 0xRRGGBB.
extern const uint32_t vga_palette[16];
// A display colour's red, green and blue bytes: what every backend and the
// PNG writer show for colour number c (only its low four bits count).
struct Rgb {
    uint8_t r, g, b;
};
Rgb palette_rgb(int c);

void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
void closegraph();
void cleardevice();
int getmaxx();
int getmaxy();

void setcolor(int color);
int getcolor();
void setfillstyle(int pattern, int color);
// pattern: 8 bytes, one per row, high bit leftmost; 1 bits take the fill colour, 0 bits colour 0.
void setfillpattern(const char* upattern, int color);

struct fillsettingstype {
    int pattern;
    int color;
};
void getfillsettings(fillsettingstype* info);
void getfillpattern(char* pattern);  // 8 bytes

void bar3d(int left, int top, int right, int bottom, int depth, int topflag);
void line(int x1, int y1, int x2, int y2);
void moveto(int x, int y);
void lineto(int x, int y);
int getx();
int gety();

void settextstyle(int font, int direction, int charsize);
struct textsettingstype {
    int font;
    int direction;
    int charsize;
    int horiz;
    int vert;
};
void gettextsettings(textsettingstype* info);
void outtextxy(int x, int y, const char* textstring);
// Advance and line height in pixels of a text in the current text style.
int textwidth(const char* textstring);
int textheight(const char* textstring);

void floodfill(int x, int y, int border);

// Drawing calls change only the pixels inside the clip rectangle, both
// corners included (cleardevice still clears the whole screen): the whole
// screen until set, and again after reset_clip_rect. The corners are held to
// the screen.
void set_clip_rect(int x1, int y1, int x2, int y2);
void reset_clip_rect();

int getpixel(int x, int y);              // colour at (x, y); 0 off the screen
void putpixel(int x, int y, int color);  // clipped

// The frame buffer, row-major, SCREEN_WIDTH * SCREEN_HEIGHT colour numbers.
const uint8_t* framebuffer();
// Grows by one on every change of the frame buffer, so a backend can tell
// whether it needs to present again.
uint32_t framebuffer_generation();
// True between initgraph and closegraph.
bool graphics_open();
