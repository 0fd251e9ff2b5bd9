/*
 * Parses the pseudo code texts into lines, the step words that light each line, and the reasons
 * for steps. The texts are parsed together at the first lookup and kept for the rest of the run;
 * line numbers and reasons are then found by algorithm and step word. The functions at the end use
 * those lookups to add a column with the code line to the tables of steps.
 */
#include "ui/pseudo_code.h"

#include <map>

#include "algorithms/algorithms.h"
#include "ui/pseudo_code_files.h"

namespace {

PseudoCode parse(std::string_view text) {
    PseudoCode code;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line[0] == '#') continue;
        // "why push: it turns left" becomes the pair "push" and "it turns left". A why line
        // without ": " is dropped and never shown as code.
        if (line.rfind("why ", 0) == 0) {
            const size_t colon = line.find(": ");
            if (colon != std::string_view::npos)
                code.why.push_back({std::string(line.substr(4, colon - 4)), std::string(line.substr(colon + 2))});
            continue;
        }
        const size_t open = line.rfind("  [");
        if (!line.empty() && line.back() == ']' && open != std::string_view::npos) {
            // Cuts off the three characters of "  [" and the closing bracket: "take it
            // [push,pop]" leaves "push,pop".
            std::string_view words = line.substr(open + 3, line.size() - open - 4);
            while (!words.empty()) {
                const size_t comma = words.find(',');
                const std::string word(words.substr(0, comma));
                bool known = false;
                for (const auto& [w, n] : code.lit) known = known || w == word;
                // The first line to name a word keeps it. The line itself is added further down,
                // so the present size is its index, from 0.
                if (!known) code.lit.push_back({word, static_cast<int>(code.lines.size())});
                words = comma == std::string_view::npos ? std::string_view() : words.substr(comma + 1);
            }
            line = line.substr(0, open);
        }
        code.lines.emplace_back(line);
    }
    return code;
}

}  // namespace

const PseudoCode& pseudo_code(std::string_view algorithm) {
    // Built once, on the first call. std::less<> lets find take the string_view without making a
    // string.
    static const std::map<std::string, PseudoCode, std::less<>> codes = [] {
        std::map<std::string, PseudoCode, std::less<>> out;
        for (int i = 0; i < PSEUDO_CODE_FILE_COUNT; ++i)
            out[PSEUDO_CODE_FILES[i].algorithm] = parse(PSEUDO_CODE_FILES[i].text);
        return out;
    }();
    // Static, because the function returns a reference; an unknown algorithm gets empty code.
    static const PseudoCode none;
    const auto it = codes.find(algorithm);
    return it == codes.end() ? none : it->second;
}

// Lines count from 1 here, which leaves 0 to say that no line has this word.
int pseudo_code_line(std::string_view algorithm, std::string_view what) {
    for (const auto& [word, line] : pseudo_code(algorithm).lit)
        if (word == what) return line + 1;
    return 0;
}

// The view points into the static table, so it stays valid after the call.
std::string_view step_reason(std::string_view algorithm, std::string_view what) {
    for (const auto& [word, reason] : pseudo_code(algorithm).why)
        if (word == what) return reason;
    return {};
}

namespace {

// line without its newline, a tab and the field, and the newline again.
std::string appended(std::string_view line, const std::string& field) {
    // The newline is taken off and put back, so the new field lands on the same row; a last row
    // without one stays so.
    const bool ended = !line.empty() && line.back() == '\n';
    if (ended) line.remove_suffix(1);
    return std::string(line) + '\t' + field + (ended ? "\n" : "");
}

}  // namespace

std::string with_visit_code_line(std::string_view line) {
    if (line.rfind("k\t", 0) == 0) return appended(line, "line");
    std::string_view rest = line;
    // Skips five fields to reach the sixth: a sixth field of "3" gives the line for "sees", while
    // one starting with 0, or a missing one, gives "inside".
    for (int i = 0; i < 5 && !rest.empty(); ++i) {
        const size_t tab = rest.find('\t');
        rest = tab == std::string_view::npos ? std::string_view() : rest.substr(tab + 1);
    }
    const bool saw = !rest.empty() && rest[0] != '0';
    return appended(line, std::to_string(pseudo_code_line("incremental", saw ? "sees" : "inside")));
}

std::string steps_tsv_with_code(const ConstructionRecord& record) {
    std::string tsv = record_steps_tsv(record);
    std::string out;
    // Row 0 is the header, so row r belongs to steps[r - 1].
    for (size_t row = 0, at = 0; at < tsv.size(); ++row) {
        size_t end = tsv.find('\n', at);
        end = end == std::string::npos ? tsv.size() : end + 1;
        const std::string_view line(tsv.data() + at, end - at);
        at = end;
        // The incremental construction's rows are its visits; the others'
        // their steps, from 0.
        if (record.algorithm == algorithm_name(Algorithm::Incremental))
            out += with_visit_code_line(line);
        else if (row == 0)
            out += appended(line, "line");
        else {
            // The bound guards rows beyond the recorded steps. They and words without a line get
            // an empty field, which keeps the columns even.
            const int code =
                row <= record.steps.size() ? pseudo_code_line(record.algorithm, record.steps[row - 1].what) : 0;
            out += appended(line, code > 0 ? std::to_string(code) : "");
        }
    }
    return out;
}
