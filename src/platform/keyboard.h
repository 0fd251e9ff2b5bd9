// The key buffer behind getch and kbhit, fed by the backends.
#pragma once

namespace keyboard {

// Capacity of the buffer, as on a PC: a key typed while it is full is lost.
constexpr int CAPACITY = 15;

// Character codes.
constexpr int KEY_ENTER = 13, KEY_BACKSPACE = 8, KEY_ESCAPE = 27, KEY_TAB = 9;

// Second codes of keys without a character (after a first code 0).
constexpr int SCAN_UP = 72, SCAN_DOWN = 80, SCAN_LEFT = 75, SCAN_RIGHT = 77;
constexpr int SCAN_F1 = 59;  // F1..F10 are 59..68

// A key with a character: its code (1..255).
void push_char(unsigned char code);
// A key without a character: 0, then the scan code.
void push_extended(unsigned char scan);

bool empty();
int pop();    // -1 when empty
void clear();

}  // namespace keyboard
