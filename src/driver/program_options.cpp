/*
 * Turns the argument list into ProgramOptions, or answers or refuses it and ends the program.
 * read_command_line scans the raw words for --help and --version, lets joined_compare fold the two
 * names of --compare into one value, and hands the result to the platform's parser with the option
 * tables of the program and the backend. Checks of names and of options that exclude each other
 * follow, and they throw UsageError to one handler that prints the usage and exits with status 2.
 * What is left once the program's own options are erased becomes the backend's command line.
 */
#include "driver/program_options.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#ifndef HULLDEMO_VERSION
// The fallback that --version prints when the build defines no version.
#define HULLDEMO_VERSION "unknown"
#endif

namespace {

// Options every build of the program takes. A feature behind a flag adds its
// row here and its field to ProgramOptions.
constexpr platform::Option PROGRAM_OPTIONS[] = {
    {"--help", nullptr, "show this help and exit"},
    {"--version", nullptr, "show the version and exit"},
    {"--points", "FILE", "take the points from FILE instead of choosing them: x y z a line, CSV, OFF, PLY, OBJ or STL"},
    {"--set", "KIND", "what the Random button makes: cube (the default), ball, sphere or paraboloid"},
    {"--hull", "FILE.off", "write the finished hull to FILE.off (OFF: vertices, then faces)"},
    {"--steps", nullptr, "watch the construction of the hull step by step"},
    {"--algorithm", "NAME",
     "build the hull with NAME: incremental (the default), giftwrap, quickhull, divide or randomized"},
    {"--compare", "A B", "watch algorithms A and B build the hull of the same points side by side"},
    {"--plane", nullptr,
     "points in the plane: watch a 2-D hull algorithm step by step (--algorithm graham, the default, andrew, "
     "jarvis, quickhull, divide, incremental or chan)"},
    {"--delaunay", nullptr,
     "points in the plane lifted onto a paraboloid: watch a 3-D algorithm (--algorithm) build their Delaunay "
     "triangulation as the lifted points' lower hull"},
    {"--edit", nullptr, "add, move and delete points by hand before the hull is built (E on the step screen too)"},
};

// Looks at the raw words because joined_compare needs the answer before the parser has run. It
// only decides which list of names an error message shows; words after "--" do not count.
bool plane_in(int argc, char** argv) {
    for (int i = 0; i < argc && argv[i] != nullptr && std::string(argv[i]) != "--"; ++i)
        if (std::string(argv[i]) == "--plane") return true;
    return false;
}

// "--compare A B" takes two arguments; the parser's options take one, so the
// two are handed to it as one value "A B". A second word that is no algorithm
// (another option, the script) means the second name is missing: that is said
// here, before the parser would blame a later operand.
std::vector<std::string> joined_compare(int argc, char** argv) {
    std::vector<std::string> out;
    bool options = true;
    for (int i = 0; i < argc && argv[i] != nullptr; ++i) {
        const std::string a = argv[i];
        if (a == "--") options = false;
        // With fewer than two words after it, --compare is copied as it stands, and a lone name is
        // refused later for want of a space. After "--" nothing is joined.
        if (options && a == "--compare" && i + 2 < argc && argv[i + 1] != nullptr && argv[i + 2] != nullptr) {
            Algorithm second;
            // A name from either table passes here, whatever the mode; read_command_line checks
            // both names against the right table. second only receives the result and is not read.
            if (!algorithm_from_name(argv[i + 2], second) && !plane_algorithm_named(argv[i + 2]))
                throw platform::UsageError(plane_in(argc, argv)
                                               ? "--compare with --plane takes two of " + plane_algorithm_choices()
                                               : "--compare takes two of " + algorithm_choices());
            out.push_back(a);
            // For example "--compare", "giftwrap", "quickhull", "x" becomes "--compare", "giftwrap
            // quickhull", "x". The step of 2 and the loop's own increment pass over all three
            // words.
            out.push_back(std::string(argv[i + 1]) + " " + argv[i + 2]);
            i += 2;
            continue;
        }
        out.push_back(a);
    }
    return out;
}

// An answer that did not reach standard output (a closed pipe, a full disk)
// is a failure, not a success.
[[noreturn]] void exit_after_answer(const char* program) {
    // The flush forces buffered text out now, while a failure can still change the exit status;
    // ferror also catches a write that failed earlier.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%s: cannot write to standard output: %s\n", program, std::strerror(errno));
        std::exit(2);
    }
    std::exit(0);
}

}  // namespace

// The order matters: the usage text is built first because both the help and the error handler
// print it, and the program's options are read out of cl before they are erased from it.
ProgramOptions read_command_line(int argc, char** argv) {
    const platform::BackendCommandLine& backend = platform::backend_command_line();
    const std::array<std::span<const platform::Option>, 2> tables = {std::span<const platform::Option>(PROGRAM_OPTIONS),
                                                                     backend.options};
    const std::string usage = platform::usage_text(backend.program, tables, backend.operands, backend.operand_help);

    // --help and --version answer even when the rest would be refused.
    for (int i = 1; i < argc && argv[i] != nullptr && std::string(argv[i]) != "--"; ++i) {
        // This scan does not know which words are values, so "--points --help" shows the help too.
        // When both options are given, the first one wins.
        const std::string a = argv[i];
        if (a == "--help") {
            std::printf("%s: %s\n\n%s", backend.program, backend.about, usage.c_str());
            exit_after_answer(backend.program);
        }
        if (a == "--version") {
            std::printf("%s %s\n", backend.program, HULLDEMO_VERSION);
            exit_after_answer(backend.program);
        }
    }
    platform::CommandLine cl;
    ProgramOptions options;
    try {
        // joined_compare can throw UsageError itself, so it is called inside the try. arg_pointers
        // points into the strings of args, which must therefore not be changed or moved until the
        // parser is done; the closing null pointer mirrors argv.
        std::vector<std::string> args = joined_compare(argc, argv);
        std::vector<char*> arg_pointers;
        for (std::string& a : args) arg_pointers.push_back(a.data());
        arg_pointers.push_back(nullptr);
        cl = platform::parse_command_line(static_cast<int>(args.size()), arg_pointers.data(), tables,
                                          backend.min_operands, backend.max_operands);
        // The name is written straight into options.random_set, so without --set the default Cube
        // stays.
        if (cl.has("--set") && !random_set_from_name(cl.value("--set"), options.random_set))
            throw platform::UsageError("--set takes " + random_set_choices());
        options.plane = cl.has("--plane");
        options.delaunay = cl.has("--delaunay");
        // --algorithm is not refused here. As --plane is, its name is then looked up among the
        // solid's algorithms, in the else branch below.
        if (options.delaunay)
            for (const char* other : {"--plane", "--compare", "--set", "--edit"})
                if (cl.has(other)) throw platform::UsageError(std::string(other) + " does not go with --delaunay");
        if (options.plane) {
            if (cl.has("--algorithm")) {
                const std::optional<PlaneAlgorithm> a = plane_algorithm_named(cl.value("--algorithm"));
                if (!a) throw platform::UsageError("--algorithm with --plane takes " + plane_algorithm_choices());
                options.plane_algorithm = *a;
            }
            if (cl.has("--compare")) {
                const std::string both = cl.value("--compare");
                const std::size_t space = both.find(' ');
                // Split at the first space: "graham chan" has it at 6, giving "graham" and "chan".
                // Without a space the first part is the whole value and b stays empty, which the
                // test below refuses.
                const std::optional<PlaneAlgorithm> a = plane_algorithm_named(both.substr(0, space)),
                                                    b = space == std::string::npos
                                                            ? std::nullopt
                                                            : plane_algorithm_named(both.substr(space + 1));
                if (!a || !b)
                    throw platform::UsageError("--compare with --plane takes two of " + plane_algorithm_choices());
                if (cl.has("--algorithm")) throw platform::UsageError("--compare and --algorithm do not go together");
                options.compare = true;
                options.plane_compared[0] = *a;
                options.plane_compared[1] = *b;
            }
            for (const char* other : {"--set", "--hull", "--edit"})
                if (cl.has(other)) throw platform::UsageError(std::string(other) + " does not go with --plane");
        } else if (cl.has("--algorithm") && !algorithm_from_name(cl.value("--algorithm"), options.algorithm)) {
            throw platform::UsageError("--algorithm takes " + algorithm_choices());
        }
        if (cl.has("--compare") && !options.plane) {
            const std::string both = cl.value("--compare");
            const std::size_t space = both.find(' ');
            Algorithm a, b;
            // The npos test must come first: npos + 1 wraps to 0, so a single name would otherwise
            // be read as both. The chain also ensures that a and b are set before they are used,
            // since any failure throws.
            if (space == std::string::npos || !algorithm_from_name(both.substr(0, space), a) ||
                !algorithm_from_name(both.substr(space + 1), b))
                throw platform::UsageError("--compare takes two of " + algorithm_choices());
            if (cl.has("--algorithm")) throw platform::UsageError("--compare and --algorithm do not go together");
            options.compare = true;
            options.compared[0] = a;
            options.compared[1] = b;
        }
    } catch (const platform::UsageError& e) {
        std::fprintf(stderr, "%s: %s\n%s", backend.program, platform::printable(e.what()).c_str(), usage.c_str());
        std::exit(2);
    }

    options.points_file = cl.value("--points");
    options.hull_file = cl.value("--hull");
    options.steps = cl.has("--steps");
    options.edit = cl.has("--edit");
    // The backend gets a command line without the program's options, so each value needed from
    // them has to be read above this line.
    for (const platform::Option& o : PROGRAM_OPTIONS) cl.options.erase(o.name);
    // cl is moved from here and must not be read afterwards.
    options.backend = std::move(cl);
    return options;
}
