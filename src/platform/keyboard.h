// The key buffer behind getch and kbhit, fed by the input path (input.h).
#pragma once

#include <span>
#include <string_view>

namespace keyboard {

// Capacity of the buffer, as on a PC: a key typed while it is full is lost.
constexpr int CAPACITY = 15;

// Character codes.
constexpr int KEY_ENTER = 13, KEY_BACKSPACE = 8, KEY_ESCAPE = 27, KEY_TAB = 9;
constexpr int KEY_CTRL_Y = 25, KEY_CTRL_Z = 26;  // undo and redo where they are served

// Second codes of keys without a character (after a first code 0).
constexpr int SCAN_UP = 72, SCAN_DOWN = 80, SCAN_LEFT = 75, SCAN_RIGHT = 77;
constexpr int SCAN_HOME = 71, SCAN_END = 79, SCAN_PAGE_UP = 73, SCAN_PAGE_DOWN = 81;
constexpr int SCAN_INSERT = 82, SCAN_DELETE = 83;
constexpr int SCAN_F1 = 59;  // F1..F10 are 59..68

// A key known by name, with the names each source of keys gives it: a
// script's key command, the web page (KeyboardEvent.key) and the window
// (SDL's key name, and the name of the keypad's key that stands for it, if
// any). A printable character needs no row, except Space, which a script
// names.
struct NamedKey {
    std::string_view script, web, sdl;
    // The keypad moves the cursor while Num Lock is off; with it on it types
    // digits and a point, so then only its Enter stands for a named key.
    std::string_view sdl_keypad;
    bool extended;       // no character: 0 first, then code
    unsigned char code;  // the character, or the second code
    // Printable: a window or page delivers it as typed text, not as a key.
    constexpr bool typed_as_text() const { return !extended && code >= 0x20 && code < 0x7F; }
};
// Every named key, the one table all three backends read.
std::span<const NamedKey> named_keys();
// The row whose column (&NamedKey::script, ::web, ::sdl or ::sdl_keypad) is
// name, or null; an empty name is no key.
const NamedKey* find_key(std::string_view NamedKey::*column, std::string_view name);

// A key with a character: its code (1..255).
void push_char(unsigned char code);
// A key without a character: 0, then the scan code.
void push_extended(unsigned char scan);

bool empty();
int pop();  // -1 when empty

}  // namespace keyboard
