// The one input path. A backend posts what the user does as events into one
// queue here; the program's queries (every mouse driver call, kbhit, getch,
// delay) take them in under the same rules whatever the backend:
// - One event per query, so a menu sees a move, a press and a release as
//   separate moments.
// - A press or release that follows a move waits until the program has made
//   a full menu pass of queries since the move, so the button arrived at
//   takes the click and not the one left (a tap, or a click sent with a jump
//   of the pointer, arrives in one instant). Inside a delay or a wait for a
//   key nothing waits, as the program looks at no button there.
// - A touch release is taken in like the mouse's; once a full pass has seen
//   it, a release no button took is withdrawn (a tap outside every button
//   only moves the pointer) and the pointer goes off every button, as a
//   lifted finger has no place. The pointer's next events wait till then.
// - After a run of idle queries (frame_pacing) the program is waiting: the
//   frame is shown and the backend waits for the next event.
#pragma once

#include <cstdint>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace input {

// Queries after a move before a press or release that follows it is taken
// in: a pass over the six buttons of the largest menu, asking each for its
// position and its release count.
constexpr int SETTLE_QUERIES = 12;

// The page's own controls beside the canvas, served by the screen that has
// them (the step screen). GoToStep: a = the step's number among those shown,
// from 0, b = the page's number for the jump, handed back once served.
// Highlight: a = the list (0 vertex, 1 edge, 2 face, -1 none), b = the
// position in it. ShowLists: a = 1 to have the lists handed out at every
// step, 0 not. PageShown: a page shows the screen's texts (publish).
// Edit, a script's change to the points being edited (the edit screen): a
// = the EditOp, b = the point's number (MovePoint, DeletePoint), xyz the
// place (AddPoint, MovePoint), name the file (SavePoints). A page sends
// only the first CONTROL_KINDS kinds.
enum class Control { GoToStep = 0, Highlight = 1, ShowLists = 2, PageShown = 3, Edit = 4 };
constexpr int CONTROL_KINDS = 4;
enum class EditOp { AddPoint, MovePoint, DeletePoint, Undo, Redo, SavePoints };

struct ControlRequest {
    Control kind = Control::PageShown;
    int a = 0, b = 0;
    int xyz[3] = {0, 0, 0};
    std::string name{};
};

enum class Kind {
    PointerMoved,  // to (x, y)
    ButtonDown,    // button at (x, y), or where the pointer is when x < 0
    ButtonUp,
    Key,      // a key with a character (code), or without one (extended, second code)
    Wheel,    // the mouse wheel turned by x clicks (> 0 away from the user)
    Control,  // one of the page's own controls (control)
    Resize,   // the display lost its picture: show it again
    Quit,     // the user closed the program: it ends with status 0
    Step,     // the backend's own action, run in its turn (a script's shot)
    End,      // no input comes after it (a used-up script)
};

struct Event {
    Kind kind = Kind::End;
    uint64_t due_ms = 0;  // the program's time from which it may be taken in
    int x = -1, y = -1;
    int button = 0;      // 0 left, 1 right, 2 middle
    bool touch = false;  // a finger put down or lifted
    bool extended = false;
    unsigned char code = 0;
    ControlRequest control;  // Control
    std::function<void()> step;
};

// An event of that kind at that time, its other fields at their defaults.
Event event(Kind kind, uint64_t due_ms);

// Events are posted in the order of their times.
void post(Event event);
// At the program's time now, for real-time backends.
void post_pointer(int x, int y);
void post_button(int which, bool down, int x, int y, bool touch = false);
void post_char(unsigned char code);
void post_extended(unsigned char scan);
void post_wheel(int clicks);
void post_control(ControlRequest control);
void post(Kind kind);  // Resize or Quit

// Drops every queued event (a new script replaces the old one); the pointer's
// state (a move waiting to settle, a finger to lift) stays.
void drop_queued();
// Nothing but the end of input is queued.
bool drained();

// What kind of input query the program makes.
enum class Query { Mouse, KeyPoll };

// The program's side: a mouse driver call or kbhit.
void query(Query kind);
// getch with an empty key buffer: until a key is in it.
void wait_for_key();
// delay(ms): ms of the program's time pass, the events due meanwhile taken
// in at their times.
void delay(unsigned ms);

// The page's controls taken in, oldest first, for the screen that serves
// them; false when none is waiting. Controls taken in while no screen serves
// them wait, the last MAX_TAKEN_CONTROLS of them.
constexpr size_t MAX_TAKEN_CONTROLS = 256;
bool take_control(ControlRequest& control);

// The pointer's moves while the left button was down, each as (dx, dy), and
// where that button last went down: every move of a drag counts, however
// many were taken in before the program looked.
struct DragMoves {
    int press_x = 0, press_y = 0;
    std::vector<std::pair<int, int>> moves;
};
// The moves since the previous call.
DragMoves take_drag();
// The wheel's clicks since the previous call.
int take_wheel();

// Shows the frame buffer when frame_pacing says it is due (always when
// forced and it changed): at queries, and before every wait.
void show(bool force);

}  // namespace input
