// The shape of a command line: options (a flag, or a name and a value) and
// operands, declared in tables so that parsing and --help read one source.
// The driver declares the program's options, each backend its own.
#pragma once

#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Option {
    const char* name;   // "--out"
    const char* value;  // name of its value ("DIR"), or nullptr for a flag
    const char* help;   // one line for --help
};

// What a backend adds to the command line of its program.
struct BackendCommandLine {
    const char* program;  // "hulldemo-script"
    const char* about;    // one line on what the program is
    std::span<const Option> options;
    const char* operands;  // for the usage line: "SCRIPT", or ""
    int min_operands;
    int max_operands;
    const char* operand_help;  // lines shown under the options, or ""
    // The files a run reads and writes, so that the program can refuse an
    // output that is one of its inputs: the operands are input files, and
    // these options name files the backend writes.
    bool operands_are_inputs = false;
    std::span<const char* const> output_file_options = {};
};

// A parsed command line: each option given (a flag maps to ""), the operands.
struct CommandLine {
    std::map<std::string, std::string> options;
    std::vector<std::string> operands;

    bool has(const std::string& name) const { return options.count(name) != 0; }
    std::string value(const std::string& name, const std::string& fallback = "") const {
        auto it = options.find(name);
        return it == options.end() ? fallback : it->second;
    }
};

// Bad command line: the program prints the message and its usage on standard
// error and exits with status 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Splits argv[1..] by the tables: every "--name" must be in one of them, a
// value-taking option takes the next argument whatever it looks like, "--"
// ends the options. Throws UsageError for an unknown option, a missing value,
// an option given twice or a wrong number of operands.
CommandLine parse_command_line(int argc, char** argv, std::span<const std::span<const Option>> tables, int min_operands,
                               int max_operands);

// "usage: PROGRAM [OPTIONS] OPERANDS" followed by one line per option.
std::string usage_text(const char* program, std::span<const std::span<const Option>> tables, const char* operands,
                       const char* operand_help);

// text as a terminal may safely be shown it: valid UTF-8 stays as it is,
// except the control characters (C0, DEL and C1, which some terminals take
// as the start of a control sequence); those and every byte that is not
// part of a valid UTF-8 character become '?'. For messages that quote names
// and words from outside.
std::string printable(std::string_view text);

// The backend's part of the command line (its program name, options and
// operands), for parsing and --help; defined by the backend the program
// links. The window and web backends take none; the script backend takes
// [--out DIR] SCRIPT.
const BackendCommandLine& backend_command_line();

}  // namespace platform
