// The interaction layer: point-set chooser, main menu, rotation menu with its
// continuous rotation, and farewell screen.
#pragma once

#include <functional>
#include <span>

#include "layout/layout.h"
#include "hull/construction_record.h"
#include "ui/button.h"

// Point-set chooser: the two buttons of the title strip.
void choose_point_set();
// For points given beforehand, instead of choose_point_set: leaves the mouse driver and
// the drawing state as the chooser leaves them (driver reset, pointer hidden,
// colour black, solid yellow fill, triplex size 3), so that every screen
// after it looks as it does after a choice.
void skip_chooser();
// Point-count prompt: reads digits up to Enter and returns their value
// (0..32767; 0 when Enter comes first).
int read_point_count();
// The prompt's places: its bar, its label, and where the typed digits are
// echoed, one every echo_pitch pixels.
struct PromptPlaces {
    ScreenRect bar;
    ButtonLabel label;
    int echo_x, echo_y, echo_pitch;
};
inline constexpr PromptPlaces PROMPT{{10, 220, 620, 270}, {65, 230, "Number of vertex:"}, 450, 230, 12};

// Step screen: builds the hull on the double triangle in the lists while
// recording it, then shows the construction step by step until the user
// goes on. The lists end as ConstructHull alone leaves them. hull_built,
// when given, is called once the lists are final, before the first step is
// shown (the program writes its --hull file there, so that a run ended on
// the step screen keeps it). True when the user left it with E, to edit the
// points (ui/edit.h) and watch them built anew.
bool run_step_screen(const std::function<void()>& hull_built = {});
// The same screen on a construction recorded by another algorithm, whose
// hull the caller has built: its steps, words and legend of the roles it
// uses, without the engine's lists (L shows none, and a script's lists
// command finds none). steps.tsv is the caller's. True when left with E.
bool run_step_screen_on(ConstructionRecord record);

// Main menu: draws its six buttons; runs until EXIT.
void draw_main_menu();
void run_main_menu();

// The menus' buttons as drawn and served (read-only).
std::span<const Button> chooser_buttons();
std::span<const Button> main_menu_buttons();
std::span<const Button> rotation_menu_buttons();
// The rotation menu's fill button as draw_rotation_menu first draws it ("Fill visible").
const Button& rotation_fill_first_drawn();
// The step screen's buttons at rest, and the Play button's label while it
// plays ("Pause").
std::span<const Button> step_screen_buttons();
const ButtonLabel& step_screen_pause_label();

// Rotation menu: draws its six buttons; runs until BACK.
void draw_rotation_menu();
void run_rotation_menu();
// Random rotation until a key is pressed (the rotation menu's fifth button).
void spin_until_key();

// Farewell screen: the face, two typed lines, then a wait for a key.
void farewell();
void draw_farewell_face();
// After a second's pause, types text from (x, y) in colour, one letter every
// 13 pixels, on a yellow bar, with a beep and a flash of the mouth for each
// letter but a blank.
void type_line(int x, int y, const char* text, char colour);
