// Headless backend, its virtual clock: the program runs on the frame buffer
// alone, fed from a script of user inputs, with the program's time virtual.
// The script's commands go into the input path's queue as timed events, so
// the program takes them in as it would a window's; delays advance the clock
// at once, and a program that waits for input jumps to the time of the next
// command; once the script is used up and the program waits for input, the
// run finishes. The command line is front_end.cpp's.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "platform/output_file.h"
#include "backends/script/parser.h"
#include "backends/script/png_writer.h"
#include "backends/script/recording.h"
#include "backends/script/script_backend.h"
#include "platform/backend.h"
#include "platform/run_outputs.h"
#include "platform/command_line.h"
#include "platform/frame_pacing.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/lists_source.h"

namespace {

struct Runner {
    uint64_t now = 0;
    long calendar_start = script_backend::DEFAULT_CALENDAR;
    uint64_t calendar_origin_ms = 0;
    std::vector<script_backend::Tone> tones;
    bool sounding = false;
    std::string out_dir = ".";
    std::function<void()> finish;
    bool outputs_written = false;
    bool program = false;  // started as the hulldemo-script program
    // The animation's file, written as it is recorded (before the recording,
    // which writes into it, so that it is destroyed after it).
    std::unique_ptr<platform::GrowingFile> gif_file;
    std::unique_ptr<script::Recording> gif;         // when recording an animation
    uint32_t gif_seen_generation = 0;               // frame buffer generation it last looked at
    std::string gif_path;                           // where the program writes it at the end
    std::map<std::string, std::string> outputs;     // kept in memory when run in-process
    std::unique_ptr<platform::GrowingFile> stream;  // the output being made a line at a time
    std::string stream_name;
    // The times at which the screen is looked at or an input may end what
    // the program shows: every command's but the waits' and moves', and the
    // end of the script; in order.
    std::vector<uint64_t> looks;
    uint64_t written = 0;  // bytes of the outputs put in place or being put in place
    uint64_t output_bound = script::MAX_OUTPUT_BYTES;
};

Runner run;

std::string out_path(const std::string& file) { return (std::filesystem::path(run.out_dir) / file).string(); }

// Counts bytes more against what one run may write, with the animation and
// the output being made so far; throws when they would pass it.
void charge(uint64_t bytes) {
    const uint64_t growing = (run.gif_file ? run.gif_file->size() : 0) + (run.stream ? run.stream->size() : 0);
    if (run.written + growing + bytes > run.output_bound)
        throw std::runtime_error("the run's outputs would pass " + std::to_string(run.output_bound) +
                                 " bytes, the most one script may write");
    run.written += bytes;
}

// Every output goes through here: written whole into its directory or not
// at all, never through a link or into a FIFO.
void write_output(const std::string& path, std::string_view bytes) {
    charge(bytes.size());
    const std::string why = platform::write_whole_file(path, bytes);
    if (!why.empty()) throw std::runtime_error("cannot write " + path + ": " + why);
}

void write_output(const std::string& path, const std::vector<uint8_t>& bytes) {
    write_output(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Runner failures (an output that cannot be written) end the run with a
// message; a run that lost its output must not look like a success.
// Nothing more is written after it: no animation, no tones.
[[noreturn]] void fail_run(const std::string& message) {
    run.outputs_written = true;
    platform::stop_writing();
    run.gif.reset();
    run.gif_file.reset();  // its temporary goes
    run.gif_path.clear();
    std::fflush(stdout);
    std::fprintf(stderr, "hulldemo-script: %s\n", platform::printable(message).c_str());
    std::exit(2);
}

// An animation that cannot be written as it goes ends the run.
[[noreturn]] void gif_failed(const std::exception& e) { fail_run("cannot write " + run.gif_path + ": " + e.what()); }

// The program waits: a changed screen becomes the animation's next frame.
void gif_look() {
    if (!run.gif || framebuffer_generation() == run.gif_seen_generation) return;
    run.gif_seen_generation = framebuffer_generation();
    try {
        run.gif->look(run.now, framebuffer());
        charge(0);
    } catch (const std::runtime_error& e) {
        if (!run.program) throw;
        gif_failed(e);
    }
}

std::vector<uint8_t> png_bytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!script::encode_png(framebuffer(), SCREEN_WIDTH, SCREEN_HEIGHT, bytes))
        throw std::runtime_error("cannot write " + path + ": the picture could not be encoded");
    return bytes;
}

std::string tones_text() {
    std::ostringstream text;
    text << "start_ms\tduration_ms\thz\n";
    for (const script_backend::Tone& t : script_backend::tones())
        text << t.start_ms << '\t' << t.duration_ms << '\t' << t.hz << '\n';
    return text.str();
}

// The run's closing outputs: final.png (when the script ran out), tones.tsv
// and the animation. Each is checked and written in full under its
// temporary name before any is put in place, so that a run that fails here
// (nothing recorded, a full disk) leaves none of them.
void write_closing_outputs(bool final_picture) {
    const bool animation = run.gif && !run.gif_path.empty();
    if (animation && !run.gif->started())
        throw std::runtime_error(run.gif_path + ": nothing was recorded (no record start was reached)");
    struct Prepared {
        std::string path;
        platform::GrowingFile file;
    };
    std::vector<std::unique_ptr<Prepared>> files;
    const auto prepare = [&](const std::string& path, std::string_view bytes) {
        charge(bytes.size());
        files.push_back(std::make_unique<Prepared>());
        Prepared& p = *files.back();
        p.path = path;
        if (const std::string why = p.file.open(path); !why.empty())
            throw std::runtime_error("cannot write " + path + ": " + why);
        p.file.append(bytes);  // a failed write is told by the commit
    };
    if (final_picture) {
        const std::string path = out_path(std::string(script::FINAL_SHOT) + ".png");
        const std::vector<uint8_t> png = png_bytes(path);
        prepare(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    }
    prepare(out_path("tones.tsv"), tones_text());
    if (animation) {
        try {
            run.gif->finish(run.now);
            charge(0);
        } catch (const std::runtime_error& e) {
            throw std::runtime_error("cannot write " + run.gif_path + ": " + e.what());
        }
        run.gif.reset();
    }
    for (const std::unique_ptr<Prepared>& p : files)
        if (const std::string why = p->file.commit(); !why.empty())
            throw std::runtime_error("cannot write " + p->path + ": " + why);
    if (animation) {
        const std::string why = run.gif_file->commit();
        run.gif_file.reset();
        if (!why.empty()) throw std::runtime_error("cannot write " + run.gif_path + ": " + why);
    }
}

void default_finish() {
    run.outputs_written = true;
    try {
        write_closing_outputs(true);
    } catch (const std::exception& e) {
        fail_run(e.what());
    }
    std::exit(0);
}

// A command's own effect when it is the backend's (a shot, the step
// screen's lists, the recording's marks). A failure ends the program's run;
// in-process the caller sees it.
void run_step(const script::Command& c) {
    try {
        switch (c.op) {
            case script::Op::Shot: script_backend::write_png(out_path(c.name + ".png")); break;
            case script::Op::Lists: {
                const platform::ListsSource source = platform::lists_source();
                if (!source)
                    throw std::runtime_error("lists " + c.name +
                                             ": no lists on this screen; the step screen (--steps) has them");
                platform::write_output((c.name + ".tsv").c_str(), source());
                break;
            }
            case script::Op::Voronoi: {
                const platform::TableSource& source = platform::voronoi_source();
                if (!source)
                    throw std::runtime_error(
                        "voronoi " + c.name +
                        ": no Voronoi diagram on this screen; the Delaunay screen (--delaunay) has it");
                platform::write_output((c.name + ".tsv").c_str(), source());
                break;
            }
            case script::Op::Pick: {
                const platform::PickTarget& target = platform::pick_target();
                if (!target)
                    throw std::runtime_error(
                        "pick: no triangles on this screen; the Delaunay screen (--delaunay) has them");
                target(c.x, c.y);
                break;
            }
            case script::Op::RecordStart:
                if (run.gif) run.gif->start(run.now, framebuffer());
                break;
            case script::Op::RecordStop:
                if (run.gif) run.gif->stop(run.now);
                break;
            default: break;
        }
    } catch (const std::runtime_error& e) {
        if (!run.program) throw;
        fail_run(e.what());
    }
}

// Each command becomes one event at its time: a move, press, release or key
// as the window would post it; a wait an event of no effect that takes its
// turn like the others, the next command coming ms later; the rest steps of
// the backend's own. The end of input follows the closing wait.
void post_commands(const std::vector<script::Command>& commands) {
    uint64_t due = run.now;
    run.looks.clear();
    for (const script::Command& c : commands) {
        if (c.op != script::Op::Wait && c.op != script::Op::Move) run.looks.push_back(due);
        input::Event e = input::event(input::Kind::Step, due);
        switch (c.op) {
            case script::Op::Move:
                e.kind = input::Kind::PointerMoved;
                e.x = c.x;
                e.y = c.y;
                break;
            case script::Op::Press:
            case script::Op::Release:
                e.kind = c.op == script::Op::Press ? input::Kind::ButtonDown : input::Kind::ButtonUp;
                e.button = c.button;
                break;
            case script::Op::Key:
                e.kind = input::Kind::Key;
                e.extended = c.extended;
                e.code = c.code;
                break;
            case script::Op::Wait: due += c.ms; break;
            case script::Op::Wheel:
                e.kind = input::Kind::Wheel;
                e.x = c.x;
                break;
            case script::Op::Control:
                e.kind = input::Kind::Control;
                e.control = c.control;
                break;
            case script::Op::Shot:
            case script::Op::Lists:
            case script::Op::Voronoi:
            case script::Op::Pick:
            case script::Op::RecordStart:
            case script::Op::RecordStop: e.step = [c] { run_step(c); }; break;
        }
        input::post(std::move(e));
    }
    input::post(input::event(input::Kind::End, due));
    run.looks.push_back(due);
}

void finish() {
    if (run.finish)
        run.finish();
    else
        default_finish();
}

// A program that ends by itself: its tones and animation up to its end. A
// run that has failed writes none.
void write_outputs_at_exit() {
    if (run.outputs_written || platform::writing_stopped()) return;
    run.outputs_written = true;
    try {
        write_closing_outputs(false);
    } catch (const std::exception& e) {
        platform::stop_writing();
        run.gif.reset();
        run.gif_file.reset();  // its temporary goes
        std::fflush(stdout);
        std::fprintf(stderr, "hulldemo-script: %s\n", platform::printable(e.what()).c_str());
        std::_Exit(2);
    }
}

// Makes s the script to run from the current moment on.
void take(script::Script&& s) {
    input::drop_queued();
    post_commands(s.commands);
    frame_pacing::note_events(true);
    if (s.clock) {
        run.calendar_start = *s.clock;
        run.calendar_origin_ms = run.now;
    }
    if (run.gif && !s.marks_recording) {
        run.gif_seen_generation = framebuffer_generation();
        try {
            run.gif->start(run.now, framebuffer());
        } catch (const std::runtime_error& e) {
            if (!run.program) throw;
            gif_failed(e);
        }
    }
}

}  // namespace

namespace script_backend {

void load(const std::string& text) {
    script::Script s;
    try {
        s = script::parse(text);
    } catch (const script::ParseError& e) {
        throw std::runtime_error("line " + std::to_string(e.line()) + ": " + e.what());
    }
    take(std::move(s));
}

void reset() {
    const std::string dir = run.out_dir;
    const bool program = run.program;
    run.gif.reset();  // before the file it writes into
    run = Runner{};
    run.out_dir = dir;
    run.program = program;
    input::drop_queued();
    input::post(input::event(input::Kind::End, 0));  // no script: nothing to come
    run.looks = {0};
}

void set_output_dir(const std::string& dir) { run.out_dir = dir.empty() ? "." : dir; }

void set_output_bound(uint64_t bytes) { run.output_bound = bytes; }

void record_gif(bool loop, const std::string& path) {
    run.gif.reset();
    run.gif_file.reset();
    if (!path.empty()) {
        run.gif_file = std::make_unique<platform::GrowingFile>();
        if (const std::string why = run.gif_file->open(path); !why.empty()) {
            run.gif_file.reset();
            throw std::runtime_error(why);
        }
    }
    run.gif = std::make_unique<script::Recording>(SCREEN_WIDTH, SCREEN_HEIGHT, loop, run.gif_file.get());
    run.gif_seen_generation = framebuffer_generation();
    run.gif_path = path;
}

std::vector<uint8_t> finish_gif() {
    if (!run.gif) return {};
    std::vector<uint8_t> bytes = run.gif->finish(run.now);
    run.gif.reset();
    return bytes;
}

std::vector<Tone> tones() {
    std::vector<Tone> t = run.tones;
    if (run.sounding && !t.empty()) t.back().duration_ms = run.now - t.back().start_ms;
    return t;
}

void set_finish_handler(std::function<void()> handler) { run.finish = std::move(handler); }

bool finished() { return input::drained(); }

std::optional<std::string> output(const std::string& name) {
    auto it = run.outputs.find(name);
    if (it == run.outputs.end()) return std::nullopt;
    return it->second;
}

void write_png(const std::string& path) { write_output(path, png_bytes(path)); }

void start_program(script::Script&& script) {
    run.program = true;
    take(std::move(script));
    std::atexit(write_outputs_at_exit);
}

void write_tones(const std::string& path) { write_output(path, tones_text()); }

}  // namespace script_backend

namespace platform {

void open_display() {}
void close_display() {}

const frame_pacing::Policy& pacing() { return frame_pacing::SCRIPT; }

// The program waits: a changed screen is the animation's next frame.
bool present_frame() {
    gif_look();
    return true;
}

bool frame_seen_until(uint64_t until) {
    if (run.gif && run.gif->recording()) return true;
    const auto next = std::lower_bound(run.looks.begin(), run.looks.end(), run.now);
    return next != run.looks.end() && *next <= until;
}

// Virtual time: the wait ends at its end at once. With no end the script is
// used up while the program waits for input: the run finishes.
void wait_event(uint64_t until) {
    if (until == NO_END) {
        finish();
        return;
    }
    if (until > run.now) run.now = until;
}

uint64_t now_ms() { return run.now; }

long calendar_time() {
    // Saturates rather than overflows for a clock set near the largest value.
    const uint64_t elapsed = (run.now - run.calendar_origin_ms) / 1000;
    const uint64_t room = static_cast<uint64_t>(std::numeric_limits<long>::max() - run.calendar_start);
    return elapsed >= room ? std::numeric_limits<long>::max() : run.calendar_start + static_cast<long>(elapsed);
}

void tone(unsigned hz) {
    if (run.sounding) {
        run.tones.back().duration_ms = run.now - run.tones.back().start_ms;
        run.sounding = false;
    }
    if (hz > 0) {
        run.tones.push_back({run.now, 0, hz});
        run.sounding = true;
    }
}

void pointer_visibility(bool) {}

void publish(const char*, const std::string&) {}

// The run's user reads standard output.
void show_end_message(const char*) {}

void write_output(const char* name, const std::string& text) {
    if (!run.program) {
        run.outputs[name] = text;
        return;
    }
    try {
        ::write_output(out_path(name), text);
    } catch (const std::runtime_error& e) {
        fail_run(e.what());
    }
}

std::string save_user_file(std::string_view stem, std::string_view extension, const std::string& text,
                           std::string& why) {
    std::string name;
    if (!run.program) {
        for (int n = 1;; ++n) {
            name = std::string(stem) + '-' + std::to_string(n) + std::string(extension);
            if (!run.outputs.count(name)) break;
        }
        run.outputs[name] = text;
        return name;
    }
    why = write_new_numbered_file(run.out_dir, stem, extension, text, name);
    return why.empty() ? name : "";
}

void begin_output(const char* name) {
    run.stream_name = name;
    if (!run.program) {
        run.outputs[name].clear();
        return;
    }
    run.stream = std::make_unique<platform::GrowingFile>();
    const std::string why = run.stream->open(out_path(name));
    if (!why.empty()) fail_run("cannot write " + out_path(name) + ": " + why);
}

void append_output(std::string_view text) {
    if (!run.program) {
        run.outputs[run.stream_name].append(text);
        return;
    }
    if (!run.stream) return;
    // A failed write is reported by the commit, with its reason.
    run.stream->append(text);
    try {
        charge(0);
    } catch (const std::runtime_error& e) {
        fail_run("cannot write " + out_path(run.stream_name) + ": " + e.what());
    }
}

void end_output() {
    if (!run.program || !run.stream) return;
    const std::string why = run.stream->commit();
    run.written += run.stream->size();
    run.stream.reset();
    if (!why.empty()) fail_run("cannot write " + out_path(run.stream_name) + ": " + why);
}

}  // namespace platform
