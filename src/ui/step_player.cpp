#include "ui/step_player.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/runtime.h"
#include "ui/mouse.h"
#include "ui/steps.h"
#include "ui/ui.h"

namespace {

// The title strip leaves triplex set, so both looks set sans serif.
constexpr ButtonStyle STYLE{SANS_SERIF_FONT, SANS_SERIF_FONT};
constexpr std::size_t PLAY_BUTTON = 2;

// The status line's second row while no note is shown.
constexpr const char* KEY_HINT = "H or ?: keys and mouse";

constexpr KeyHelp PLAYER_KEYS[] = {
    {"Right, Space", "next step (Next step)"},
    {"Left", "previous step, back to the start"},
    {"Home, End", "first step, last step (To the end)"},
    {"PageUp, PageDown", "ten steps back, ten steps on"},
    {"P", "play, and pause (Play)"},
    {"F, S", "play faster, slower (0.1 s to 4 s)"},
    {"drag", "in the picture: turn it"},
    {"wheel, + -", "zoom in, out (1/4 to 8 times)"},
    {"R", "back to the fit, unturned"},
    {"1, 2, 3, 4", "OXY, perspective, OYZ, oblique"},
    {"O", "fill the faces turned to you"},
    {"H, ?, F1", "this help; any key goes back"},
    {"Enter, Escape", "on to the views of the hull (Go on)"},
};

}  // namespace

std::span<const KeyHelp> player_key_help() { return PLAYER_KEYS; }

StepPlayer::StepPlayer(StepTrack& track, std::span<const Button> buttons)
    : track_(track), view_(fitted_view(PROJ_OBLIQUE_OXY)) {
    std::copy_n(buttons.begin(), std::min(buttons.size(), buttons_.size()), buttons_.begin());
    play_label_ = buttons_[PLAY_BUTTON].lines[0];
    menu_.buttons = buttons_;
    menu_.style = STYLE;
    menu_.act = [this](std::size_t i) { act(i); };
    menu_.key = [this] { key(); };
    menu_.idle = [this] { idle(); };
    menu_.beat = [this] { beat(); };
}

void StepPlayer::run() {
    // Moves of a press made before the screen turn nothing.
    mousedrag();
    cleardevice();
    setfillstyle(SOLID_FILL, YELLOW);
    draw_buttons(buttons_);
    show();
    mouseon();
    run_menu(menu_);
    mouseoff();
    // The first view's title strip takes its outline from the colour left
    // here, black as after the chooser.
    setcolor(BLACK);
}

void StepPlayer::show() {
    note_ = nullptr;
    if (help_)
        draw_help();
    else
        track_.draw(view_);
    status_line();
    track_.shown();
}

void StepPlayer::note(const char* words) {
    note_ = words;
    status_line();
}

void StepPlayer::toggle_help() {
    help_ = !help_;
    show();
}

// Every key and gesture of the screen, the player's then the screen's own.
void StepPlayer::draw_help() const {
    clear_drawing_area();
    draw_title("*** Keys and mouse ***");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    int y = STEP_WORDS_Y + 4;
    auto row = [&](const KeyHelp& k) {
        setcolor(LIGHTCYAN);
        outtextxy(STEP_WORDS_X, y, k.keys);
        setcolor(WHITE);
        outtextxy(STEP_WORDS_X + 17 * 8, y, k.does);
        y += 12;
    };
    for (const KeyHelp& k : PLAYER_KEYS) row(k);
    y += 6;
    for (const KeyHelp& k : track_.own_key_help()) row(k);
    setcolor(LIGHTGRAY);
    outtextxy(STEP_WORDS_X, y + 12, "The buttons on the left do the same.");
}

void StepPlayer::move(bool changed) {
    if (changed) show();
}

// Below the menu column: the play speed and the zoom.
void StepPlayer::status_line() const {
    setfillstyle(SOLID_FILL, BLACK);
    setcolor(BLACK);
    bar3d(STEP_STATUS.x1, STEP_STATUS.y1, STEP_STATUS.x2, STEP_STATUS.y2, 0, 0);
    char text[48];
    std::snprintf(text, sizeof text, "play %.1f s  zoom %.2fx", play_ms() / 1000.0, view_.zoom);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(LIGHTGRAY);
    outtextxy(STEP_STATUS.x1 + 4, STEP_STATUS.y1 + 1, text);
    setcolor(note_ ? YELLOW : DARKGRAY);
    set_clip_rect(STEP_STATUS.x1, STEP_STATUS.y1, STEP_STATUS.x2, STEP_STATUS.y2);
    outtextxy(STEP_STATUS.x1 + 4, STEP_STATUS.y1 + 10, note_ ? note_ : KEY_HINT);
    reset_clip_rect();
}

// While it plays, a click on any button pauses and does nothing else.
void StepPlayer::act(std::size_t button) {
    if (playing()) {
        pause();
        return;
    }
    switch (button) {
        case 0: move(track_.forward()); break;
        case 1: move(track_.backward()); break;
        case PLAY_BUTTON: play(); break;
        case 3: move(track_.own_button()); break;
        case 4: move(track_.last()); break;
        default: menu_.running = false; break;  // Go on
    }
}

// While it plays, S and F change the speed and play goes on; any other key
// is taken and pauses.
void StepPlayer::key() {
    const int c = getch();
    if (c == 0) {
        const int scan = getch();
        if (playing())
            pause();
        else if (help_ || scan == keyboard::SCAN_F1)
            toggle_help();
        else
            extended_key(scan);
        return;
    }
    if (help_ && !playing()) {
        toggle_help();
        return;
    }
    if (playing()) {
        if (c == 's' || c == 'S' || c == 'f' || c == 'F')
            change_speed(c == 's' || c == 'S' ? 1 : -1);
        else
            pause();
        return;
    }
    shared_key(c);
}

void StepPlayer::extended_key(int scan) {
    switch (scan) {
        case keyboard::SCAN_RIGHT: move(track_.forward()); break;
        case keyboard::SCAN_LEFT: move(track_.backward()); break;
        case keyboard::SCAN_HOME: move(track_.first()); break;
        case keyboard::SCAN_END: move(track_.last()); break;
        case keyboard::SCAN_PAGE_UP: move(track_.page(-1)); break;
        case keyboard::SCAN_PAGE_DOWN: move(track_.page(1)); break;
        default: break;
    }
}

void StepPlayer::shared_key(int c) {
    switch (c) {
        case ' ': move(track_.forward()); break;
        case 'p':
        case 'P': play(); break;
        case keyboard::KEY_ENTER:
        case keyboard::KEY_ESCAPE: menu_.running = false; break;
        case 'h':
        case 'H':
        case '?': toggle_help(); break;
        case 'o':
        case 'O':
            view_.filled = !view_.filled;
            if (picture_shown()) show();
            break;
        case '+':
        case '=': zoom(ZOOM_STEP); break;
        case '-': zoom(1 / ZOOM_STEP); break;
        case 'r':
        case 'R': refit(view_.kind); break;
        case 's':
        case 'S': change_speed(1); break;
        case 'f':
        case 'F': change_speed(-1); break;
        default:
            if (c >= '1' && c <= '4')
                refit(KEY_KINDS[c - '1']);
            else
                move(track_.own_key(c));
            break;
    }
}

// Besides the buttons and keys: the picture's drag and wheel, the screen's
// own; while it plays, a click that no button and no picture took pauses.
void StepPlayer::idle() {
    serve_picture();
    track_.idle();
    if (playing() && mouseleftreleases() > 0) pause();
}

// The Play button reads "Pause" while playing, in whichever look it has.
void StepPlayer::label_play_button(const ButtonLabel& label) {
    Button& b = buttons_[PLAY_BUTTON];
    b.lines[0] = label;
    if (pointer_on(b)) {
        setcolor(BLACK);
        highlight_button(b, STYLE);
    } else {
        restore_button(b, STYLE);
    }
}

// One step at once, then one every play_ms() after the one before, up to
// the end screen or a pause.
void StepPlayer::play() {
    if (track_.at_end()) return;
    label_play_button(PAUSE_LABEL);
    move(track_.forward());
    stepped_ms_ = program_ms();
    menu_.timed = true;
    menu_.due_ms = stepped_ms_ + play_ms();
    if (track_.at_end()) pause();
}

void StepPlayer::pause() {
    menu_.timed = false;
    label_play_button(play_label_);
}

void StepPlayer::beat() {
    const uint64_t now = program_ms();
    move(track_.forward());
    // A slower step than the speed (a speed just made faster, a long
    // drawing) sets the beat anew rather than stepping in a burst.
    stepped_ms_ = now >= stepped_ms_ + 2 * play_ms() ? now : stepped_ms_ + play_ms();
    menu_.due_ms = stepped_ms_ + play_ms();
    if (track_.at_end()) pause();
}

// by > 0 slower, < 0 faster; the speed shows at once, and a play goes on at it.
void StepPlayer::change_speed(int by) {
    speed_ = std::clamp(speed_ + by, 0, static_cast<int>(std::size(PLAY_SPEEDS_MS)) - 1);
    menu_.due_ms = stepped_ms_ + play_ms();
    status_line();
    track_.shown();
}

void StepPlayer::zoom(double factor) {
    zoom_view(view_, factor);
    if (picture_shown())
        show();
    else
        status_line();
}

// The view of a projection at its fit; the faces stay filled or not.
void StepPlayer::refit(int kind) {
    const bool filled = view_.filled;
    view_ = fitted_view(kind);
    view_.filled = filled;
    if (picture_shown())
        show();
    else
        status_line();
}

// The moves of a drag that began in the picture turn the view, each on its
// own, and the picture is drawn once for them; true when there were any.
// began: the left button last went down in the picture.
bool StepPlayer::turn_by_drag(bool picture, bool& began) {
    const input::DragMoves drag = mousedrag();
    began = track_.in_picture(drag.press_x, drag.press_y);
    if (drag.moves.empty() || !began) return false;
    if (picture) {
        for (const auto& [dx, dy] : drag.moves) turn_view(view_, dx, dy);
        show();
    }
    return true;
}

// A press in the picture starts a drag that turns the view until the
// release, wherever the pointer goes meanwhile; the wheel zooms. A click in
// the picture is the picture's, and acts on no button; while it plays, it
// pauses. Play waits while the picture is held.
void StepPlayer::serve_picture() {
    int x = 0, y = 0;
    const unsigned buttons_down = mousestate(x, y);
    // Eight times the fit is 10 clicks from a quarter of it: more count no more.
    const int clicks = std::clamp(mousewheel(), -16, 16);
    const bool picture = picture_shown();
    if (clicks != 0 && picture) {
        double factor = 1;
        for (int i = 0; i < std::abs(clicks); ++i) factor *= clicks > 0 ? ZOOM_STEP : 1 / ZOOM_STEP;
        zoom(factor);
    }
    // Moves taken in before this look, a whole drag even.
    bool began = false;
    bool turned = turn_by_drag(picture, began);
    const bool down = (buttons_down & 1) != 0;
    if (!down) {
        // A click in the picture, or a drag from it that ended before this
        // look, is the picture's: its release acts on no button.
        if (!turned && !track_.in_picture(x, y)) return;
        if (mouseleftreleases() > 0 && !turned && playing()) pause();
        return;
    }
    if (!began && !track_.in_picture(x, y)) return;
    while (mousestate(x, y) & 1) turned = turn_by_drag(picture, began) || turned;
    turned = turn_by_drag(picture, began) || turned;
    // The drag's release acts on no button.
    mouseleftreleases();
    if (!turned && playing()) pause();
}
