// The PLY, OBJ, STL and OFF files of Debian's assimp-testmodels, real
// writers' output: each loads with the points the model importer reads from
// it, or is refused for the fault it has, at its line or byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "points/model_importer.h"
#include "points/point_file.h"

namespace {

const std::string MODELS = "/usr/share/assimp/models";

// The files that are refused, and why: their faults, not the reader's.
const std::map<std::string, std::string> REFUSED = {
    {"OBJ/number_formats.obj", "OBJ/number_formats.obj:11: '3.1+e2' is not a number"},
    {"PLY/issue623.ply", "PLY/issue623.ply:13: a vertex of 6 values, its header declares 7"},
    {"PLY/pond.0.ply", "PLY/pond.0.ply: the file ends inside vertex 70049 of 70051 at byte 2171788"},
    {"invalid/OutOfMemory.off", "invalid/OutOfMemory.off:2: '353535235358' is not a count"},
};
// Files with nothing in them.
const std::set<std::string> EMPTY = {"invalid/empty.obj", "invalid/empty.off", "invalid/empty.ply"};

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// An OBJ's v lines alone: the importer keeps only the vertices faces use,
// given no faces it keeps every one.
std::string vertex_lines(const std::string& obj) {
    std::istringstream in(obj);
    std::string line, out;
    while (std::getline(in, line))
        if (line.rfind("v ", 0) == 0 || line.rfind("v\t", 0) == 0) out += line + "\n";
    return out;
}

// The importer's reader of decimals is not always correctly rounded: a value
// may be a unit or two of a float's last place away from the file's.
bool close(double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(b)); }

// Whether every point of some is one of all, within that rounding.
bool all_among(const std::vector<FileCoords>& some, std::vector<FileCoords> all) {
    std::sort(all.begin(), all.end());
    for (const FileCoords& p : some) {
        auto it = std::lower_bound(all.begin(), all.end(),
                                   FileCoords{p[0] - 1e-6 * std::max(1.0, std::abs(p[0])), -HUGE_VAL, -HUGE_VAL});
        bool found = false;
        for (; !found && it != all.end() && (*it)[0] <= p[0] + 1e-6 * std::max(1.0, std::abs(p[0])); ++it)
            found = close((*it)[0], p[0]) && close((*it)[1], p[1]) && close((*it)[2], p[2]);
        if (!found) return false;
    }
    return true;
}

// UTF-16 of ASCII characters as ASCII, for an importer that reads none.
std::string ascii_of_utf16(const std::string& bytes) {
    std::string out;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) out += bytes[i] != '\0' ? bytes[i] : bytes[i + 1];
    return out;
}

TEST(RealModels, LoadAsTheImporterReadsThemOrAreRefusedForTheirFault) {
    if (!std::filesystem::is_directory(MODELS)) GTEST_SKIP() << "Debian's assimp-testmodels is not installed";
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(MODELS)) {
        const std::string ext = lower(entry.path().extension().string());
        if (entry.is_regular_file() && (ext == ".ply" || ext == ".obj" || ext == ".stl" || ext == ".off"))
            files.push_back(std::filesystem::relative(entry.path(), MODELS).string());
    }
    std::sort(files.begin(), files.end());
    EXPECT_GE(files.size(), 45u);
    std::size_t loaded = 0;
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(MODELS);  // messages name the files as the list does
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        const PointFile file = read_point_file(name);
        if (REFUSED.count(name)) {
            EXPECT_EQ(file.error, REFUSED.at(name));
            continue;
        }
        ASSERT_EQ(file.error, "");
        if (EMPTY.count(name)) {
            EXPECT_TRUE(file.points.empty());
            continue;
        }
        ASSERT_FALSE(file.points.empty());
        ++loaded;
        std::vector<FileCoords> ours = file.values;
        if (!file.mapping.mapped)
            for (const PointCoords& p : file.points) ours.push_back({double(p[0]), double(p[1]), double(p[2])});
        const std::string ext = lower(std::filesystem::path(name).extension().string());
        std::string bytes = file_bytes(name);
        if (bytes.substr(0, 2) == "\xFE\xFF" || bytes.substr(0, 2) == "\xFF\xFE") bytes = ascii_of_utf16(bytes);
        if (ext == ".obj") bytes = vertex_lines(bytes);
        const ImportedPoints theirs = import_points(bytes, ext.c_str() + 1);
        // The importer reads no OFF without faces and keeps only the
        // vertices faces use: what it reads is among ours.
        if (ext == ".off" && !theirs.error.empty()) continue;
        ASSERT_EQ(theirs.error, "");
        EXPECT_TRUE(all_among(theirs.values, ours)) << "a point the importer reads is not among ours";
        if (ext != ".off") {
            EXPECT_TRUE(all_among(ours, theirs.values)) << "a point of ours the importer does not read";
        }
    }
    std::filesystem::current_path(cwd);
    EXPECT_GE(loaded, 38u);
}

}  // namespace
