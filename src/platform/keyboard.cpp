// A small ring buffer of key codes, as the PC keeps: keys typed while nobody
// reads wait here, and a key typed while it is full is lost. An extended key
// takes two slots (0, then its scan code) and is dropped whole when both do
// not fit, so a reader never sees a lone 0.
#include "platform/keyboard.h"

#include "platform/core_state.h"

namespace keyboard {
namespace {

static_assert(platform::KeyBuffer::CAPACITY == CAPACITY);

platform::KeyBuffer& buffer = platform::core_state().keys;

void put(unsigned char code) {
    buffer.codes[(buffer.head + buffer.count) % CAPACITY] = code;
    ++buffer.count;
}

}  // namespace

void push_char(unsigned char code) {
    if (code == 0 || buffer.count >= CAPACITY) return;
    put(code);
}

void push_extended(unsigned char scan) {
    if (buffer.count + 2 > CAPACITY) return;
    put(0);
    put(scan);
}

bool empty() { return buffer.count == 0; }

int pop() {
    if (buffer.count == 0) return -1;
    const int c = buffer.codes[buffer.head];
    buffer.head = (buffer.head + 1) % CAPACITY;
    --buffer.count;
    return c;
}

namespace {
constexpr NamedKey NAMED[] = {
    {"Enter", "Enter", "Return", "Keypad Enter", false, KEY_ENTER},
    {"Backspace", "Backspace", "Backspace", "", false, KEY_BACKSPACE},
    {"Escape", "Escape", "Escape", "", false, KEY_ESCAPE},
    {"Tab", "Tab", "Tab", "", false, KEY_TAB},
    {"Space", " ", "Space", "", false, ' '},
    {"Up", "ArrowUp", "Up", "Keypad 8", true, SCAN_UP},
    {"Down", "ArrowDown", "Down", "Keypad 2", true, SCAN_DOWN},
    {"Left", "ArrowLeft", "Left", "Keypad 4", true, SCAN_LEFT},
    {"Right", "ArrowRight", "Right", "Keypad 6", true, SCAN_RIGHT},
    {"Home", "Home", "Home", "Keypad 7", true, SCAN_HOME},
    {"End", "End", "End", "Keypad 1", true, SCAN_END},
    {"PageUp", "PageUp", "PageUp", "Keypad 9", true, SCAN_PAGE_UP},
    {"PageDown", "PageDown", "PageDown", "Keypad 3", true, SCAN_PAGE_DOWN},
    {"Insert", "Insert", "Insert", "Keypad 0", true, SCAN_INSERT},
    {"Delete", "Delete", "Delete", "Keypad .", true, SCAN_DELETE},
    {"F1", "F1", "F1", "", true, SCAN_F1},
    {"F2", "F2", "F2", "", true, SCAN_F1 + 1},
    {"F3", "F3", "F3", "", true, SCAN_F1 + 2},
    {"F4", "F4", "F4", "", true, SCAN_F1 + 3},
    {"F5", "F5", "F5", "", true, SCAN_F1 + 4},
    {"F6", "F6", "F6", "", true, SCAN_F1 + 5},
    {"F7", "F7", "F7", "", true, SCAN_F1 + 6},
    {"F8", "F8", "F8", "", true, SCAN_F1 + 7},
    {"F9", "F9", "F9", "", true, SCAN_F1 + 8},
    {"F10", "F10", "F10", "", true, SCAN_F1 + 9},
    // With Ctrl held the window and the page name the key "Ctrl+" and its
    // letter; it types the letter's control code, as the PC's keyboard does.
    {"Ctrl+Y", "Ctrl+Y", "Ctrl+Y", "", false, KEY_CTRL_Y},
    {"Ctrl+Z", "Ctrl+Z", "Ctrl+Z", "", false, KEY_CTRL_Z},
};
}  // namespace

std::span<const NamedKey> named_keys() { return NAMED; }

const NamedKey* find_key(std::string_view NamedKey::*column, std::string_view name) {
    if (name.empty()) return nullptr;
    for (const NamedKey& k : NAMED)
        if (k.*column == name) return &k;
    return nullptr;
}

}  // namespace keyboard
