// The words above the plane's picture: what a step did, in a line, with
// the orientation tests so far; on the last screen, the hull's counts.
#include <string>
#include <string_view>

#include "ui/plane.h"

namespace {

// Both members point at string literals, so an entry owns nothing and the table can be constexpr.
struct Meaning {
    std::string_view what;
    const char* words;
};

// Each step word of the algorithms (see docs/ALGORITHMS.md) and what it says.
constexpr Meaning MEANINGS[] = {
    {"pivot", "the pivot: the lowest point on the left"},
    {"sorted", "the points in the order they are taken"},
    {"push", "pushed: the turn to it is left"},
    {"pop", "popped: the turn was not left"},
    {"lower", "the lower chain, left to right"},
    {"upper", "the upper chain, right to left"},
    {"start", "the first corner: the lowest point on the left"},
    {"candidate", "a better candidate: right of the line so far"},
    {"corner", "wrapped: no point lies right of the line"},
    {"extremes", "the two ends by x split the points"},
    {"furthest", "the furthest point beyond an edge: a corner"},
    {"discard", "inside the triangle: discarded"},
    {"halves", "two halves' hulls to merge"},
    {"walk lower", "walking to the lower tangent"},
    {"walk upper", "walking to the upper tangent"},
    {"lower tangent", "the lower tangent"},
    {"upper tangent", "the upper tangent"},
    {"merged", "the halves merged"},
    {"triangle", "the first triangle"},
    {"add", "the next point by x: outside the hull"},
    {"visible", "an edge the point sees"},
    {"tangents", "the two tangent points"},
    {"inside", "a repeated point: inside"},
    {"group", "a group's hull"},
    {"tangent", "a group's tangent point, by binary search"},
    {"fail", "more corners than guessed: the guess squared"},
    {"hull", "the hull"},
};

// Finds the sentence for a step's word by going through the table; matches are exact, so a new
// step word needs its own entry.
const char* meaning(std::string_view what) {
    // Tested by its beginning, because more text follows the word: "guess 16" equals no entry in
    // the table.
    if (what.substr(0, 6) == "guess ") return "groups of this many points, each hulled";
    for (const Meaning& m : MEANINGS)
        if (m.what == what) return m.words;
    // An unknown word still gives a line on the screen, with nothing after its colon.
    return "";
}

}  // namespace

std::string plane_step_counts(const PlaneHull& hull, std::size_t s) {
    // A step carries the count reached by then; from steps.size() on, the hull's total stands in,
    // so s may lie past the last step.
    const long tests = s < hull.steps.size() ? hull.steps[s].tests : hull.tests;
    return "orientation tests so far: " + std::to_string(tests);
}

// For a step, joins word, point and meaning: "push" with point 7 gives "push 7: pushed: the turn
// to it is left". The number is the point's index, from 0.
std::string plane_step_words(const PlaneHull& hull, std::size_t s, std::size_t point_count) {
    if (s >= hull.steps.size()) {
        std::string out = std::to_string(hull.corners.size()) + " corners of " + std::to_string(point_count) +
                          " points, " + std::to_string(hull.tests) + " orientation tests";
        // No steps at all is taken to mean that they were not recorded, and the line says so
        // beside the counts.
        if (hull.steps.empty()) out += " (too many points to step)";
        return out;
    }
    const PlaneStep& step = hull.steps[s];
    std::string out = step.what;
    // A negative index marks a step about no single point, so no number is written.
    if (step.point >= 0) {
        out += ' ';
        out += std::to_string(step.point);
    }
    out += ": ";
    out += meaning(step.what);
    return out;
}
