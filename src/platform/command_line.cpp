/*
 * Turns argv into options and operands by the caller's tables, lays out the help text from the
 * same kind of tables, and filters text for display. Parsing is one pass from left to right that
 * throws at the first problem; operands are counted only after it, so a bad option is reported
 * ahead of a wrong operand count. Nothing is kept between calls.
 */
#include "platform/command_line.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// The result points into the caller's table, not to a copy. Where two tables hold the same name,
// the earlier one wins.
const Option* find_option(std::span<const std::span<const Option>> tables, const std::string& name) {
    for (auto table : tables)
        for (const Option& o : table)
            if (name == o.name) return &o;
    return nullptr;
}

// An argument quoted in a message, cut short so that a huge argument cannot
// flood the terminal.
std::string quoted(const std::string& arg) {
    constexpr size_t MAX = 40;
    return "'" + (arg.size() > MAX ? arg.substr(0, MAX) + "..." : arg) + "'";
}

}  // namespace

CommandLine parse_command_line(int argc, char** argv, std::span<const std::span<const Option>> tables, int min_operands,
                               int max_operands) {
    CommandLine cl;
    bool options_done = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i] != nullptr ? argv[i] : "";
        if (!options_done && a == "--") {
            // Only the first "--" is swallowed; a later one is an operand like any other argument.
            options_done = true;
        } else if (!options_done && a.size() > 1 && a[0] == '-') {
            // A lone "-" and an empty argument never get here: both count as operands.
            std::string name = a, value;
            bool inline_value = false;
            // Splits at the first '=', so "--out=a=b" gives the value "a=b". With a single dash
            // nothing is split and the whole argument is looked up.
            if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
                name = a.substr(0, eq);
                value = a.substr(eq + 1);
                inline_value = true;
            }
            const Option* o = find_option(tables, name);
            if (o == nullptr) throw UsageError("unknown option " + quoted(name));
            if (cl.has(o->name)) throw UsageError(std::string(o->name) + " given twice");
            if (o->value == nullptr) {
                if (inline_value) throw UsageError(std::string(o->name) + " takes no value");
            } else if (!inline_value) {
                if (i + 1 >= argc || argv[i + 1] == nullptr)
                    throw UsageError(std::string(o->name) + " needs " + o->value);
                // Advancing i keeps the loop from reading the value again as an option or operand.
                value = argv[++i];
            }
            // Catches both "--out=" and an empty next argument, so an empty stored value can only
            // mean a flag.
            if (o->value != nullptr && value.empty()) throw UsageError(std::string(o->name) + " needs " + o->value);
            cl.options[o->name] = value;
        } else {
            cl.operands.push_back(a);
        }
    }
    const int n = static_cast<int>(cl.operands.size());
    if (n < min_operands) throw UsageError("missing operand");
    if (n > max_operands) throw UsageError("unexpected operand " + quoted(cl.operands[max_operands]));
    return cl;
}

std::string usage_text(const char* program, std::span<const std::span<const Option>> tables, const char* operands,
                       const char* operand_help) {
    std::string s = std::string("usage: ") + program + " [OPTIONS]";
    if (operands != nullptr && *operands != '\0') s += std::string(" ") + operands;
    s += "\n\noptions:\n";
    size_t width = 0;
    for (auto table : tables)
        for (const Option& o : table)
            width = std::max(width, std::strlen(o.name) + (o.value ? std::strlen(o.value) + 1 : 0));
    for (auto table : tables)
        for (const Option& o : table) {
            std::string left = o.name;
            if (o.value != nullptr) left += std::string(" ") + o.value;
            // width is the maximum of these same lengths, so the unsigned subtraction cannot wrap.
            // With "--out DIR" (9) the longest, "--help" (6) is followed by 5 spaces.
            s += "  " + left + std::string(width - left.size() + 2, ' ') + o.help + "\n";
        }
    if (operand_help != nullptr && *operand_help != '\0') s += std::string("\n") + operand_help;
    return s;
}

namespace {

// The length of the valid UTF-8 character at text[i] that is no control
// character (C1 is U+0080..U+009F), or 0.
std::size_t shown_character(std::string_view text, std::size_t i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) return 1;
    const std::size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > text.size()) return 0;
    // Keeps the lead byte's payload: the mask is 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes.
    uint32_t code = c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        const unsigned char t = static_cast<unsigned char>(text[i + k]);
        if ((t & 0xC0) != 0x80) return 0;
        code = code << 6 | (t & 0x3F);
    }
    static constexpr uint32_t LEAST[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and C1: C2 9B decodes to 0x9B and yields 0.
    if (code < LEAST[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code <= 0x9F) return 0;
    return n;
}

}  // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = shown_character(text, i);
        if (n == 0) {
            out += '?';
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

}  // namespace platform
