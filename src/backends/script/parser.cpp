/*
 * Turns a script's text into a list of commands, each with its line number, and throws ParseError
 * at the first line that breaks a rule. parse takes one line at a time, splits it into words and
 * chooses a branch by the first; page_control and edit_control fill in the control request for
 * their commands. They report errors through the fail function passed to them, which throws, so
 * code after a failed check does not run. The running totals behind the limits are locals of
 * parse, so each call starts afresh.
 */
#include "backends/script/parser.h"

#include <charconv>
#include <functional>
#include <limits>
#include <string_view>

#include "platform/keyboard.h"

namespace script {
namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

// The words are views into s, so they are valid only as long as the script's text is.
std::vector<std::string_view> split(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && blank(s[i])) ++i;
        const size_t start = i;
        while (i < s.size() && !blank(s[i])) ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// The whole word must be the number: "12x" is refused although from_chars reads 12, and so are
// "+5" and a value too large for T. out may have been changed even when the result is false, as
// with "12x".
template <typename T> bool number(std::string_view s, T& out) {
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size();
}

bool printable(unsigned char c) { return c >= 0x20 && c < 0x7F; }

// With no slash allowed and no leading dot, a name cannot point into another directory or be "."
// or "..". Dots further in are accepted, as in "a.b".
bool plain_name(std::string_view s) {
    if (s.empty() || s.size() > 200 || s[0] == '.') return false;
    for (const char c : s) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// A word from the script for a message: a bad word can be as long as its
// line, so only its start is quoted.
std::string quoted(std::string_view word) {
    // A word of 40 characters is quoted whole; one of 41 shows its first 40 and then the dots.
    constexpr size_t SHOWN = 40;
    std::string out = "'";
    out += word.substr(0, SHOWN);
    out += word.size() <= SHOWN ? "'" : "...'";
    return out;
}

// A key name: one printable character, or a named key of the keyboard's table.
bool key(std::string_view k, Command& c) {
    // Single characters are tried first and stand for their own code. A space cannot arrive here,
    // since split drops blanks, so a script sends one with type or by a name in the table.
    if (k.size() == 1 && printable(static_cast<unsigned char>(k[0]))) {
        c.code = static_cast<unsigned char>(k[0]);
        return true;
    }
    const keyboard::NamedKey* named = keyboard::find_key(&keyboard::NamedKey::script, k);
    if (named == nullptr) return false;
    c.extended = named->extended;
    c.code = named->code;
    return true;
}

// The page's controls: page jump K, page highlight LIST [POSITION],
// page lists on|off, page shown.
void page_control(const std::vector<std::string_view>& words, int& jumps, Command& c,
                  const std::function<void(const std::string&)>& fail) {
    // words[0] is "page" itself. With nothing after it, what stays empty and falls through to the
    // last error.
    const size_t args = words.size() - 1;
    const std::string_view what = args >= 1 ? words[1] : std::string_view{};
    input::ControlRequest& r = c.control;
    if (what == "jump") {
        // The count is tested first, so words[2] is read only when it exists; the checks below
        // rely on the same order.
        if (args != 2 || !number(words[2], r.a) || r.a < 0) fail("page jump needs a step number >= 0");
        r.kind = input::Control::GoToStep;
        // The counter belongs to parse and runs on over the lines: if the script's first jump is
        // "page jump 7", it gives a = 7 and b = 1, and the next jump gets b = 2.
        r.b = ++jumps;
    } else if (what == "highlight") {
        static constexpr std::string_view LISTS[] = {"vertex", "edge", "face"};
        r.kind = input::Control::Highlight;
        // -1 stands for no list, and "page highlight none" returns with it.
        r.a = -1;
        if (args == 2 && words[2] == "none") return;
        for (int i = 0; i < 3; ++i)
            if (args == 3 && words[2] == LISTS[i]) r.a = i;
        // r.a is 0 or more only if there were three arguments, which is what makes words[3] valid
        // here. "page highlight edge 2" gives a = 1 and b = 2.
        if (r.a < 0 || !number(words[3], r.b) || r.b < 0)
            fail("page highlight needs vertex, edge or face and a position >= 0, or none");
    } else if (what == "lists") {
        if (args != 2 || (words[2] != "on" && words[2] != "off")) fail("page lists takes on or off");
        r.kind = input::Control::ShowLists;
        r.a = words[2] == "on" ? 1 : 0;
    } else if (what == "shown") {
        if (args != 1) fail("page shown takes no more words");
        r.kind = input::Control::PageShown;
    } else {
        fail("page takes jump, highlight, lists or shown");
    }
}

// The edit screen's changes: add X Y Z, move-point K X Y Z, delete K,
// undo, redo; save NAME is checked by the caller. True when cmd is one.
bool edit_control(std::string_view cmd, const std::vector<std::string_view>& words, Command& c,
                  const std::function<void(const std::string&)>& fail) {
    const size_t args = words.size() - 1;
    input::ControlRequest& r = c.control;
    // Set before cmd is known to be an edit, so it stays set when the result is false. A later
    // branch that uses the control request must set its own kind, as save and page do.
    r.kind = input::Control::Edit;
    // Reads three words starting at from, without looking at how many there are; the callers check
    // the count first.
    auto place = [&](size_t from, const char* usage) {
        for (int i = 0; i < 3; ++i) {
            long v = 0;
            if (!number(words[from + i], v) || v < -32768 || v > 32767) fail(usage);
            r.xyz[i] = static_cast<int>(v);
        }
    };
    if (cmd == "add") {
        const char* usage = "add needs three whole numbers X Y Z in -32768..32767";
        if (args != 3) fail(usage);
        place(1, usage);
        r.a = static_cast<int>(input::EditOp::AddPoint);
    } else if (cmd == "move-point") {
        const char* usage = "move-point needs a point number K >= 0 and three whole numbers X Y Z in -32768..32767";
        if (args != 4 || !number(words[1], r.b) || r.b < 0) fail(usage);
        place(2, usage);
        r.a = static_cast<int>(input::EditOp::MovePoint);
    } else if (cmd == "delete") {
        if (args != 1 || !number(words[1], r.b) || r.b < 0) fail("delete needs a point number K >= 0");
        r.a = static_cast<int>(input::EditOp::DeletePoint);
    } else if (cmd == "undo" || cmd == "redo") {
        if (args != 0) fail(quoted(cmd) + " takes no arguments");
        r.a = static_cast<int>(cmd == "undo" ? input::EditOp::Undo : input::EditOp::Redo);
    } else {
        return false;
    }
    // Reached only for a recognised edit, so c.op is untouched when the result is false.
    c.op = Op::Control;
    return true;
}

}  // namespace

// Returns the commands in script order. Empty text, or one with nothing but blank lines and
// comments, gives an empty list and no error.
Script parse(const std::string& text) {
    Script out;
    bool any_command = false;
    bool recording = false;
    uint64_t waited = 0;  // the waits so far
    size_t lists = 0;     // the lists commands so far
    size_t shots = 0;     // the shot commands so far
    size_t saves = 0;     // the save commands so far
    int line_no = 0;
    int jumps = 0;  // the page jumps so far, each by its number
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        // Without a closing newline, end is text.size() and this steps past it, which ends the
        // loop.
        pos = end + 1;
        ++line_no;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A newline at the very end leaves one empty piece after it, which is not a line of the
        // script.
        if (end == text.size() && line.empty()) break;
        // Thrown at the line that reaches the limit, so a mistake on an earlier line is reported
        // first, with its own number.
        if (text.size() > MAX_SCRIPT_BYTES && end >= MAX_SCRIPT_BYTES)
            throw ParseError(line_no, "script longer than " + std::to_string(MAX_SCRIPT_BYTES) + " bytes");
        if (line.size() > MAX_LINE_BYTES)
            throw ParseError(line_no, "line longer than " + std::to_string(MAX_LINE_BYTES) + " bytes");

        // Kept for type, which takes its text from the raw line and not from the split words.
        size_t first = 0;
        while (first < line.size() && blank(line[first])) ++first;
        // Comments are skipped before the character check, so they may hold non-ASCII text; the
        // length limits above still count them.
        if (first == line.size() || line[first] == '#') continue;

        const auto words = split(line);
        const std::string_view cmd = words[0];
        const size_t args = words.size() - 1;
        auto fail = [&](const std::string& msg) { throw ParseError(line_no, msg); };
        // Called before the commands are added, with the number about to be added, so the list
        // never grows past MAX_COMMANDS.
        auto room_for = [&](size_t n) {
            if (out.commands.size() + n > MAX_COMMANDS)
                fail("more than " + std::to_string(MAX_COMMANDS) +
                     " steps (a click counts two, type one per character)");
        };
        auto expect_args = [&](size_t n) {
            if (args != n) fail(quoted(cmd) + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s"));
        };
        // Tabs pass here as separators, which is why type checks its own text again: a tab inside
        // it is refused there.
        for (const char ch : line)
            if (ch != '\t' && !printable(static_cast<unsigned char>(ch)))
                fail("unexpected control or non-ASCII character");

        Command c{};
        c.line = line_no;
        if (cmd == "clock") {
            expect_args(1);
            long s = 0;
            if (!number(words[1], s) || s < 0) fail("clock needs a whole number of seconds >= 0");
            if (any_command) fail("clock must come before any other command");
            out.clock = s;
            // Setting this also makes a second clock an error. clock adds nothing to the list of
            // commands.
            any_command = true;
            continue;
        }
        any_command = true;
        // The shared argument check for the three button commands; their branches below do not
        // check again.
        if (cmd == "click" || cmd == "press" || cmd == "release") {
            // The left button, or the one named.
            if (args > 1 || (args == 1 && words[1] != "left" && words[1] != "right"))
                fail(quoted(cmd) + " takes no argument, left or right");
            c.button = args == 1 && words[1] == "right" ? 1 : 0;
        }
        if (cmd == "move") {
            expect_args(2);
            if (!number(words[1], c.x) || !number(words[2], c.y)) fail("move needs two whole numbers X Y");
            room_for(1);
            c.op = Op::Move;
            out.commands.push_back(c);
        } else if (cmd == "click") {
            // Room for both halves is asked for at once. The two commands share the line number
            // and the button.
            room_for(2);
            c.op = Op::Press;
            out.commands.push_back(c);
            c.op = Op::Release;
            out.commands.push_back(c);
        } else if (cmd == "press" || cmd == "release") {
            room_for(1);
            c.op = cmd == "press" ? Op::Press : Op::Release;
            out.commands.push_back(c);
        } else if (cmd == "key") {
            expect_args(1);
            if (!key(words[1], c)) fail("unknown key " + quoted(words[1]));
            room_for(1);
            c.op = Op::Key;
            out.commands.push_back(c);
        } else if (cmd == "type") {
            // The text runs from the first non-blank after the word to the end of the line.
            std::string_view rest = line.substr(first + cmd.size());
            while (!rest.empty() && blank(rest.front())) rest.remove_prefix(1);
            // Only the blanks before the text were dropped, so spaces inside it and at its end are
            // typed too. "type a b" makes three key commands.
            if (rest.empty()) fail("type needs text");
            room_for(rest.size());
            for (const char ch : rest) {
                if (!printable(static_cast<unsigned char>(ch))) fail("type text must be printable characters");
                c.op = Op::Key;
                c.code = static_cast<unsigned char>(ch);
                out.commands.push_back(c);
            }
        } else if (cmd == "wait") {
            expect_args(1);
            if (!number(words[1], c.ms) || c.ms > MAX_WAIT_MS)
                fail("wait needs milliseconds 0.." + std::to_string(MAX_WAIT_MS));
            // Tested before adding, so waited never exceeds MAX_SCRIPT_MS. A wait of 0 is accepted
            // and still takes a place in the list.
            if (waited + c.ms > MAX_SCRIPT_MS)
                fail("the waits add up to more than " + std::to_string(MAX_SCRIPT_MS) +
                     " ms (an hour of the program's time)");
            waited += c.ms;
            room_for(1);
            c.op = Op::Wait;
            out.commands.push_back(c);
        } else if (cmd == "shot") {
            expect_args(1);
            if (!plain_name(words[1]))
                fail("shot needs a plain file name of letters, digits, '.', '_' or '-', not starting with '.'");
            if (words[1] == FINAL_SHOT)
                fail("shot " + std::string(FINAL_SHOT) + " would be overwritten by the closing " + FINAL_SHOT + ".png");
            // Counts commands, not different names: the same name twice is accepted and counts as
            // two.
            if (++shots > MAX_SHOTS) fail("more than " + std::to_string(MAX_SHOTS) + " shot commands");
            room_for(1);
            c.op = Op::Shot;
            c.name = std::string(words[1]);
            out.commands.push_back(c);
        } else if (cmd == "wheel") {
            expect_args(1);
            // x carries the clicks here, with their sign, and not a place on the screen.
            if (!number(words[1], c.x) || c.x == 0 || c.x < -MAX_WHEEL_CLICKS || c.x > MAX_WHEEL_CLICKS)
                fail("wheel needs a whole number of clicks, -100..100 and not 0 (> 0 zooms in)");
            room_for(1);
            c.op = Op::Wheel;
            out.commands.push_back(c);
        } else if (cmd == "lists" || cmd == "voronoi") {
            // Both write a table NAME.tsv of what the screen shows.
            const std::string command(cmd);
            expect_args(1);
            if (!plain_name(words[1]))
                fail(command + " needs a plain file name of letters, digits, '.', '_' or '-', not starting with '.'");
            // The name is given without its extension, so it is compared with the bare table
            // names; save below takes a full file name and compares with ".tsv" added.
            for (const char* table : RUNNER_TABLES)
                if (words[1] == table)
                    fail(command + " " + table + " would overwrite the runner's own " + table + ".tsv");
            // lists and voronoi share this one count and limit.
            if (++lists > MAX_LISTS) fail("more than " + std::to_string(MAX_LISTS) + " lists and voronoi commands");
            room_for(1);
            c.op = cmd == "lists" ? Op::Lists : Op::Voronoi;
            c.name = std::string(words[1]);
            out.commands.push_back(c);
        } else if (cmd == "pick") {
            expect_args(2);
            if (!number(words[1], c.x) || !number(words[2], c.y))
                fail("pick needs two whole numbers, a place in the points' own coordinates");
            room_for(1);
            c.op = Op::Pick;
            out.commands.push_back(c);
        } else if (edit_control(cmd, words, c, fail)) {
            // fail has already thrown for a malformed edit, so here the request is complete.
            room_for(1);
            out.commands.push_back(c);
        } else if (cmd == "save") {
            expect_args(1);
            if (!plain_name(words[1]))
                fail("save needs a plain file name of letters, digits, '.', '_' or '-', not starting with '.'");
            for (const char* table : RUNNER_TABLES)
                if (words[1] == std::string(table) + ".tsv")
                    fail("save " + std::string(words[1]) + " would overwrite the runner's own " + table + ".tsv");
            if (words[1] == std::string(FINAL_SHOT) + ".png")
                fail("save " + std::string(words[1]) + " would be overwritten by the closing " + FINAL_SHOT + ".png");
            if (++saves > MAX_SAVES) fail("more than " + std::to_string(MAX_SAVES) + " save commands");
            room_for(1);
            c.op = Op::Control;
            c.control.kind = input::Control::Edit;
            c.control.a = static_cast<int>(input::EditOp::SavePoints);
            c.control.name = std::string(words[1]);
            out.commands.push_back(c);
        } else if (cmd == "page") {
            room_for(1);
            page_control(words, jumps, c, fail);
            c.op = Op::Control;
            out.commands.push_back(c);
        } else if (cmd == "record") {
            expect_args(1);
            room_for(1);
            if (words[1] == "start") {
                // Starts and stops must alternate, beginning with a start. The last start may stay
                // open, as nothing is checked at the end of the script.
                if (recording) fail("record start while already recording");
                c.op = Op::RecordStart;
            } else if (words[1] == "stop") {
                if (!recording) fail("record stop without record start");
                c.op = Op::RecordStop;
            } else {
                fail("record takes start or stop");
            }
            recording = c.op == Op::RecordStart;
            // Set by the first record command and not cleared by a stop, unlike recording, which
            // follows the current state.
            out.marks_recording = true;
            out.commands.push_back(c);
        } else {
            fail("unknown command " + quoted(cmd));
        }
    }
    return out;
}

}  // namespace script
