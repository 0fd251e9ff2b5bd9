// The key buffer, getch/kbhit on top of it, and the generator.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string_view>

#include "backends/script/script_backend.h"
#include "support/fresh_core.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/runtime.h"
#include "support/script_done.h"

namespace {

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        fresh_core();
        script_backend::set_finish_handler([] { throw ScriptDone{}; });
    }
    void TearDown() override { fresh_core(); }
};

TEST_F(KeyboardTest, ScriptKeysGiveTheirCodes) {
    struct Case {
        const char* line;
        std::vector<int> codes;
    } cases[] = {
        {"key Enter", {13}},       {"key Backspace", {8}},  {"key Escape", {27}},
        {"key Tab", {9}},          {"key Space", {32}},     {"key a", {'a'}},
        {"key 7", {'7'}},          {"key #", {'#'}},        {"key Up", {0, 72}},
        {"key Down", {0, 80}},     {"key Left", {0, 75}},   {"key Right", {0, 77}},
        {"key F1", {0, 59}},       {"key F10", {0, 68}},    {"type 4 2", {'4', ' ', '2'}},
        {"key Home", {0, 71}},     {"key End", {0, 79}},    {"key PageUp", {0, 73}},
        {"key PageDown", {0, 81}}, {"key Insert", {0, 82}}, {"key Delete", {0, 83}},
    };
    for (const Case& c : cases) {
        fresh_core();
        script_backend::set_finish_handler([] { throw ScriptDone{}; });
        script_backend::load(c.line);
        std::vector<int> got;
        try {
            for (;;) got.push_back(getch());
        } catch (const ScriptDone&) {}
        EXPECT_EQ(got, c.codes) << c.line;
    }
}

// Every backend finds a key by its own column, so a name given twice in one
// column would hide the second row from that backend (the keypad's column
// leaves the keys without a keypad key empty).
TEST(NamedKeys, EveryNameFindsItsOwnRowInEachColumn) {
    for (auto column : {&keyboard::NamedKey::script, &keyboard::NamedKey::web, &keyboard::NamedKey::sdl,
                        &keyboard::NamedKey::sdl_keypad}) {
        std::set<std::string_view> names;
        for (const keyboard::NamedKey& k : keyboard::named_keys()) {
            // Keys without a keypad key share the same blank entry, so the second of them would
            // fail the insert below.
            if (column == &keyboard::NamedKey::sdl_keypad && k.*column == "") continue;
            EXPECT_TRUE(names.insert(k.*column).second) << "twice: " << k.*column;
            // Addresses are compared, so the lookup has to return the table's own row, not an
            // equal one elsewhere.
            EXPECT_EQ(keyboard::find_key(column, k.*column), &k) << k.*column;
        }
        // A name that is not found gives a null pointer, which a caller must check before using
        // the row.
        EXPECT_EQ(keyboard::find_key(column, "NoSuchKey"), nullptr);
        EXPECT_EQ(keyboard::find_key(column, ""), nullptr);
    }
}

// A named key posted as the backends post it reaches getch as one code or,
// without a character, as 0 and its second code.
TEST_F(KeyboardTest, NamedKeyGivesOneCodeOrTwo) {
    input::drop_queued();  // no end of input: the test posts what comes
    for (const keyboard::NamedKey* k : {keyboard::find_key(&keyboard::NamedKey::web, "Enter"),
                                        keyboard::find_key(&keyboard::NamedKey::sdl, "PageDown")}) {
        if (k->extended)
            input::post_extended(k->code);
        else
            input::post_char(k->code);
    }
    EXPECT_EQ(getch(), keyboard::KEY_ENTER);
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), keyboard::SCAN_PAGE_DOWN);
    // The keypad's keys stand for the cursor keys and Enter, as on a PC.
    EXPECT_EQ(keyboard::find_key(&keyboard::NamedKey::sdl_keypad, "Keypad 8")->code, keyboard::SCAN_UP);
    EXPECT_EQ(keyboard::find_key(&keyboard::NamedKey::sdl_keypad, "Keypad .")->code, keyboard::SCAN_DELETE);
    EXPECT_EQ(keyboard::find_key(&keyboard::NamedKey::sdl_keypad, "Keypad Enter")->code, keyboard::KEY_ENTER);
    EXPECT_TRUE(keyboard::find_key(&keyboard::NamedKey::script, "Space")->typed_as_text());
    EXPECT_FALSE(keyboard::find_key(&keyboard::NamedKey::script, "Tab")->typed_as_text());
}

// On overflow the newest keys are lost: of CAPACITY + 5 pushes the first CAPACITY come back and
// the last five vanish without an error. An empty buffer pops -1, which cannot be mistaken for the
// 0 that opens an extended key.
TEST_F(KeyboardTest, BufferKeepsUnreadKeysInOrderAndDropsBeyondCapacity) {
    for (int i = 0; i < keyboard::CAPACITY + 5; ++i) keyboard::push_char(static_cast<unsigned char>('a' + i));
    for (int i = 0; i < keyboard::CAPACITY; ++i) EXPECT_EQ(keyboard::pop(), 'a' + i);
    EXPECT_TRUE(keyboard::empty());
    EXPECT_EQ(keyboard::pop(), -1);

    // The ring wraps around after partial reads.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 10; ++i) keyboard::push_char(static_cast<unsigned char>('0' + i));
        for (int i = 0; i < 10; ++i) EXPECT_EQ(keyboard::pop(), '0' + i);
    }
}

// An extended key is dropped whole when only one slot is left. A lone 0 in that slot would make
// the reader take whatever key came next as a scan code. The drop does not close the buffer, so a
// one-code key still fits afterwards.
TEST_F(KeyboardTest, ExtendedKeyIsNeverSplitWhenTheBufferFills) {
    for (int i = 0; i < keyboard::CAPACITY - 1; ++i) keyboard::push_char('x');
    keyboard::push_extended(keyboard::SCAN_UP);  // needs two slots, one is left
    keyboard::push_char('y');                    // takes the last slot
    for (int i = 0; i < keyboard::CAPACITY - 1; ++i) EXPECT_EQ(keyboard::pop(), 'x');
    EXPECT_EQ(keyboard::pop(), 'y');
    EXPECT_TRUE(keyboard::empty());
}

TEST_F(KeyboardTest, KbhitDoesNotConsumeAndGetchDoes) {
    EXPECT_THROW(kbhit(), ScriptDone);  // nothing waiting and nothing to come
    keyboard::push_char('k');
    EXPECT_NE(kbhit(), 0);
    EXPECT_NE(kbhit(), 0);
    EXPECT_EQ(getch(), 'k');
    EXPECT_TRUE(keyboard::empty());
}

TEST_F(KeyboardTest, CalendarTimeIsStoredThroughThePointer) {
    // Starts at a value the clock does not return here, so the check below proves that the call
    // wrote to it.
    long stored = -1;
    EXPECT_EQ(dos::time(&stored), script_backend::DEFAULT_CALENDAR);
    EXPECT_EQ(stored, script_backend::DEFAULT_CALENDAR);
    EXPECT_EQ(dos::time(nullptr), script_backend::DEFAULT_CALENDAR);
}

TEST(GeneratorTest, CoversExactly0To32767AndScaledDrawsStayInRange) {
    // A fixed seed makes the million draws the same on every run, so whether both end values turn
    // up is not left to chance.
    dos::srand(12345);
    int lo = 1 << 30, hi = -1;
    std::set<int> scaled;
    for (int i = 0; i < 1000000; ++i) {
        const int r = dos::rand();
        lo = std::min(lo, r);
        hi = std::max(hi, r);
        // Dividing by 32768, one more than the largest draw, keeps the result below 50: 32767 * 50
        // = 1638350, and 1638350 / 32768 gives 49. Dividing by 32767 would let the largest draw
        // reach 50.
        const int32_t s = static_cast<int32_t>(r) * 50 / 32768;
        ASSERT_GE(s, 0);
        ASSERT_LE(s, 49);
        scaled.insert(s);
    }
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, dos::RAND_LARGEST);
    EXPECT_EQ(scaled.size(), 50u);
}

TEST(GeneratorTest, SameSeedRepeatsAndOnlyTheLow16BitsCount) {
    // Seeds afresh on each call, so a sequence does not depend on draws made earlier.
    auto draws = [](unsigned seed) {
        dos::srand(seed);
        std::vector<int> v;
        for (int i = 0; i < 20; ++i) v.push_back(dos::rand());
        return v;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
    // 7 + 0x10000 is 65543, whose low 16 bits are 7 again, so both seeds must start the same
    // sequence.
    EXPECT_EQ(draws(7), draws(7 + 0x10000));
    EXPECT_EQ(draws(1000000000u), draws(1000000000u & 0xFFFFu));
}

}  // namespace
