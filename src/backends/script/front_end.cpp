// The hulldemo-script program's command line: [--out DIR] [--gif FILE
// [--gif-once]] SCRIPT. Reads and checks the script, the recording and the
// output directory before the program starts, so a refused run writes
// nothing; then hands the script to the virtual clock.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "backends/script/parser.h"
#include "backends/script/script_backend.h"
#include "platform/backend.h"
#include "platform/command_line.h"
#include "platform/output_file.h"

namespace platform {

namespace {
constexpr Option SCRIPT_OPTIONS[] = {
    {"--out", "DIR",
     "write shots, final.png, tones.tsv (and steps.tsv with --steps) into DIR (default: the current directory)"},
    {"--gif", "FILE", "record the run as an animated GIF in FILE (all of it, or between record start and stop)"},
    {"--gif-once", nullptr, "make the animation play once instead of repeating forever"},
};
constexpr const char* SCRIPT_OUTPUT_FILES[] = {"--gif"};
// The first file the run may write into the output directory that cannot be
// written (a read-only directory, a name taken by a folder, device or link),
// as a message; "" when all can. Every output is checked before any is
// written: the closing picture, the runner's tables, each shot, lists and
// voronoi.
std::string unwritable_output(const std::string& out, const script::Script& parsed) {
    std::set<std::string> names = {std::string(script::FINAL_SHOT) + ".png"};
    for (const char* table : script::RUNNER_TABLES) names.insert(std::string(table) + ".tsv");
    for (const script::Command& c : parsed.commands) {
        if (c.op == script::Op::Shot) names.insert(c.name + ".png");
        if (c.op == script::Op::Lists || c.op == script::Op::Voronoi) names.insert(c.name + ".tsv");
    }
    for (const std::string& name : names) {
        const std::string path = (std::filesystem::path(out) / name).string();
        if (const std::string why = output_file_problem(path); !why.empty()) return "cannot write " + path + ": " + why;
    }
    return "";
}

}  // namespace

const BackendCommandLine& backend_command_line() {
    static const BackendCommandLine line{
        "hulldemo-script",
        "The convex hull demonstrator run from a script of inputs, without a window, writing screenshots.",
        SCRIPT_OPTIONS,
        "SCRIPT",
        1,
        1,
        "SCRIPT is a file of input commands, one per line (move, click, key, type, wait, shot, ...);\n"
        "the program's time is virtual, and tones.tsv logs its tones. See hulldemo-script(6).\n",
        true,
        SCRIPT_OUTPUT_FILES};
    return line;
}

void start(const CommandLine& command_line) {
    const char* prog = "hulldemo-script";
    const std::string out = command_line.value("--out", ".");
    const std::string gif = command_line.value("--gif");
    const char* path = command_line.operands.at(0).c_str();

    std::string text;
    std::FILE* f = std::fopen(path, "rb");
    bool read_ok = f != nullptr;
    if (f != nullptr) {
        // One byte past the limit is enough for the parser to refuse the
        // script; reading stops there, so an endless file cannot fill memory.
        char buf[4096];
        size_t n;
        while (text.size() <= script::MAX_SCRIPT_BYTES && (n = std::fread(buf, 1, sizeof buf, f)) > 0)
            text.append(buf, n);
        read_ok = !std::ferror(f);
        std::fclose(f);
    }
    if (!read_ok) {
        std::fprintf(stderr, "%s: cannot read: %s\n", printable(path).c_str(), std::strerror(errno));
        std::exit(2);
    }
    script::Script parsed;
    try {
        parsed = script::parse(text);
    } catch (const script::ParseError& e) {
        std::fprintf(stderr, "%s:%d: %s\n", printable(path).c_str(), e.line(), printable(e.what()).c_str());
        std::exit(2);
    }
    if (command_line.has("--gif-once") && gif.empty()) {
        std::fprintf(stderr, "%s: --gif-once goes with --gif\n", prog);
        std::exit(2);
    }
    if (!gif.empty()) {
        if (const std::string why = output_file_problem(gif); !why.empty()) {
            std::fprintf(stderr, "%s: cannot write the animation %s: %s\n", prog, printable(gif).c_str(),
                         printable(why).c_str());
            std::exit(2);
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec || !std::filesystem::is_directory(out)) {
        std::fprintf(stderr, "%s: cannot create output directory %s\n", prog, printable(out).c_str());
        std::exit(2);
    }
    if (const std::string why = unwritable_output(out, parsed); !why.empty()) {
        std::fprintf(stderr, "%s: %s\n", prog, printable(why).c_str());
        std::exit(2);
    }

    script_backend::reset();
    script_backend::set_output_dir(out);
    if (!gif.empty()) {
        try {
            script_backend::record_gif(!command_line.has("--gif-once"), gif);
        } catch (const std::runtime_error& e) {
            std::fprintf(stderr, "%s: cannot write the animation %s: %s\n", prog, printable(gif).c_str(),
                         printable(e.what()).c_str());
            std::exit(2);
        }
    }
    script_backend::start_program(std::move(parsed));
}

}  // namespace platform
