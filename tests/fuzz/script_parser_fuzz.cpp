// Fuzz target for the script parser: any bytes are parsed or refused with a
// line number, within the script's limits, and never crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "backends/script/parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int lines = 1;
    for (const char c : text) lines += c == '\n';
    try {
        const script::Script s = script::parse(text);
        if (s.commands.size() > script::MAX_COMMANDS) std::abort();
        int previous = 0;
        for (const script::Command& c : s.commands) {
            if (c.line < previous || c.line < 1 || c.line > lines) std::abort();
            previous = c.line;
            if (c.op == script::Op::Wait && c.ms > script::MAX_WAIT_MS) std::abort();
            if (c.op == script::Op::Shot && (c.name.empty() || c.name.find('/') != std::string::npos ||
                                             c.name[0] == '.' || c.name == script::FINAL_SHOT))
                std::abort();
        }
    } catch (const script::ParseError& e) {
        if (e.line() < 1 || e.line() > lines) std::abort();
    }
    return 0;
}
