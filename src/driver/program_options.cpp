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
    try {
        cl = platform::parse_command_line(argc, argv, tables, backend.min_operands, backend.max_operands);
    } catch (const platform::UsageError& e) {
        std::fprintf(stderr, "%s: %s\n%s", backend.program, e.what(), usage.c_str());
        std::exit(2);
    }

    ProgramOptions options;
    for (const platform::Option& o : PROGRAM_OPTIONS) cl.options.erase(o.name);
    options.backend = std::move(cl);
    return options;
}
