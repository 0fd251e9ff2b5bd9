// The script format of the headless runner: one command a line, '#' comments
// and blank lines ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input.h"

namespace script {

enum class Op { Move, Press, Release, Key, Wait, Shot, RecordStart, RecordStop, Wheel, Lists, Control, Voronoi, Pick };

// One applied step. `click` becomes Press + Release and `type` one Key per
// character, each applied on its own, so a program reading keys one by one
// never sees its buffer overflow.
struct Command {
    Op op;
    int line;                       // line of the script it came from
    int x = 0, y = 0;               // Move, Pick; x: Wheel's clicks
    int button = 0;                 // Press, Release: 0 left, 1 right
    bool extended = false;          // Key: 0 then code when true
    unsigned char code = 0;         // Key
    uint64_t ms = 0;                // Wait
    std::string name;               // Shot, Lists, Voronoi: plain file name without .png, .tsv
    input::ControlRequest control;  // Control: a page control, as the page sends it
};

struct Script {
    std::optional<long> clock;  // calendar seconds at start
    std::vector<Command> commands;
    // The script marks what to record (record start / stop); without such
    // lines the whole run is recorded.
    bool marks_recording = false;
};

class ParseError : public std::runtime_error {
public:
    ParseError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// Limits that keep a script's cost bounded whatever it holds: a reader
// needs to take in at most MAX_SCRIPT_BYTES + 1 bytes to tell a script that
// is too long. The program's time a script spans is bounded too (its waits
// together, an hour), since a program left running draws as time passes
// (the continuous rotation a step a second, every step a frame of the
// animation).
constexpr uint64_t MAX_SCRIPT_MS = 3600 * 1000;
constexpr uint64_t MAX_WAIT_MS = MAX_SCRIPT_MS;
// A wheel command turns the wheel by at most this many clicks either way.
constexpr int MAX_WHEEL_CLICKS = 100;
constexpr size_t MAX_LINE_BYTES = 64 * 1024;
constexpr size_t MAX_SCRIPT_BYTES = 16 * 1024 * 1024;
constexpr size_t MAX_COMMANDS = 1000000;  // applied steps, after click and type are expanded

// What one run may write: at most MAX_SHOTS shot commands, and all its
// outputs together (shots, lists, the runner's tables, the closing picture,
// the animation) at most MAX_OUTPUT_BYTES; a run that would pass it fails.
constexpr size_t MAX_SHOTS = 1000;
constexpr uint64_t MAX_OUTPUT_BYTES = uint64_t{1} << 30;

// Name the runner gives its closing picture, so no shot may take it.
constexpr const char* FINAL_SHOT = "final";
// The tables the runner writes itself (NAME.tsv), so no lists may take them.
constexpr const char* RUNNER_TABLES[] = {"steps", "tones", "compare", "delaunay"};
// Each lists command writes a file of the whole lists: a script writes at
// most this many.
constexpr size_t MAX_LISTS = 100;
// So many save commands at most, each a file of the points being edited.
constexpr size_t MAX_SAVES = 100;

// Throws ParseError for the first malformed line, or the first line past a
// limit.
Script parse(const std::string& text);

}  // namespace script
