// The step player: what the step screen and the compare screen share. The
// six-button column (Next step, Previous step, Play, the screen's own
// button, To the end, Go on), the keys both take, play at a speed, the
// status line below the column, and the picture's view: a drag in the
// picture turns it, the wheel and + - zoom it, R and 1-4 fit it anew. The
// player runs the screen on the one menu loop; play is that loop's timed
// mode, so the buttons are served while it plays. What it moves through
// and draws is the screen's, behind StepTrack.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "layout/layout.h"
#include "ui/button.h"
#include "ui/menu.h"
#include "view/step_picture.h"

// A line of the help screen: keys or a gesture, and what they do.
struct KeyHelp {
    const char* keys;
    const char* does;
};

// The screen behind a player. The moves return true when what is shown
// changed, and the player draws it anew.
class StepTrack {
public:
    virtual ~StepTrack() = default;
    // Next step; after the last comes the end screen (what was built).
    virtual bool forward() = 0;
    // Previous step; from the end screen, back to the last step.
    virtual bool backward() = 0;
    virtual bool first() = 0;  // Home
    virtual bool last() = 0;   // End and To the end: the last step
    // PageDown (pages > 0) and PageUp (< 0): PAGE_STEPS steps a page.
    virtual bool page(int pages) = 0;
    // The fourth button of the column, and the keys the player does not take.
    virtual bool own_button() = 0;
    virtual bool own_key(int c) = 0;
    // The end screen is shown: play stops there, and does not start.
    virtual bool at_end() const = 0;
    // A picture under the player's view is shown (zoom and turns redraw it),
    // and where it is.
    virtual bool picture_shown() const = 0;
    virtual bool in_picture(int x, int y) const = 0;
    // Draws what is current in the drawing area and the title strip.
    virtual void draw(const StepView& view) = 0;
    // After a drawing or a change of speed: the screen tells a page.
    virtual void shown() {}
    // Beside the buttons, keys and picture, whenever no key waits.
    virtual void idle() {}
    // The help screen's lines for the fourth button and the own keys.
    virtual std::span<const KeyHelp> own_key_help() const { return {}; }
};

// The help screen's lines for what the player itself serves.
std::span<const KeyHelp> player_key_help();

inline constexpr int PAGE_STEPS = 10;
// Play shows one step every play_ms(); the speeds go from 0.1 s to 4 s a step.
inline constexpr unsigned PLAY_SPEEDS_MS[] = {100, 200, 300, 500, 1000, 2000, 4000};
inline constexpr int DEFAULT_SPEED = 3;
// The Play button's label while it plays.
inline constexpr ButtonLabel PAUSE_LABEL{74, 225, "Pause"};

class StepPlayer {
public:
    // buttons: the column at rest, six of them; the third is Play.
    StepPlayer(StepTrack& track, std::span<const Button> buttons);
    // Its menu's handlers hold on to it.
    StepPlayer(const StepPlayer&) = delete;
    StepPlayer& operator=(const StepPlayer&) = delete;

    // Clears the screen, draws the column and what is current, and serves
    // them until Go on (the button or Enter). The pointer is hidden after.
    void run();
    // Draws what is current and the status line, and tells the screen.
    void show();

    // Ends the run as Go on does, once the current handler returns.
    void stop() { menu_.running = false; }

    StepView& view() { return view_; }
    // Words in the status line's second row (cut at 25 characters), in
    // place of the key hint, until the next drawing; nullptr: the hint.
    void note(const char* words);
    unsigned play_ms() const { return PLAY_SPEEDS_MS[speed_]; }
    bool playing() const { return menu_.timed; }

private:
    void act(std::size_t button);
    void key();
    void shared_key(int c);
    void extended_key(int scan);
    void idle();
    void move(bool changed);
    void play();
    void pause();
    void beat();
    void change_speed(int by);
    void zoom(double factor);
    void refit(int kind);
    void status_line() const;
    void toggle_help();
    void draw_help() const;
    bool picture_shown() const { return !help_ && track_.picture_shown(); }
    void label_play_button(const ButtonLabel& label);
    void serve_picture();
    bool turn_by_drag(bool picture, bool& began);

    StepTrack& track_;
    std::array<Button, 6> buttons_;
    ButtonLabel play_label_{};  // the Play button's label at rest
    StepView view_;
    int speed_ = DEFAULT_SPEED;
    bool help_ = false;           // the help screen in place of the screen's own
    const char* note_ = nullptr;  // in the status line until the next drawing
    uint64_t stepped_ms_ = 0;     // when play last stepped
    Menu menu_;
};
