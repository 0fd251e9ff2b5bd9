// The headless backend: script parsing, virtual time, tones and shots.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "backends/script/parser.h"
#include "backends/script/png_writer.h"
#include "backends/script/script_backend.h"
#include "support/fresh_core.h"
#include "platform/backend.h"
#include "platform/dos_intr.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/runtime.h"
#include "support/gif_decode.h"
#include "support/mouse_call.h"
#include "support/script_done.h"

namespace {

namespace fs = std::filesystem;

// Checks the script parser on its own, and then the headless backend by acting as the program that
// runs under a script. The parse tests look at the command list or at the ParseError; the
// ScriptTest ones load a script and then query the mouse, poll keys or delay, since those calls
// are what make its commands take effect. Time is virtual: a delay moves it at once, and idle
// polling or getch jumps to the next command. A used-up script calls the finish handler, which
// throws ScriptDone and so ends loops that would otherwise poll forever. Pictures, tones and
// animations are read back and compared with what was drawn or sounded.
class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        fresh_core();
        // Installed after fresh_core; tests that start afresh midway and still expect ScriptDone
        // install it again.
        script_backend::set_finish_handler([] { throw ScriptDone{}; });
        int gd = DETECT, gm = 0;
        initgraph(&gd, &gm, "");
        // The test's name is part of the path, so tests running side by side in separate processes
        // do not remove each other's files.
        dir = fs::temp_directory_path() /
              ("hulldemo-script-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, since TearDown did not run then.
        fs::remove_all(dir);
        fs::create_directories(dir);
        script_backend::set_output_dir(dir.string());
    }
    void TearDown() override {
        fresh_core();
        // The output directory outlives the test, so it must not go on naming the folder removed
        // next.
        script_backend::set_output_dir(".");
        fs::remove_all(dir);
    }

    static REGPACK mouse(unsigned short ax, unsigned short bx = 0) { return mouse_call(ax, bx); }
    // Bounds are inclusive. The test itself is a mouse query, so calling it can let the next due
    // script command through.
    static bool inside(int x1, int y1, int x2, int y2) {
        const REGPACK r = mouse(3);
        return r.r_cx >= x1 && r.r_cx <= x2 && r.r_dx >= y1 && r.r_dx <= y2;
    }

    fs::path dir;
};

// A file that cannot be opened reads as empty text.
std::string read_file(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Decodes a palette PNG into colour indices and its palette.
struct Decoded {
    // These defaults are also what a failed decode returns, so callers assert the width before
    // they index pixels.
    int width = 0, height = 0, depth = 0, type = -1;
    std::vector<uint32_t> palette;
    std::vector<uint8_t> pixels;
};

Decoded decode(const fs::path& p) {
    Decoded d;
    std::FILE* f = std::fopen(p.string().c_str(), "rb");
    if (f == nullptr) return d;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here. The reader and the file are released, and a
    // new Decoded is returned instead of the partly filled one.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return Decoded{};
    }
    png_init_io(png, f);
    png_read_info(png, info);
    d.width = static_cast<int>(png_get_image_width(png, info));
    d.height = static_cast<int>(png_get_image_height(png, info));
    d.depth = png_get_bit_depth(png, info);
    d.type = png_get_color_type(png, info);
    png_colorp pal = nullptr;
    int n = 0;
    // Packs each entry as 0xRRGGBB, the form in which vga_palette is compared with it.
    if (png_get_PLTE(png, info, &pal, &n))
        for (int i = 0; i < n; ++i)
            d.palette.push_back(static_cast<uint32_t>(pal[i].red) << 16 | pal[i].green << 8 | pal[i].blue);
    // One byte per pixel fits the 8-bit palette pictures the tests decode; rows are stored without
    // padding, so pixel (x, y) is at y * width + x.
    d.pixels.resize(static_cast<size_t>(d.width) * d.height);
    for (int y = 0; y < d.height; ++y) png_read_row(png, d.pixels.data() + static_cast<size_t>(y) * d.width, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return d;
}

TEST(ScriptParseTest, AcceptsEveryCommandForm) {
    const script::Script s = script::parse(
        "# comment\n"
        "\n"
        "   \t\n"
        "clock 42\n"
        "move -5 700\n"
        "  click\n"
        "press\r\n"
        "release\n"
        "key F3\n"
        "type a b\n"
        "wait 3600000\n"
        "shot step-1_a.b\n"
        "wheel -100\n"
        "wheel 3\n"
        "lists at-k.3\n"
        "voronoi cells-2\n"
        "pick -3 40\n");
    // The clock is kept apart from the commands, so the first entry of the list is the move.
    ASSERT_TRUE(s.clock.has_value());
    EXPECT_EQ(*s.clock, 42);
    using script::Op;
    std::vector<Op> ops;
    for (const auto& c : s.commands) ops.push_back(c.op);
    // One line can give several commands: click becomes a press and a release, and \"type a b\"
    // becomes three keys, the space between included.
    EXPECT_EQ(ops,
              (std::vector<Op>{Op::Move, Op::Press, Op::Release, Op::Press, Op::Release, Op::Key, Op::Key, Op::Key,
                               Op::Key, Op::Wait, Op::Shot, Op::Wheel, Op::Wheel, Op::Lists, Op::Voronoi, Op::Pick}));
    EXPECT_EQ(s.commands[14].name, "cells-2");
    EXPECT_EQ(s.commands[15].x, -3);
    EXPECT_EQ(s.commands[15].y, 40);
    EXPECT_EQ(s.commands[0].x, -5);
    EXPECT_EQ(s.commands[0].y, 700);
    EXPECT_EQ(s.commands[0].line, 5);
    EXPECT_TRUE(s.commands[5].extended);
    // Function keys carry the second byte getch gives after a 0: F1 is 59, so F3 is 59 + 2 = 61.
    EXPECT_EQ(s.commands[5].code, 61);
    EXPECT_EQ(s.commands[7].code, ' ');
    EXPECT_EQ(s.commands[9].ms, 3600000u);
    EXPECT_EQ(s.commands[10].name, "step-1_a.b");
    EXPECT_EQ(s.commands[10].line, 12);
    EXPECT_EQ(s.commands[11].x, -100);
    EXPECT_EQ(s.commands[12].x, 3);
    EXPECT_EQ(s.commands[13].name, "at-k.3");
    EXPECT_TRUE(script::parse("").commands.empty());
}

// The page's controls, each as the page sends it; jumps are numbered in
// order, as the page numbers its own.
TEST(ScriptParseTest, PageCommandsGiveThePageControls) {
    const script::Script s = script::parse(
        "page jump 7\n"
        "page highlight edge 3\n"
        "page highlight none\n"
        "page lists on\n"
        "page lists off\n"
        "page shown\n"
        "page jump 0\n");
    using input::Control;
    struct Expected {
        Control kind;
        int a, b;
    };
    // For a jump, a is the step and b its running number. The last jump has number 2 although five
    // other controls stand between the two, so jumps alone are counted.
    const Expected expected[] = {{Control::GoToStep, 7, 1},  {Control::Highlight, 1, 3}, {Control::Highlight, -1, 0},
                                 {Control::ShowLists, 1, 0}, {Control::ShowLists, 0, 0}, {Control::PageShown, 0, 0},
                                 {Control::GoToStep, 0, 2}};
    // Stops here on a wrong count, because the loop indexes both lists by the same number.
    ASSERT_EQ(s.commands.size(), std::size(expected));
    for (size_t i = 0; i < s.commands.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.commands[i].op, script::Op::Control);
        EXPECT_EQ(s.commands[i].control.kind, expected[i].kind);
        EXPECT_EQ(s.commands[i].control.a, expected[i].a);
        EXPECT_EQ(s.commands[i].control.b, expected[i].b);
    }
}

TEST(ScriptParseTest, RefusesMalformedLinesWithTheirLineNumber) {
    // Among the rules these lines pin down: command words are case sensitive, numbers are plain
    // decimals with no plus sign or fraction, each command takes an exact number of arguments, and
    // file names have no path separator and no leading dot.
    const char* bad[] = {
        "jump 1 2",
        "Click",
        "move 1",
        "move 1 2 3",
        "move x 2",
        "move 1 99999999999",
        "move 1.5 2",
        "click now",
        "key",
        "key enter",
        "key F0",
        "key F11",
        "key F01",
        "key ab",
        "type",
        "type   ",
        "wait -1",
        "wait 1000000001",
        "wait",
        "wait 5ms",
        "shot",
        "shot ../evil",
        "shot a/b",
        "shot .hidden",
        "shot a b",
        "shot /abs",
        "shot a\\b",
        "clock -1",
        "clock",
        "clock 1.5",
        "type caf\xc3\xa9",
        "move +1 2",
        "record",
        "record go",
        "record stop",
        "record start now",
        "wheel",
        "wheel 0",
        "wheel 101",
        "wheel -101",
        "wheel 1.5",
        "wheel 1 2",
        "lists",
        "lists ../x",
        "lists a b",
        "lists .hidden",
        "page",
        "page jump",
        "page jump -1",
        "page jump x",
        "page jump 1 2",
        "page highlight",
        "page highlight face",
        "page highlight face -1",
        "page highlight dot 1",
        "page highlight none 1",
        "page lists",
        "page lists yes",
        "page shown 1",
        "page fit",
        "voronoi",
        "voronoi ../x",
        "voronoi a b",
        "voronoi .v",
        "pick",
        "pick 1",
        "pick 1 x",
        "pick 1.5 2",
        "pick 1 2 3",
    };
    for (const char* line : bad) {
        const std::string text = std::string("# header\nwait 10\n") + line + "\nclick\n";
        try {
            script::parse(text);
            // A failure that does not end the test, so the rest of the list is still tried.
            ADD_FAILURE() << "accepted: " << line;
        } catch (const script::ParseError& e) {
            EXPECT_EQ(e.line(), 3) << line;
        }
    }
    // clock only at the very start
    for (const char* text : {"move 1 1\nclock 5\n", "clock 5\nclock 6\n"}) {
        try {
            script::parse(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const script::ParseError& e) {
            EXPECT_EQ(e.line(), 2);
        }
    }
    // Comments and blank lines may stand before the clock; commands may not.
    EXPECT_NO_THROW(script::parse("# first\n\nclock 5\nmove 1 1\n"));
    // record start and stop alternate, starting with start
    for (const char* text : {"record start\nrecord start\n", "record start\nrecord stop\nrecord stop\n"}) {
        try {
            script::parse(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const script::ParseError& e) {
            EXPECT_EQ(e.line(), std::string(text).size() > 26 ? 3 : 2) << text;
        }
    }
    // A recording still open at the end of the script is accepted.
    EXPECT_TRUE(script::parse("record start\nrecord stop\nrecord start\n").marks_recording);
    EXPECT_FALSE(script::parse("click\n").marks_recording);
}

// The line and message of the error parse gives, or line 0 when it accepts.
std::pair<int, std::string> parse_error(const std::string& text) {
    try {
        script::parse(text);
    } catch (const script::ParseError& e) {
        return {e.line(), e.what()};
    }
    // Script lines are numbered from 1, so 0 cannot be mistaken for an error's line.
    return {0, ""};
}

// A bad word is quoted in the message; one longer than 40 bytes only by its
// start, so that a long line does not fill the message.
TEST(ScriptParseTest, MessagesQuoteTheBadWord) {
    // XYZ begins at byte 41, so it must not show up in a message that cuts the word at 40. The
    // word of exactly 40 bytes is quoted whole, without dots.
    const std::string forty(40, 'j'), long_word = forty + "XYZ";
    const struct {
        std::string line, quote;
    } cases[] = {
        {"jump", "unknown command 'jump'"},
        {forty, "unknown command '" + forty + "'"},
        {long_word, "unknown command '" + forty + "...'"},
        {"key " + long_word, "unknown key '" + forty + "...'"},
        {"move 1", "'move' takes 2 arguments"},
    };
    for (const auto& c : cases) {
        const auto [line, message] = parse_error(c.line + "\n");
        EXPECT_EQ(line, 1) << c.line;
        EXPECT_NE(message.find(c.quote), std::string::npos) << message;
        EXPECT_EQ(message.find("XYZ"), std::string::npos) << message;
    }
}

TEST(ScriptParseTest, LimitsAreRefusedAtTheLineThatCrossesThem) {
    using script::MAX_COMMANDS;
    using script::MAX_LINE_BYTES;
    using script::MAX_SCRIPT_BYTES;
    // Two bytes of \"# \" and the rest filler reach the limit exactly. The line end is not
    // counted, whether LF or CR LF.
    const std::string longest_line = "# " + std::string(MAX_LINE_BYTES - 2, 'x');
    // Comment lines of 16 bytes each: "#" + 14 dots + newline.
    const std::string filler_line = "#" + std::string(14, '.') + "\n";
    // Whole filler lines fill the size limit exactly only while it is a multiple of 16; the cases
    // that add one byte depend on that.
    std::string whole_script;
    for (size_t i = 0; i < MAX_SCRIPT_BYTES / filler_line.size(); ++i) whole_script += filler_line;
    const int filler_lines = static_cast<int>(MAX_SCRIPT_BYTES / filler_line.size());
    // A click makes two steps, so half of MAX_COMMANDS lines reach the limit.
    std::string clicks;
    for (size_t i = 0; i < MAX_COMMANDS / 2; ++i) clicks += "click\n";
    const int click_lines = static_cast<int>(MAX_COMMANDS / 2);
    // Each limit is tried at its last accepted value and just past it. For the step inside a type,
    // clicks.substr(6) drops one click line and so frees two steps; the three letters of abc then
    // go one over, on line click_lines.
    struct Case {
        const char* what;
        std::string text;
        int line;  // 0: accepted
    } cases[] = {
        {"longest line", "wait 1\n" + longest_line + "\nclick\n", 0},
        {"longest line, CR LF", "wait 1\n" + longest_line + "\r\nclick\n", 0},
        {"line one byte too long", "wait 1\n" + longest_line + "x\nclick\n", 2},
        {"type of a whole line", "type " + std::string(MAX_LINE_BYTES - 5, 'a') + "\n", 0},
        {"script of the largest size", whole_script, 0},
        {"one byte more", whole_script + "\n", filler_lines + 1},
        {"one byte more, no newline", whole_script + "w", filler_lines + 1},
        {"endless line", std::string(MAX_SCRIPT_BYTES + 1, '\0'), 1},
        {"most steps", clicks, 0},
        {"one step more", clicks + "wait 5\n", click_lines + 1},
        {"one step more in a type", clicks.substr(6) + "type abc\n", click_lines},
        {"an hour of waits", "wait 3599999\nclick\nwait 1\n", 0},
        {"a millisecond more", "wait 3599999\nclick\nwait 1\nwait 1\n", 4},
        {"one wait of an hour and a millisecond", "click\nwait 3600001\n", 2},
        {"many long waits",
         std::string("click\n") +
             [] {
                 std::string w;
                 for (int i = 0; i < 10000; ++i) w += "wait 1000\n";
                 return w;
             }(),
         3602},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_error(c.text).first, c.line) << c.what;
}

TEST(ScriptParseTest, MessagesQuoteOnlyTheStartOfALongBadWord) {
    const std::string word(60000, 'z');
    // The long word is tried as a command, as a key and as a number, since each of these has a
    // message of its own.
    for (const std::string& line : {word, "key " + word, "move " + word + " 1"}) {
        const auto [at, message] = parse_error("wait 1\n" + line + "\n");
        EXPECT_EQ(at, 2);
        EXPECT_LT(message.size(), 120u) << message.substr(0, 200);
    }
    EXPECT_NE(parse_error("zzz-bad\n").second.find("'zzz-bad'"), std::string::npos);
}

TEST(ScriptParseTest, NoShotTakesTheClosingPicturesName) {
    // The name final is refused for a shot, with the line of the shot in the error.
    EXPECT_EQ(parse_error("move 1 1\nshot final\n").first, 2);
    // Only the exact name is taken: another case, a longer name or an added suffix is free, and
    // tones is no conflict for a shot.
    for (const char* fine : {"shot final2\n", "shot Final\n", "shot final.x\n", "shot tones\n"})
        EXPECT_EQ(parse_error(fine).first, 0) << fine;
}

TEST(ScriptParseTest, NoListsTakeTheRunnersOwnTables) {
    // Both commands share the same reserved names. As with shots the match is exact, so steps2 and
    // Tones pass below.
    for (const char* command : {"lists ", "voronoi "})
        for (const char* taken : {"steps", "tones", "compare", "delaunay"})
            EXPECT_EQ(parse_error(std::string("move 1 1\n") + command + taken + "\n").first, 2) << command << taken;
    for (const char* fine : {"lists final\n", "lists steps2\n", "lists Tones\n", "lists steps.x\n", "voronoi final\n"})
        EXPECT_EQ(parse_error(fine).first, 0) << fine;
}

TEST(ScriptParseTest, ListsAndShotCommandsAreBounded) {
    for (const auto& [command, bound] : {std::pair{"lists", script::MAX_LISTS}, std::pair{"shot", script::MAX_SHOTS}}) {
        std::string most;
        // Numbered names keep the commands distinct, so that reaching the bound does not rest on
        // repeated names.
        for (size_t i = 0; i < bound; ++i) most += std::string(command) + " at-" + std::to_string(i) + "\n";
        const int lines = static_cast<int>(bound);
        EXPECT_EQ(parse_error(most).first, 0) << command;
        // The wait is line bound + 1 and does not count towards the bound; the command after it is
        // refused on line bound + 2.
        EXPECT_EQ(parse_error(most + "wait 1\n" + command + " again\n").first, lines + 2) << command;
        // Every command counts, the same name again too.
        const auto [line, message] = parse_error(most + command + " at-0\n");
        EXPECT_EQ(line, lines + 1) << command;
        EXPECT_NE(message.find("more than " + std::to_string(bound) + " " + command), std::string::npos) << message;
    }
}

TEST_F(ScriptTest, LoadReportsTheLineNumberInTheMessage) {
    try {
        script_backend::load("click\n\nwait x\n");
        FAIL();
    } catch (const std::runtime_error& e) {
        // The empty second line is counted, and the number must be in the text because the handler
        // here sees a plain runtime_error.
        EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
}

TEST_F(ScriptTest, DelayAdvancesTheClockAtOnceAndTheCalendarFollows) {
    script_backend::load("clock 5000\n");
    EXPECT_EQ(platform::now_ms(), 0u);
    delay(700);
    EXPECT_EQ(platform::now_ms(), 700u);
    delay(2400);
    EXPECT_EQ(platform::now_ms(), 3100u);
    // The calendar moves in whole seconds: 3100 ms after 5000 is 5003.
    EXPECT_EQ(dos::time(nullptr), 5003);

    // A clock set at the largest value stays there instead of overflowing.
    fresh_core();
    script_backend::load("clock " + std::to_string(std::numeric_limits<long>::max()) + "\n");
    delay(5000);
    EXPECT_EQ(dos::time(nullptr), std::numeric_limits<long>::max());
}

TEST_F(ScriptTest, IdlePollingJumpsToTheNextCommand) {
    script_backend::load("move 10 10\nwait 1500\nmove 20 20\n");
    int polls = 0;
    // Nothing here delays, so the clock can reach the second move only by jumping over the wait.
    while (mouse_driver::x() != 20) {
        mouse(3);
        // Bounds the loop, so a clock that stands still fails the test instead of hanging it.
        ASSERT_LT(++polls, 1000);
    }
    EXPECT_EQ(platform::now_ms(), 1500u);
    EXPECT_TRUE(script_backend::finished());
    // Used up: an idle menu finishes the run.
    EXPECT_THROW(for (int i = 0; i < 1000; ++i) mouse(3), ScriptDone);
}

TEST_F(ScriptTest, CommandsDueInsideADelayApplyAtTheirOwnTime) {
    // The second wait starts when it is applied (300), not when the delay ends.
    struct Case {
        // The key is due at 300 + 300 = 600. Delays of 500 and 200 pass it in the second one, 599
        // and 1 land exactly on it, 600 reaches it in the first, and 100 and 100 stop at 200
        // without it.
        unsigned first, second;
        bool key_after_first, key_after_second;
    } cases[] = {{500, 200, false, true}, {599, 1, false, true}, {600, 0, true, true}, {100, 100, false, false}};
    for (const Case& c : cases) {
        fresh_core();
        script_backend::set_finish_handler([] { throw ScriptDone{}; });
        script_backend::load("wait 300\nwait 300\nkey a\n");
        delay(c.first);
        EXPECT_EQ(!keyboard::empty(), c.key_after_first) << c.first;
        delay(c.second);
        EXPECT_EQ(!keyboard::empty(), c.key_after_second) << c.first << "+" << c.second;
    }
}

TEST_F(ScriptTest, ShotInsideADelayShowsTheScreenOfThatMoment) {
    // The shot falls halfway through the second delay, which runs from 200 to 400: the red and
    // green points are drawn by then, the blue one is not.
    script_backend::load("wait 300\nshot mid\n");
    putpixel(1, 1, RED);
    delay(200);
    putpixel(2, 2, GREEN);
    delay(200);  // the shot falls due at 300
    putpixel(3, 3, BLUE);
    const Decoded d = decode(dir / "mid.png");
    ASSERT_EQ(d.width, SCREEN_WIDTH);
    ASSERT_EQ(d.height, SCREEN_HEIGHT);
    EXPECT_EQ(d.pixels[1 * SCREEN_WIDTH + 1], RED);
    EXPECT_EQ(d.pixels[2 * SCREEN_WIDTH + 2], GREEN);
    EXPECT_EQ(d.pixels[3 * SCREEN_WIDTH + 3], BLACK);
}

TEST_F(ScriptTest, LoopPacedByDelaysIsNotSkipped) {
    // Per frame: hide, draw, show, kbhit, one second's delay.
    script_backend::load("wait 5000\nkey x\n");
    int frames = 0;
    // The loop polls the keyboard and calls the mouse driver in each frame. Were that taken for
    // idling, the clock would jump to the key at 5000 and fewer than five frames would be drawn.
    while (kbhit() == 0) {
        mouse(2);
        for (int i = 0; i < 100; ++i) putpixel(i, frames, WHITE);
        mouse(1);
        delay(1000);
        ASSERT_LT(++frames, 100);
    }
    // Frames start at 0, 1000, 2000, 3000 and 4000; the kbhit at 5000 finds the key.
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(getch(), 'x');
    EXPECT_EQ(platform::now_ms(), 5000u);
}

TEST_F(ScriptTest, ClosingWaitLetsItsTimePassBeforeTheRunFinishes) {
    // A script ending in a wait: a loop paced by delays runs until it is over,
    // and a program idling in a menu or in getch reaches its end first.
    script_backend::load("key a\nwait 3000\n");
    EXPECT_EQ(getch(), 'a');
    int frames = 0;
    EXPECT_THROW(
        while (kbhit() == 0) {
            delay(1000);
            ASSERT_LT(++frames, 100);
        },
        ScriptDone);
    // The third delay reaches 3000 and still returns, so its frame is counted; the run finishes
    // before a fourth one is.
    EXPECT_EQ(frames, 3);

    fresh_core();
    script_backend::set_finish_handler([] { throw ScriptDone{}; });
    script_backend::load("wait 2500\n");
    // Idle polls jump over the wait, and the run finishes at its end, not at its start.
    EXPECT_THROW(for (int i = 0; i < 1000; ++i) mouse(3), ScriptDone);
    EXPECT_EQ(platform::now_ms(), 2500u);

    fresh_core();
    script_backend::set_finish_handler([] { throw ScriptDone{}; });
    script_backend::load("wait 1200\n");
    // With no key left to come, getch lets the closing wait pass and then finishes the run instead
    // of blocking.
    EXPECT_THROW(getch(), ScriptDone);
    EXPECT_EQ(platform::now_ms(), 1200u);
}

TEST_F(ScriptTest, GetchJumpsToTheNextKeyAndFinishesWhenUsedUp) {
    script_backend::load("wait 700\nmove 3 3\nwait 100\ntype 12\n");
    EXPECT_EQ(getch(), '1');
    // Both waits have passed, 700 + 100, and the move between them was applied on the way to the
    // key.
    EXPECT_EQ(platform::now_ms(), 800u);
    EXPECT_EQ(mouse_driver::x(), 3);
    EXPECT_EQ(getch(), '2');
    EXPECT_THROW(getch(), ScriptDone);
}

TEST_F(ScriptTest, MenuStylePollingSeesAClickBeforeThePointerMovesOn) {
    // Commands due at once still come one per query, so a button polled
    // while the pointer is inside it sees the click made there.
    script_backend::load("move 100 100\nclick\nmove 500 400\nwait 50\nmove 100 100\n");
    // The first visit holds the click. The pointer then leaves for (500, 400) and comes back 50 ms
    // later with no click, which makes two visits and one hit.
    int hits = 0, visits = 0;
    try {
        // Ends when the used-up script throws ScriptDone out of one of the queries.
        for (;;) {
            if (!inside(50, 50, 150, 150)) continue;
            ++visits;
            while (inside(50, 50, 150, 150))
                if (mouse(6, 0).r_bx == 1) ++hits;
        }
    } catch (const ScriptDone&) {}
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(visits, 2);
}

TEST_F(ScriptTest, PressAndReleaseDriveTheLeftButton) {
    script_backend::load("press\nwait 10\nrelease\n");
    // The query that applies the press already reports it.
    EXPECT_EQ(mouse(3).r_bx, 1);
    // The release is still 10 ms away, and this query must not jump to it.
    EXPECT_EQ(mouse(6, 0).r_bx, 0);
    delay(10);
    EXPECT_EQ(mouse(3).r_bx, 0);
    EXPECT_EQ(mouse(6, 0).r_bx, 1);
}

TEST_F(ScriptTest, TonesAreRecordedWithStartAndDuration) {
    using T = script_backend::Tone;
    delay(40);
    sound(500);
    delay(100);
    sound(5500);  // ends the previous tone
    delay(50);
    nosound();
    // Silence on silence must add no entry to the list.
    nosound();
    delay(10);
    sound(500);
    delay(20);
    // Each entry is start, duration and frequency. The first tone runs from 40 until the next
    // sound at 140, the second from there until nosound at 190, and the third starts at 200 after
    // the 10 ms pause.
    EXPECT_EQ(script_backend::tones(), (std::vector<T>{{40, 100, 500}, {140, 50, 5500}, {200, 20, 500}}));
    delay(5);  // still sounding: the duration grows
    EXPECT_EQ(script_backend::tones().back(), (T{200, 25, 500}));

    // The tone still sounding is written too, with the 25 ms it has lasted so far.
    script_backend::write_tones((dir / "tones.tsv").string());
    EXPECT_EQ(read_file(dir / "tones.tsv"), "start_ms\tduration_ms\thz\n40\t100\t500\n140\t50\t5500\n200\t25\t500\n");
}

TEST_F(ScriptTest, ShotIsAPalettePngOfTheFrameBufferAndRepeatsByteForByte) {
    // Sixteen bars of 40 pixels fill the width of 640, so every colour index occurs in the
    // picture.
    for (int c = 0; c < 16; ++c) {
        setfillstyle(SOLID_FILL, c);
        setcolor(c);
        bar3d(c * 40, 0, c * 40 + 39, 479, 0, 0);
    }
    script_backend::load("shot a\nshot b\n");
    // One query for each shot. Nothing is drawn between them, so the two files must be the same.
    mouse(3);
    mouse(3);
    const Decoded d = decode(dir / "a.png");
    ASSERT_EQ(d.width, SCREEN_WIDTH);
    ASSERT_EQ(d.height, SCREEN_HEIGHT);
    EXPECT_EQ(d.type, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(d.depth, 8);
    EXPECT_EQ(d.palette, std::vector<uint32_t>(vga_palette, vga_palette + 16));
    EXPECT_TRUE(std::equal(d.pixels.begin(), d.pixels.end(), framebuffer()));
    EXPECT_EQ(read_file(dir / "a.png"), read_file(dir / "b.png"));
}

TEST_F(ScriptTest, ShotThatCannotBeWrittenIsAnError) {
    script_backend::set_output_dir((dir / "missing").string());
    script_backend::load("shot x\n");
    // The failure comes out of the query that applies the shot, and so reaches the program's own
    // call.
    EXPECT_THROW(mouse(3), std::runtime_error);
    EXPECT_THROW(script_backend::write_tones((dir / "missing" / "t.tsv").string()), std::runtime_error);
}

TEST_F(ScriptTest, OutputsPastTheRunsBoundAreAnErrorAndNotWritten) {
    // Measures one picture. The screen is not drawn on afterwards, so the later shots have the
    // same size.
    script_backend::write_png((dir / "probe.png").string());
    const uint64_t shot = fs::file_size(dir / "probe.png");
    // Starts a new run, so that the probe does not count towards the bound set below.
    script_backend::reset();
    script_backend::set_finish_handler([] { throw ScriptDone{}; });
    // Room for two and a half pictures: the second brings the total to 2, and the third would
    // bring it to 3.
    script_backend::set_output_bound(2 * shot + shot / 2);
    script_backend::load("shot a\nshot b\nshot c\n");
    mouse(3);
    mouse(3);
    try {
        mouse(3);
        FAIL() << "a third shot passed the bound";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("the most one script may write"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::exists(dir / "b.png"));
    // The refused shot must leave no file, not even a partial one.
    EXPECT_FALSE(fs::exists(dir / "c.png"));
    // The bound is the run's: a fresh run has the whole of it again.
    script_backend::reset();
    EXPECT_NO_THROW(script_backend::write_png((dir / "c.png").string()));
}

// A frame is taken when the program waits after drawing: a delay, an input
// query or a key wait; drawing with no wait after it is never seen.
TEST_F(ScriptTest, AnimationTakesAFrameWheneverTheProgramWaitsAfterDrawing) {
    // The script has no record lines, so the whole run is recorded.
    script_backend::record_gif(true);
    script_backend::load("wait 5000\nkey x\n");
    putpixel(1, 1, RED);
    delay(250);
    putpixel(2, 2, GREEN);
    kbhit();
    delay(100);
    putpixel(3, 3, BLUE);
    EXPECT_EQ(getch(), 'x');
    putpixel(4, 4, WHITE);
    const auto a = gif_test::decode(script_backend::finish_gif());
    ASSERT_EQ(a.error, "");
    ASSERT_EQ(a.frames.size(), 3u);
    // Delays are in hundredths of a second. Red stands from 0 to 250 ms, green from 250 to 350,
    // and blue from 350 until the key at 5000, which is 4650 ms or 465.
    EXPECT_EQ(a.frames[0].delay_cs, 25);
    EXPECT_EQ(a.frames[1].delay_cs, 10);
    EXPECT_EQ(a.frames[2].delay_cs, 465);
    std::vector<uint8_t> expected(framebuffer(), framebuffer() + SCREEN_WIDTH * SCREEN_HEIGHT);
    // The white point was drawn after the last wait, so the final frame must still be black there.
    expected[4 * SCREEN_WIDTH + 4] = BLACK;
    EXPECT_EQ(a.frames[2].screen, expected);
    // Finishing hands the recording over, so a second call has nothing to give.
    EXPECT_TRUE(script_backend::finish_gif().empty());
}

// A frame the program draws only to let time pass need not be drawn when no
// shot, recording or input comes while it stands (a move alone changes
// nothing a drawing loop shows).
TEST_F(ScriptTest, AFrameIsSeenWhenAShotARecordingOrAnInputComesWhileItStands) {
    const auto seen_within = [](unsigned ms) { return frame_seen_within(ms); };
    script_backend::load("wait 5000\nshot a\nwait 5000\nmove 3 3\nwait 5000\nkey x\n");
    // The shot is due at 5000, and a frame standing exactly that long counts as seen.
    EXPECT_FALSE(seen_within(4999));
    EXPECT_TRUE(seen_within(5000));
    delay(6000);
    // At 6000 the shot is past. The move due at 10000 does not count, so the next thing to see the
    // frame is the key at 15000, 9000 ms away.
    EXPECT_FALSE(seen_within(8999));
    EXPECT_TRUE(seen_within(9000));

    script_backend::record_gif(true);
    script_backend::load("wait 5000\nkey x\n");
    EXPECT_TRUE(seen_within(1)) << "the whole run is recorded";

    script_backend::record_gif(true);
    // With record lines in the script only the stretch between them is recorded, so a frame before
    // 2000 can go unseen.
    script_backend::load("wait 2000\nrecord start\nwait 2000\nrecord stop\nwait 5000\nkey x\n");
    EXPECT_FALSE(seen_within(1999));
    EXPECT_TRUE(seen_within(2000));
    delay(2500);
    EXPECT_TRUE(seen_within(1)) << "recording";
    delay(2000);
    // 4500 ms into this script the recording has stopped, at 4000, and the key is due at 9000,
    // another 4500 ms on.
    EXPECT_FALSE(seen_within(4499));
    EXPECT_TRUE(seen_within(4500));
    script_backend::finish_gif();
}

TEST_F(ScriptTest, RecordLinesChooseTheStretchEvenInsideADelay) {
    script_backend::record_gif(false);
    script_backend::load("wait 1000\nrecord start\nwait 2000\nrecord stop\nwait 10000\nkey q\n");
    const int colours[] = {RED, GREEN, BLUE, WHITE};
    for (const int c : colours) {
        putpixel(0, 0, c);
        // Red stands from 0 to 1500, green to 2500, blue to 3500 and white to 8500. The recording
        // thus starts inside the red delay and stops inside the blue one, and white must not
        // appear in it.
        delay(c == WHITE ? 5000 : c == RED ? 1500 : 1000);
    }
    // Recorded from 1000 to 3000: red until 1500, green until 2500, blue.
    const auto a = gif_test::decode(script_backend::finish_gif());
    ASSERT_EQ(a.error, "");
    EXPECT_FALSE(a.loops);
    ASSERT_EQ(a.frames.size(), 3u);
    // Red is recorded for 500 ms, green for its full 1000, and blue for the 500 before the stop.
    const int expected_delays[] = {50, 100, 50};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.frames[i].delay_cs, expected_delays[i]) << i;
        EXPECT_EQ(a.frames[i].screen[0], colours[i]) << i;
    }
}

}  // namespace
