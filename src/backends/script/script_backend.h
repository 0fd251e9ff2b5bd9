// The headless backend's controls, for running the program (or a piece of
// it) in-process from a script of user inputs with virtual time.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backends/script/parser.h"

namespace script_backend {

// Default calendar time the program sees when the script sets none.
constexpr long DEFAULT_CALENDAR = 1000000000L;

// Parses a script and makes it the one to run (replacing any earlier one;
// the clock keeps running). Throws std::runtime_error on a malformed line,
// with a message "line N: ...".
void load(const std::string& text);

// Virtual clock back to 0, no commands, no tones, default calendar, default
// finish handler. The core's own state (key buffer, mouse driver, queue,
// pacing) is platform::reset_core's.
void reset();

// Directory for shots, final.png and tones.tsv (default: current directory).
void set_output_dir(const std::string& dir);

// The most the run may write, all its outputs together (default
// script::MAX_OUTPUT_BYTES, which reset() restores); an output that would
// pass it is an error, as one that cannot be written.
void set_output_bound(uint64_t bytes);

struct Tone {
    uint64_t start_ms;
    uint64_t duration_ms;
    unsigned hz;
    bool operator==(const Tone&) const = default;
};
// Tones so far; one still sounding is included with its duration up to now.
std::vector<Tone> tones();

// Called when the script is used up and the program waits for input. The
// default writes DIR/final.png and DIR/tones.tsv and exits with status 0.
// A handler that returns makes the program's wait go on as an idle poll, so
// tests normally throw from it.
void set_finish_handler(std::function<void()> handler);

// An output the program wrote with platform::write_output during an
// in-process run (the program itself writes them into the output directory).
std::optional<std::string> output(const std::string& name);

// True once every command of the script has been applied.
bool finished();

// Writes the screen as a 640 x 480 palette PNG; throws std::runtime_error
// when the file cannot be written.
void write_png(const std::string& path);
// Writes the tones as tab-separated lines with a header.
void write_tones(const std::string& path);

// The hulldemo-script program's run of a script, after reset and
// set_output_dir: a runner failure ends the program with status 2, and
// tones.tsv is written whenever the program exits.
void start_program(script::Script&& script);

// Records the screen as an animated GIF in the runs of the scripts loaded
// after this call: the whole run, or only between a script's record start and
// record stop lines. loop: the animation repeats forever. path: where a
// start_program run writes it when the program ends (in-process callers take
// it with finish_gif). reset() ends it.
void record_gif(bool loop, const std::string& path = "");
// The recording up to now as a GIF file's bytes (empty when nothing was
// recorded); the recording ends.
std::vector<uint8_t> finish_gif();

}  // namespace script_backend
