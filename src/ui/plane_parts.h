// What the plane's two step screens share: the title strip's text, the
// legend, the play speeds and the status line below the menu column.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "view/plane_picture.h"

inline constexpr unsigned PLANE_PLAY_POLL_MS = 10;
inline constexpr unsigned PLANE_PLAY_SPEEDS_MS[] = {100, 200, 300, 500, 1000, 2000, 4000};
inline constexpr int PLANE_DEFAULT_SPEED = 3;

// The title strip with text centred, in the banners' colour and font, at
// size 3, or 2 when it would not fit.
void draw_plane_title(const std::string& text);

// The legend's entries left to right from x on the legend's row.
void draw_plane_legend(const std::vector<PlaneLegendEntry>& entries, int x);

// Below the menu column: the play speed.
void draw_plane_status(int speed);

// S slower, F faster: the speed after key c (the same for other keys).
int plane_speed_after(int speed, int c);
bool is_plane_speed_key(int c);

struct PlaneInput;
class ButtonColumn;

// The loop of both screens: every poll's input goes to act; while playing
// says so, step is called once a speed_ms of the program's time, the
// buttons and keys served meanwhile (Pause is a button like the others).
struct PlanePlayer {
    ButtonColumn& column;
    std::function<bool()> done, playing;
    std::function<unsigned()> speed_ms;
    std::function<void(const PlaneInput&)> act;
    std::function<void()> step;
    // Called each poll without input, when given (a drag, a script's pick).
    std::function<void()> idle = {};
    void run();
};
