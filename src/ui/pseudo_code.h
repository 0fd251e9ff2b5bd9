// Each algorithm's pseudo-code, with the line that each kind of step
// lights and the step's reason in a few sentences. The texts live in data
// files, one per algorithm (src/ui/pseudo_code/NAME.txt), embedded at build
// time: a code line may end with two blanks and "[word,word]", the words of
// the steps that light it (the first such line is lit); "why word: ..."
// gives that step's reason; "#" starts a comment.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hull/construction_record.h"

struct PseudoCode {
    std::vector<std::string> lines;                        // the code, as shown
    std::vector<std::pair<std::string, int>> lit;          // step word, line from 0
    std::vector<std::pair<std::string, std::string>> why;  // step word, reason
};

// The algorithm's pseudo-code ("incremental", "giftwrap", ...); empty for a
// name without one.
const PseudoCode& pseudo_code(std::string_view algorithm);
// The line a step of that word lights, from 1; 0 when none.
int pseudo_code_line(std::string_view algorithm, std::string_view what);
// Its reason; "" when none.
std::string_view step_reason(std::string_view algorithm, std::string_view what);

// The record's steps.tsv (record_steps_tsv) with a last column "line":
// the code line each row lights.
std::string steps_tsv_with_code(const ConstructionRecord& record);
// One line of the engine's steps.tsv (a row per point visited, its seen
// faces in the sixth column; or the header) with the column "line"
// appended: the line of "sees", or of "inside" for a point that saw none.
std::string with_visit_code_line(std::string_view line);
