// qconvex (Debian's qhull-bin) as the tests' independent hull: a command's
// standard output, and qconvex's volume and extreme points of a points file
// in its input form ("3", n, then n lines "x y z").
#pragma once

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

inline std::string command_output(const std::string& command) {
    std::string out;
    if (std::FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

inline bool qconvex_installed() { return !command_output("command -v qconvex").empty(); }

// qconvex's own time from the summary of `qconvex s`, in seconds; negative
// when the output has none.
inline double qconvex_seconds_after_input(const std::string& summary) {
    const std::string key = "CPU seconds to compute hull (after input):";
    const std::size_t at = summary.find(key);
    return at == std::string::npos ? -1 : std::atof(summary.c_str() + at + key.size());
}

struct QconvexHull {
    double volume = -1;
    int extreme_count = 0;     // the count qconvex gives before the list
    std::vector<int> extreme;  // indices into the file's points
};

inline QconvexHull qconvex_hull(const std::string& path) {
    QconvexHull q;
    std::istringstream fs(command_output("qconvex FS < " + path));
    int n = 0;
    double area = 0;
    fs >> n >> n >> area >> q.volume;
    std::istringstream fx(command_output("qconvex Fx < " + path));
    fx >> q.extreme_count;
    for (int i = 0; fx >> i;) q.extreme.push_back(i);
    return q;
}
