// The platform core's state in one record: the input queue and the rules'
// hold on the pointer, the key buffer, the mouse driver and the frame
// pacing. Only the core's own modules include this; everyone else resets it
// through platform::reset_core (core.h).
#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "platform/input.h"

namespace platform {

// The key buffer: a ring of codes.
struct KeyBuffer {
    static constexpr int CAPACITY = 15;
    std::array<unsigned char, CAPACITY> codes{};
    int head = 0;   // index of the oldest code
    int count = 0;  // codes waiting
};

// The mouse driver: its registers' view of the pointer and buttons.
struct MouseDriverState {
    static constexpr int BUTTONS = 3;
    int x = 320, y = 240;
    int min_x = 0, max_x = 639;
    int min_y = 0, max_y = 479;
    int level = -1;        // 0 shows the pointer, below 0 hides it
    unsigned buttons = 0;  // bit 0 left, 1 right, 2 middle
    std::array<uint16_t, BUTTONS> releases{};
    std::array<int, BUTTONS> release_x{}, release_y{};
};

// The input path: the queue, and what the rules hold of the pointer.
struct InputState {
    std::deque<input::Event> queue;
    bool moved = false;  // a move taken in, and no press or release since
    int queries_since_move = 0;
    bool lifting = false;  // a touch release taken in, the finger not lifted yet
    int lifting_button = 0;
    int queries_since_release = 0;
    std::deque<input::ControlRequest> controls;  // taken in, not yet served
    input::DragMoves drag;                       // moves with the left button down, not yet taken
    int wheel = 0;                               // clicks not yet taken
};

// When frames are shown and when the program waits.
struct PacingState {
    uint32_t shown_generation = 0;  // frame buffer generation last shown
    bool dirty = true;              // show whatever the frame buffer says
    double last_show_ms = 0;
    uint32_t query_generation = 0;  // generation at the previous input query
    unsigned idle_queries = 0;      // idle input queries in a row
    double turn_ms = 0;
};

struct CoreState {
    InputState input;
    KeyBuffer keys;
    MouseDriverState mouse;
    PacingState pacing;
};

// The one record; platform::reset_core puts it back to the start.
CoreState& core_state();

}  // namespace platform
