#include "driver/program_options.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend.h"

#ifndef HULLDEMO_VERSION
#define HULLDEMO_VERSION "unknown"
#endif

namespace {

// Options every build of the program takes. A feature behind a flag adds its
// row here and its field to ProgramOptions.
constexpr platform::Option PROGRAM_OPTIONS[] = {
    {"--help", nullptr, "show this help and exit"},
    {"--version", nullptr, "show the version and exit"},
    {"--points", "FILE", "take the points from FILE instead of choosing them: x y z a line, or OFF"},
    {"--set", "KIND", "what the Random button makes: cube (the default), ball, sphere or paraboloid"},
    {"--hull", "FILE.off", "write the finished hull to FILE.off (OFF: vertices, then faces)"},
    {"--steps", nullptr, "watch the construction of the hull step by step"},
    {"--algorithm", "NAME",
     "build the hull with NAME: incremental (the default), giftwrap, quickhull, divide or randomized"},
};

}  // namespace

ProgramOptions read_command_line(int argc, char** argv) {
    const platform::BackendCommandLine& backend = platform::backend_command_line();
    const std::array<std::span<const platform::Option>, 2> tables = {
        std::span<const platform::Option>(PROGRAM_OPTIONS), backend.options};
    const std::string usage = platform::usage_text(backend.program, tables, backend.operands, backend.operand_help);

    // --help and --version answer even when the rest would be refused.
    for (int i = 1; i < argc && argv[i] != nullptr && std::string(argv[i]) != "--"; ++i) {
        const std::string a = argv[i];
        if (a == "--help") {
            std::printf("%s: %s\n\n%s", backend.program, backend.about, usage.c_str());
            std::exit(0);
        }
        if (a == "--version") {
            std::printf("%s %s\n", backend.program, HULLDEMO_VERSION);
            std::exit(0);
        }
    }
    platform::CommandLine cl;
    ProgramOptions options;
    try {
        cl = platform::parse_command_line(argc, argv, tables, backend.min_operands, backend.max_operands);
        if (cl.has("--set") && !random_set_from_name(cl.value("--set"), options.random_set))
            throw platform::UsageError("--set takes " + random_set_choices());
        if (cl.has("--algorithm") && !algorithm_from_name(cl.value("--algorithm"), options.algorithm))
            throw platform::UsageError("--algorithm takes " + algorithm_choices());
    } catch (const platform::UsageError& e) {
        std::fprintf(stderr, "%s: %s\n%s", backend.program, e.what(), usage.c_str());
        std::exit(2);
    }

    options.points_file = cl.value("--points");
    options.hull_file = cl.value("--hull");
    options.steps = cl.has("--steps");
    for (const platform::Option& o : PROGRAM_OPTIONS) cl.options.erase(o.name);
    options.backend = std::move(cl);
    return options;
}
