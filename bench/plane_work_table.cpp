// Writes the plane algorithms' orientation tests against n as a Markdown
// table, on standard output or, with --write FILE, into FILE between the
// lines "<!-- plane work -->" and "<!-- plane work end -->" (make bench
// keeps docs/MEASUREMENTS.md so).
//   plane_work_table [--write FILE]
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "plane_work.h"

namespace {

// 1234567 as "1.23 M", in three figures.
std::string Count(double v) {
    // rows() marks a run it left out with -1, which the table shows as a dash instead of a count.
    if (v < 0) return "—";
    // The loop below stops at index 4, so a value past 1000 T keeps the last unit and the index
    // stays inside this array.
    const char* units[] = {"", " k", " M", " G", " T"};
    int u = 0;
    while (v >= 1000 && u < 4) v /= 1000, ++u;
    char buf[32];
    // Fewer decimals as the number grows: 16384 becomes 16.384 and prints as "16.4 k". Below 1000
    // the value is printed whole, without a unit.
    std::snprintf(buf, sizeof buf, v >= 100 || u == 0 ? "%.0f%s" : v >= 10 ? "%.1f%s" : "%.2f%s", v, units[u]);
    return buf;
}

std::string Table() {
    std::ostringstream out;
    for (const plane_work::Family& f : plane_work::FAMILIES) {
        out << "\nPoints " << f.name << ":\n\n| n | h |";
        for (PlaneAlgorithm a : plane_algorithms()) out << " " << plane_algorithm_name(a) << " |";
        out << " n log n | n·h | n log h |\n| ---: | ---: |";
        // One right-aligned separator per algorithm. The header, this line and the cells from
        // r.tests must agree in number and order, which holds because rows() also fills tests in
        // the order of plane_algorithms().
        for (std::size_t i = 0; i < plane_algorithms().size(); ++i) out << " ---: |";
        out << " ---: | ---: | ---: |\n";
        for (const plane_work::Row& r : plane_work::rows(f)) {
            out << "| " << r.n << " | " << r.h << " |";
            for (long t : r.tests) out << " " << Count(double(t)) << " |";
            out << " " << Count(r.n_log_n()) << " | " << Count(r.n_h()) << " | " << Count(r.n_log_h()) << " |\n";
        }
    }
    out << "\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string table = Table();
    if (argc == 1) {
        std::fputs(table.c_str(), stdout);
        return 0;
    }
    if (argc != 3 || std::string(argv[1]) != "--write") {
        std::fprintf(stderr, "usage: plane_work_table [--write FILE]\n");
        return 2;
    }
    std::ifstream in(argv[2]);
    std::stringstream whole;
    whole << in.rdbuf();
    std::string text = whole.str();
    const std::string begin = "<!-- plane work -->\n", end = "<!-- plane work end -->";
    const std::size_t from = text.find(begin), to = text.find(end);
    // A file that could not be opened leaves the text empty and ends here too. Refusing an end
    // line that comes before the begin line keeps the length in the replace below from wrapping
    // round.
    if (!in || from == std::string::npos || to == std::string::npos || to < from) {
        std::fprintf(stderr, "plane_work_table: %s has no lines %s and %s\n", argv[2], "<!-- plane work -->",
                     end.c_str());
        return 1;
    }
    // Both marker lines stay in place, so the next run finds them again.
    text.replace(from + begin.size(), to - from - begin.size(), table);
    std::ofstream(argv[2]) << text;
    return 0;
}
