#include "platform/screen_words.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace screen_words {

namespace {

struct Word {
    int x, y, w, h, colour;
    std::string text;
};

// The texts on the screen, and whether they changed since the last take.
struct State {
    std::vector<Word> words;
    bool changed = false;
};
State state;

// A screen full of small texts holds a few hundred; a program that draws
// more on top of each other without clearing keeps only the latest.
constexpr size_t MAX_WORDS = 2000;

bool overlaps(const Word& a, int x1, int y1, int x2, int y2) {
    return a.x <= x2 && x1 <= a.x + a.w - 1 && a.y <= y2 && y1 <= a.y + a.h - 1;
}

// Covered: the fill takes in the text's middle row across its middle.
bool covers(const Word& a, int x1, int y1, int x2, int y2) {
    const int cx = a.x + a.w / 2, cy = a.y + a.h / 2;
    return x1 <= cx && cx <= x2 && y1 <= cy && cy <= y2;
}

template <class Pred> void drop_if(Pred pred) {
    const auto end = std::remove_if(state.words.begin(), state.words.end(), pred);
    if (end == state.words.end()) return;
    state.words.erase(end, state.words.end());
    state.changed = true;
}

}  // namespace

void drawn(int x, int y, int w, int h, int colour, const char* text) {
    if (!text || !*text || w <= 0 || h <= 0) return;
    // A text drawn over another replaces it (a status line written anew).
    drop_if([&](const Word& a) { return overlaps(a, x, y, x + w - 1, y + h - 1); });
    if (state.words.size() >= MAX_WORDS) state.words.erase(state.words.begin());
    state.words.push_back(Word{x, y, w, h, colour, text});
    state.changed = true;
}

void covered(int x1, int y1, int x2, int y2) {
    drop_if([&](const Word& a) { return covers(a, x1, y1, x2, y2); });
}

void clear() {
    if (state.words.empty()) return;
    state.words.clear();
    state.changed = true;
}

bool take_changed(std::string& text) {
    if (!state.changed) return false;
    state.changed = false;
    std::vector<const Word*> order;
    order.reserve(state.words.size());
    for (const Word& a : state.words) order.push_back(&a);
    std::stable_sort(order.begin(), order.end(),
                     [](const Word* a, const Word* b) { return std::tie(a->y, a->x) < std::tie(b->y, b->x); });
    text.clear();
    for (const Word* a : order)
        text += std::to_string(a->x) + '\t' + std::to_string(a->y) + '\t' + std::to_string(a->colour) + '\t' + a->text +
                '\n';
    return true;
}

void reset_state() { state = State{}; }

}  // namespace screen_words
