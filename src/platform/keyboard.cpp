// A small ring buffer of key codes, as the PC keeps: keys typed while nobody
// reads wait here, and a key typed while it is full is lost. An extended key
// takes two slots (0, then its scan code) and is dropped whole when both do
// not fit, so a reader never sees a lone 0.
#include "platform/keyboard.h"

#include <array>

namespace keyboard {
namespace {

std::array<unsigned char, CAPACITY> codes{};
int head = 0;   // index of the oldest code
int count = 0;  // codes waiting

void put(unsigned char code) {
    codes[(head + count) % CAPACITY] = code;
    ++count;
}

}  // namespace

void push_char(unsigned char code) {
    if (code == 0 || count >= CAPACITY) return;
    put(code);
}

void push_extended(unsigned char scan) {
    if (count + 2 > CAPACITY) return;
    put(0);
    put(scan);
}

bool empty() { return count == 0; }

int pop() {
    if (count == 0) return -1;
    const int c = codes[head];
    head = (head + 1) % CAPACITY;
    --count;
    return c;
}

void clear() {
    head = 0;
    count = 0;
}

}  // namespace keyboard
