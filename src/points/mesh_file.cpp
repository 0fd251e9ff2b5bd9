/*
 * Turns the bytes of a PLY, STL or OBJ file into grid points, or into one message saying what is
 * wrong and where. read_mesh drives it: the structure is checked, the vertices are taken by the
 * importer or by the small reader here, non-finite coordinates are refused, repeated STL corners
 * are merged and the rest goes to map_onto_grid. The order matters, because the binary reads do no
 * bounds checks of their own and rely on the sizes proved before. PlyHeader carries the layout
 * from the checks to the reader and the messages.
 */
#include "points/mesh_file.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_set>
#include <vector>

#ifdef HULLDEMO_MODEL_IMPORTER
#include <assimp/Importer.hpp>
#include <assimp/ProgressHandler.hpp>
#include <assimp/scene.h>
#endif

namespace {

// Text from the file or the importer, with control characters shown as '?'
// so that it cannot drive the terminal.
std::string printable(std::string_view s, std::size_t max = 80) {
    std::string out;
    for (std::size_t i = 0; i < s.size() && i < max; ++i) {
        // Without the cast, bytes above 0x7F would be negative where char is signed, and would be
        // replaced as if they were control characters.
        const unsigned char c = static_cast<unsigned char>(s[i]);
        out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    }
    // The mark tells a cut text from a whole one: 100 characters come out as the first 80 and
    // "...".
    if (s.size() > max) out += "...";
    return out;
}

// Builds the value from its most significant byte down, whatever the machine's own byte order. The
// caller must have made sure that at + size lies within bytes.
uint64_t read_uint(std::string_view bytes, std::size_t at, int size, bool big_endian) {
    uint64_t v = 0;
    for (int i = 0; i < size; ++i) {
        // Little endian walks from the last byte back: the bytes 01 02 give 0x0201 = 513, while
        // big endian gives 0x0102 = 258.
        const uint64_t b = static_cast<unsigned char>(bytes[at + (big_endian ? i : size - 1 - i)]);
        v = (v << 8) | b;
    }
    return v;
}

// --- PLY: the header, and the body's size or lines checked against it ------

struct PlyProperty {
    std::string name;
    std::string type;   // of the value, or of each list item
    int size = 0;       // bytes of the value, or of each list item
    // For a list, size alone does not tell how many bytes the property takes; that depends on the
    // count stored in each instance.
    int count_size = 0; // bytes of a list's count (0: not a list)
};

struct PlyElement {
    std::string name;
    uint64_t count = 0;
    std::vector<PlyProperty> properties;
};

// Filled in by read_ply_header, except for vertex_start, which is known only once check_binary_ply
// has walked the elements that come before the vertices.
struct PlyHeader {
    enum Kind { Ascii, Little, Big } kind = Ascii;
    std::vector<PlyElement> elements;
    std::size_t body = 0;   // byte where the body starts
    // The end_header line is included, so the first line of an ASCII body is number lines + 1.
    long lines = 0;         // lines of the header
    std::size_t vertex = 0; // index of the vertex element
    std::size_t vertex_start = 0;   // byte where a binary body's vertices start
    int offsets[3] = {-1, -1, -1};  // x, y, z within a binary vertex record
    int fields[3] = {-1, -1, -1};   // x, y, z among the vertex's properties
    std::string types[3];           // the types of x, y, z
    // 0 marks a vertex with a list property, which has no fixed size; offsets must not be used
    // then.
    std::size_t record = 0;         // bytes of a binary vertex record
    uint64_t before = 0;    // elements' instances before the first vertex
};

// Gives 0 for a name that is not in the table, which read_ply_header takes as an unknown type.
int type_size(std::string_view t) {
    static constexpr struct { const char* name; int size; } TYPES[] = {
        {"char", 1}, {"uchar", 1}, {"int8", 1}, {"uint8", 1}, {"short", 2}, {"ushort", 2}, {"int16", 2},
        {"uint16", 2}, {"int", 4}, {"uint", 4}, {"int32", 4}, {"uint32", 4}, {"float", 4}, {"float32", 4},
        {"double", 8}, {"float64", 8}};
    for (const auto& type : TYPES)
        if (t == type.name) return type.size;
    return 0;
}

// Splits at spaces, tabs and carriage returns, so lines ending in CR LF give the same words as
// plain ones. The results are views into line and last only as long as the bytes behind it. A
// blank line gives an empty vector.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t a = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > a) out.push_back(line.substr(a, i - a));
    }
    return out;
}

// The header, or a message "NAME:LINE: ..." in error.
bool read_ply_header(std::string_view bytes, const std::string& name, PlyHeader& h, std::string& error) {
    std::size_t at = 0;
    bool format_seen = false;
    for (;;) {
        const std::size_t end = bytes.find('\n', at);
        // Counted before anything can fail, so that messages name the line being read.
        ++h.lines;
        auto fail = [&](const std::string& m) {
            error = name + ":" + std::to_string(h.lines) + ": " + m;
            return false;
        };
        if (end == std::string_view::npos) return fail("the file ends inside the PLY header");
        const std::vector<std::string_view> w = words(bytes.substr(at, end - at));
        at = end + 1;
        // The first line, blank lines and comments add nothing to the layout, but they have been
        // counted above.
        if (h.lines == 1 || w.empty() || w[0] == "comment" || w[0] == "obj_info") continue;
        if (w[0] == "end_header") break;
        if (w[0] == "format") {
            if (w.size() != 3) return fail("expected 'format KIND VERSION'");
            if (w[1] == "ascii") h.kind = PlyHeader::Ascii;
            else if (w[1] == "binary_little_endian") h.kind = PlyHeader::Little;
            else if (w[1] == "binary_big_endian") h.kind = PlyHeader::Big;
            else return fail("unknown PLY format '" + printable(w[1], 24) + "'");
            format_seen = true;
        } else if (w[0] == "element") {
            // Only digits, and at most 12 of them, reach std::stoull, so it can neither throw nor
            // overflow; the sums of counts made later also stay far below 64 bits.
            if (w.size() != 3 || w[2].empty() || w[2].size() > 12 ||
                w[2].find_first_not_of("0123456789") != std::string_view::npos)
                return fail("expected 'element NAME COUNT'");
            h.elements.push_back({std::string(w[1]), std::stoull(std::string(w[2])), {}});
        } else if (w[0] == "property") {
            // A property belongs to the element declared last, so back() below needs one to exist.
            if (h.elements.empty()) return fail("a property before any element");
            PlyProperty p;
            if (w.size() == 5 && w[1] == "list") {
                p.count_size = type_size(w[2]);
                p.size = type_size(w[3]);
                p.type = w[3];
                p.name = w[4];
                // The list's items may be 8 bytes wide, its count may not.
                if (p.count_size == 0 || p.size == 0 || p.count_size == 8) return fail("unknown list types");
            } else if (w.size() == 3) {
                p.size = type_size(w[1]);
                p.type = w[1];
                p.name = w[2];
                if (p.size == 0) return fail("unknown property type '" + printable(w[1], 24) + "'");
            } else {
                return fail("expected 'property TYPE NAME'");
            }
            h.elements.back().properties.push_back(p);
        } else {
            return fail("unknown header line '" + printable(w[0], 24) + "'");
        }
    }
    // One past the newline of end_header, so at most bytes.size(); the subtractions in
    // check_binary_ply rely on that.
    h.body = at;
    auto fail = [&](const std::string& m) {
        error = name + ":" + std::to_string(h.lines) + ": " + m;
        return false;
    };
    if (!format_seen) return fail("the PLY header has no format line");
    // Stops at the first element named vertex. With 2 instances of another element declared ahead
    // of it, before is 2, and the first vertex is the third non-blank line of an ASCII body.
    for (h.vertex = 0; h.vertex < h.elements.size() && h.elements[h.vertex].name != "vertex"; ++h.vertex)
        h.before += h.elements[h.vertex].count;
    if (h.vertex == h.elements.size()) return fail("the PLY header declares no vertex element");
    const PlyElement& v = h.elements[h.vertex];
    // Refused here, before own_values reserves room for that many.
    if (v.count > MAX_FILE_POINTS) return fail("more than " + std::to_string(MAX_FILE_POINTS) + " points");
    // Offsets are running sums of the property sizes: float x, y, z and then uchar red give 0, 4
    // and 8, and a record of 13 bytes.
    int offset = 0;
    bool list = false;  // a list inside the vertex: no fixed record
    for (std::size_t i = 0; i < v.properties.size(); ++i) {
        const PlyProperty& p = v.properties[i];
        for (int k = 0; k < 3; ++k)
            if (p.name == std::string(1, static_cast<char>('x' + k)) && p.count_size == 0) {
                // The offset serves binary bodies and the field index ASCII ones; both are noted
                // because the same header code handles either kind.
                h.offsets[k] = offset;
                h.fields[k] = static_cast<int>(i);
                h.types[k] = p.type;
            }
        // The offset goes on growing by the size of one item, which means nothing after a list;
        // record is set to 0 below so that no one uses it.
        list = list || p.count_size != 0;
        offset += p.size;
    }
    if (h.offsets[0] < 0 || h.offsets[1] < 0 || h.offsets[2] < 0)
        return fail("the vertex element lacks x, y or z");
    h.record = list ? 0 : static_cast<std::size_t>(offset);
    return true;
}

// A binary body walked element by element: it must hold exactly what the
// header declares.
bool check_binary_ply(std::string_view bytes, const std::string& name, PlyHeader& h, std::string& error) {
    // Throughout the walk at stays within bytes.size(), so bytes.size() - at cannot wrap round.
    // Each step first proves that the bytes are there and only then moves on.
    const bool big = h.kind == PlyHeader::Big;
    std::size_t at = h.body;
    for (const PlyElement& e : h.elements) {
        // Compared by address, not by name, so a second element that is also called vertex does
        // not move the start.
        if (&e == &h.elements[h.vertex]) h.vertex_start = at;
        bool fixed = true;
        std::size_t record = 0;
        for (const PlyProperty& p : e.properties) {
            if (p.count_size != 0) fixed = false;
            record += static_cast<std::size_t>(p.size);
        }
        // i is the number of instances that are complete, so the message names the next one as the
        // one cut short.
        auto cut = [&](uint64_t i) {
            error = name + ": the file ends inside " + printable(e.name, 24) + " " + std::to_string(i + 1) + " of " +
                    std::to_string(e.count) + " at byte " + std::to_string(bytes.size());
            return false;
        };
        // Elements without lists are checked with one division instead of a walk. With 100 bytes
        // left and records of 12, room is 8; a count of 10 is then refused as cut inside instance
        // 9.
        if (fixed) {
            // An element without properties has a record of 0 bytes; dividing by 1 instead avoids
            // a division by zero, and the test below lets it pass at any count.
            const uint64_t room = (bytes.size() - at) / (record ? record : 1);
            if (record != 0 && room < e.count) return cut(room);
            // The test above bounds this product by the bytes left, so it cannot overflow.
            at += static_cast<std::size_t>(e.count) * record;
            continue;
        }
        // Each instance with a list takes at least the byte of its count, so a huge declared count
        // ends at cut when the bytes run out, not after that many rounds.
        for (uint64_t i = 0; i < e.count; ++i)
            for (const PlyProperty& p : e.properties) {
                std::size_t need = static_cast<std::size_t>(p.count_size != 0 ? p.count_size : p.size);
                if (bytes.size() - at < need) return cut(i);
                if (p.count_size != 0) {
                    const uint64_t n = read_uint(bytes, at, p.count_size, big);
                    at += need;
                    // Dividing the room left, rather than multiplying n, keeps a huge n from
                    // overflowing before it is refused.
                    if ((bytes.size() - at) / static_cast<std::size_t>(p.size) < n) return cut(i);
                    need = static_cast<std::size_t>(n) * static_cast<std::size_t>(p.size);
                }
                at += need;
            }
    }
    // Bytes left over mean that the header and the body disagree, so the file is refused rather
    // than read in part.
    if (at != bytes.size()) {
        error = name + ": " + std::to_string(bytes.size() - at) +
                " bytes after the last element the header declares, at byte " + std::to_string(at);
        return false;
    }
    return true;
}

// One decimal of a text format; "nan" and the infinities as such.
bool text_value(std::string_view word, double& v) {
    std::string t(word);
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool negative = !t.empty() && t[0] == '-';
    const std::string bare = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? t.substr(1) : t;
    // The non-finite spellings count as numbers here, in any case and with a sign, so that they
    // reach the later check in read_mesh, which refuses them with a message of its own.
    if (bare == "nan") return v = std::nan(""), true;
    if (bare == "inf" || bare == "infinity") return v = negative ? -INFINITY : INFINITY, true;
    return parse_decimal(word, v);
}

// An ASCII body holds one line per element instance, blank lines aside; a
// vertex line holds its numbers where the header puts x, y and z (unless a
// list among its properties moves them).
bool check_ascii_ply(std::string_view bytes, const std::string& name, const PlyHeader& h, std::string& error) {
    uint64_t expected = 0;
    for (const PlyElement& e : h.elements) expected += e.count;
    const uint64_t first_vertex = h.before, end_vertex = h.before + h.elements[h.vertex].count;
    uint64_t lines = 0;
    long line_no = h.lines;
    for (std::size_t at = h.body; at < bytes.size();) {
        std::size_t end = bytes.find('\n', at);
        // The last line may lack its newline; at then becomes bytes.size() + 1 below, which also
        // ends the loop.
        if (end == std::string_view::npos) end = bytes.size();
        ++line_no;
        const std::string_view line = bytes.substr(at, end - at);
        if (line.find_first_not_of(" \t\r") != std::string_view::npos) {
            if (++lines > expected) {
                error = name + ":" + std::to_string(line_no) + ": more lines than the header's elements";
                return false;
            }
            // With a list in the vertex the header's field numbers need not match the words of the
            // line, so its values are not checked here.
            if (lines > first_vertex && lines <= end_vertex && h.record != 0) {
                const std::vector<std::string_view> w = words(line);
                for (int k = 0; k < 3; ++k) {
                    double v = 0;
                    const std::size_t i = static_cast<std::size_t>(h.fields[k]);
                    // Names the line when it has too few words to reach the field: "1.0 2.0" with
                    // z as field 2 is reported as a vertex of 2 values.
                    if (i >= w.size()) {
                        error = name + ":" + std::to_string(line_no) + ": a vertex of " + std::to_string(w.size()) +
                                " values, its header declares " + std::to_string(h.elements[h.vertex].properties.size());
                        return false;
                    }
                    if (!text_value(w[i], v)) {
                        error = name + ":" + std::to_string(line_no) + ": '" + printable(w[i], 24) + "' is not a number";
                        return false;
                    }
                }
            }
        }
        at = end + 1;
    }
    if (lines < expected) {
        const PlyElement& v = h.elements[h.vertex];
        // Counts only the lines that fell among the vertices: 7 lines with 2 instances before them
        // make 5 vertices. When all vertices are there, the message speaks of lines instead.
        const uint64_t vertices = lines <= h.before ? 0 : std::min<uint64_t>(lines - h.before, v.count);
        error = name + ":" + std::to_string(line_no) + ": the file ends after " +
                (vertices < v.count ? std::to_string(vertices) + " of its " + std::to_string(v.count) + " vertices"
                                    : std::to_string(lines) + " of the " + std::to_string(expected) +
                                          " lines the header declares");
        return false;
    }
    return true;
}

// Calls visit(line number, words) for each line of bytes, until it says false.
template <class Visit>
bool each_line(std::string_view bytes, Visit visit) {
    // Returns false only when visit stopped the walk. Blank lines are visited too, with no words,
    // which keeps line_no equal to the file's own numbering.
    long line_no = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) end = bytes.size();
        ++line_no;
        if (!visit(line_no, words(bytes.substr(at, end - at)))) return false;
        at = end + 1;
    }
    return true;
}

// The number (from 1) of the first line whose words satisfy found, or 0.
template <typename Found>
long first_line_where(std::string_view bytes, Found found) {
    long line = 0;
    each_line(bytes, [&](long line_no, const std::vector<std::string_view>& w) {
        // The visitor's answer is the reverse of found's: a match returns false to stop the walk
        // at the first one.
        if (!found(w)) return true;
        line = line_no;
        return false;
    });
    return line;
}

// The line of the i-th line (from 0) whose first word is word, or 0.
long line_of_word(std::string_view bytes, std::string_view word, std::size_t i) {
    return first_line_where(bytes, [&](const std::vector<std::string_view>& w) {
        // i goes down only on lines that match, since && stops earlier for the others. With i = 2
        // the first two matches make it 1 and 0, and the third is the one returned.
        return !w.empty() && w[0] == word && i-- == 0;
    });
}

// The first v line of an OBJ file with a coordinate that is not finite.
long obj_line_not_finite(std::string_view bytes) {
    return first_line_where(bytes, [](const std::vector<std::string_view>& w) {
        if (w.empty() || w[0] != "v") return false;
        // Only the first three values are looked at; whatever follows them on a v line is not a
        // coordinate used here.
        for (std::size_t k = 1; k < w.size() && k < 4; ++k) {
            std::string t(w[k]);
            for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // A search within the word, so signed and longer spellings such as "-inf" and
            // "infinity" are found as well.
            if (t.find("nan") != std::string::npos || t.find("inf") != std::string::npos) return true;
        }
        return false;
    });
}

// An OBJ file's v lines alone (faces, groups, objects and the rest made empty
// lines, so that line numbers stay the file's).
std::string without_elements(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = bytes.substr(at, end - at);
        const std::vector<std::string_view> w = words(line);
        // The whole word is compared, so vt and vn lines are emptied too.
        if (!w.empty() && w[0] == "v") out.append(line);
        out += '\n';
        at = end + 1;
    }
    return out;
}

// The vertices through the importer.
bool import_values(std::string_view bytes, const char* hint, const ReadProgress& progress,
                   std::vector<FileCoords>& values, std::string& error, const std::string& name) {
#ifdef HULLDEMO_MODEL_IMPORTER
    Assimp::Importer importer;
    // The importer tells how far it has come; the checks after it are quick.
    struct Progress : Assimp::ProgressHandler {
        // A reference is enough: the importer, and this handler with it, is destroyed before
        // import_values returns, while the caller's progress is still alive.
        const ReadProgress& tell;
        explicit Progress(const ReadProgress& t) : tell(t) {}
        bool Update(float done) override {
            // progress may be empty, and a negative figure means that the share done is not known;
            // neither is passed on. Values above 1 are cut to 1.
            if (tell && done >= 0) tell(std::min(1.0f, done));
            // Returning false would ask the importer to give up.
            return true;
        }
    };
    importer.SetProgressHandler(new Progress(progress));  // the importer owns and deletes it
    // The flags are 0, so no post-processing step joins or reorders vertices. The hint stands in
    // for the file extension, which a block of memory does not have.
    const aiScene* scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(), 0, hint);
    if (scene == nullptr) {
        error = name + ": " + printable(importer.GetErrorString());
        return false;
    }
    // Reserved whole: a vector grown by doubling would hold up to twice as much at its peak.
    std::size_t total = 0;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) total += scene->mMeshes[m]->mNumVertices;
    values.reserve(total);
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        for (unsigned i = 0; i < mesh->mNumVertices; ++i) {
            const aiVector3D& p = mesh->mVertices[i];
            // The coordinates are copied because the scene belongs to the importer and goes away
            // with it.
            values.push_back({p.x, p.y, p.z});
        }
    }
    return true;
#else
    (void)bytes, (void)hint, (void)progress, (void)values;
    error = name + ": this build has no model importer";
    return false;
#endif
}

// Reads one number of a PLY type as a double. The type must be one that type_size knows, and the
// bytes must be there; the header and body checks see to both.
double binary_value(std::string_view bytes, std::size_t at, const std::string& type, bool big) {
    const int size = type_size(type);
    const uint64_t u = read_uint(bytes, at, size, big);
    if (type == "float" || type == "float32") {
        const uint32_t w = static_cast<uint32_t>(u);
        float f;
        // Copying the bits is the defined way to reinterpret them; a numeric cast would convert
        // the integer's value instead.
        std::memcpy(&f, &w, 4);
        return f;
    }
    if (type == "double" || type == "float64") {
        double d;
        std::memcpy(&d, &u, 8);
        return d;
    }
    const bool is_signed = type == "char" || type == "int8" || type == "short" || type == "int16" ||
                           type == "int" || type == "int32";
    if (!is_signed) return static_cast<double>(u);
    const uint64_t sign = uint64_t(1) << (8 * size - 1);
    // Extends the sign from the value's own width to 64 bits. For an int8 of 0xFF, sign is 0x80:
    // 0xFF ^ 0x80 is 0x7F, and less 0x80 that is -1. For 0x05 it is 0x85 - 0x80 = 5.
    return static_cast<double>(static_cast<int64_t>((u ^ sign) - sign));
}

// Three numbers at w[first + at[k]] (or w[first + k]) into c.
bool vertex_triple(long line_no, const std::vector<std::string_view>& w, std::size_t first, const int* at,
                   FileCoords& c, std::string& error, const std::string& name) {
    for (int k = 0; k < 3; ++k) {
        const std::size_t i = first + static_cast<std::size_t>(at ? at[k] : k);
        // The bounds test comes first, as a short line has no word i to look at.
        if (i >= w.size() || !text_value(w[i], c[k])) {
            error = name + ":" + std::to_string(line_no) + ": expected three numbers for a vertex";
            return false;
        }
    }
    return true;
}

// The vertices of an OBJ (its v lines) or an ASCII STL (its vertex lines,
// three to a facet), into values when it is given, else only checked.
bool text_vertices(std::string_view bytes, MeshFormat format, std::vector<FileCoords>* values, std::string& error,
                   const std::string& name) {
    // One walk serves both formats; the facet rules apply to STL alone, and in an OBJ in_facet
    // stays false.
    const bool stl = format == MeshFormat::Stl;
    const std::string_view word = stl ? "vertex" : "v";
    bool in_facet = false;
    int corners = 0;
    long last_line = 0;
    const bool read = each_line(bytes, [&](long line_no, const std::vector<std::string_view>& w) {
        last_line = line_no;
        if (w.empty()) return true;
        if (stl && w[0] == "facet") {
            in_facet = true;
            corners = 0;
        } else if (stl && w[0] == "endfacet") {
            // Corners are counted from the facet line on, so a facet with two vertex lines is
            // refused here, at its end.
            if (corners != 3) {
                error = name + ":" + std::to_string(line_no) + ": a facet of " + std::to_string(corners) +
                        " vertices, expected 3";
                return false;
            }
            in_facet = false;
        } else if (w[0] == word) {
            ++corners;
            FileCoords c{};
            // first is 1 to step over the keyword; the three numbers follow it in order.
            if (!vertex_triple(line_no, w, 1, nullptr, c, error, name)) return false;
            if (values) values->push_back(c);
        }
        return true;
    });
    // Looked at only if no line has failed, so that an earlier message is not replaced by this
    // one.
    if (read && in_facet) {
        error = name + ":" + std::to_string(last_line) + ": the file ends inside a facet";
        return false;
    }
    return read;
}

// The vertices by the program's own small reader, for the page's build,
// which has no importer: the structure is already checked, so this only
// takes the values where the format puts them, in file order.
bool own_values(std::string_view bytes, MeshFormat format, const PlyHeader& ply, std::vector<FileCoords>& values,
                std::string& error, const std::string& name) {
    if (format == MeshFormat::Ply && ply.kind != PlyHeader::Ascii) {
        // Without a fixed record size the vertices cannot be found by multiplication, which is how
        // the loop below reaches them.
        if (ply.record == 0) {
            error = name + ": a vertex with a list among its properties, which this build does not read";
            return false;
        }
        const uint64_t n = ply.elements[ply.vertex].count;
        values.reserve(n);
        for (uint64_t i = 0; i < n; ++i) {
            FileCoords c{};
            for (int k = 0; k < 3; ++k)
                c[k] = binary_value(bytes, ply.vertex_start + i * ply.record + ply.offsets[k], ply.types[k],
                                    ply.kind == PlyHeader::Big);
            values.push_back(c);
        }
        return true;
    }
    if (format == MeshFormat::Ply) {
        const uint64_t first = ply.before, last = ply.before + ply.elements[ply.vertex].count;
        // Numbers the non-blank body lines across all elements, the same count that
        // check_ascii_ply makes, so that both agree on which lines are vertices.
        uint64_t instance = 0;
        return each_line(bytes, [&](long line_no, const std::vector<std::string_view>& w) {
            if (line_no <= ply.lines || w.empty()) return true;
            const uint64_t i = instance++;
            if (i < first || i >= last) return true;
            FileCoords c{};
            // fields picks x, y and z by their place in the header, so other properties may stand
            // before or between them.
            if (!vertex_triple(line_no, w, 0, ply.fields, c, error, name)) return false;
            values.push_back(c);
            return true;
        });
    }
    if (format == MeshFormat::Stl && is_binary_stl(bytes)) {
        // After 80 bytes of header comes the triangle count, 4 bytes in little endian, and from
        // byte 84 on the triangles.
        const uint64_t n = read_uint(bytes, 80, 4, false);
        for (uint64_t t = 0; t < n; ++t)
            for (int corner = 0; corner < 3; ++corner) {
                FileCoords c{};
                for (int k = 0; k < 3; ++k)
                    c[k] = binary_value(bytes, 84 + 50 * t + 12 + 12 * corner + 4 * k, "float", false);
                values.push_back(c);
            }
        return true;
    }
    return text_vertices(bytes, format, &values, error, name);
}

}  // namespace

// Tells a binary STL by its size alone: the count at byte 80 must account for every byte, so 2
// triangles need exactly 184. The count has 32 bits, so 50 * n cannot overflow 64.
bool is_binary_stl(std::string_view bytes) {
    if (bytes.size() < 84) return false;
    const uint64_t n = read_uint(bytes, 80, 4, false);
    return 84 + 50 * n == bytes.size();
}

// On failure error is set and map_onto_grid is not reached. Each reader runs only after the checks
// for its format have passed, and later steps count on that.
PointFile read_mesh(std::string_view bytes, MeshFormat format, const std::string& name, const ReadProgress& progress,
                    MeshReader reader) {
    PointFile out;
    PlyHeader ply;
    const char* hint = "obj";
    if (format == MeshFormat::Ply) {
        hint = "ply";
        if (!read_ply_header(bytes, name, ply, out.error)) return out;
        if (ply.kind == PlyHeader::Ascii ? !check_ascii_ply(bytes, name, ply, out.error)
                                         : !check_binary_ply(bytes, name, ply, out.error))
            return out;
    } else if (format == MeshFormat::Stl) {
        hint = "stl";
        // Binary files may start with "solid" too; text holds no NUL byte.
        const bool ascii = bytes.substr(0, 5) == "solid" && !is_binary_stl(bytes) &&
                           bytes.substr(0, 4096).find('\0') == std::string_view::npos;
        // Neither kind fits, so what remains is to say how the binary layout fails: header cut
        // short, triangles missing or bytes to spare.
        if (!ascii && !is_binary_stl(bytes)) {
            if (bytes.size() < 84) {
                out.error = name + ": the file ends inside the 84-byte header of a binary STL at byte " +
                            std::to_string(bytes.size());
                return out;
            }
            const uint64_t n = read_uint(bytes, 80, 4, false);
            // Whole triangles present. A file of 400 bytes that declares 10 has 316 / 50 = 6 and
            // is cut inside triangle 7. If have is not below n, the size must exceed 84 + 50 * n,
            // so the surplus is above zero.
            const uint64_t have = (bytes.size() - 84) / 50;
            out.error = have < n ? name + ": the file ends inside triangle " + std::to_string(have + 1) + " of " +
                                       std::to_string(n) + " at byte " + std::to_string(bytes.size())
                                 : name + ": " + std::to_string(bytes.size() - 84 - 50 * n) + " bytes after the last of " +
                                       std::to_string(n) + " triangles, at byte " + std::to_string(84 + 50 * n);
            return out;
        }
        // The importer's own refusals of a text file name no line.
        if (ascii && reader == MeshReader::Importer && !text_vertices(bytes, format, nullptr, out.error, name))
            return out;
    } else if (const long line = obj_line_not_finite(bytes); line != 0) {
        out.error = name + ":" + std::to_string(line) + ": a coordinate that is not a finite number";
        return out;
    } else if (reader == MeshReader::Importer && !text_vertices(bytes, format, nullptr, out.error, name)) {
        return out;
    }

    std::vector<FileCoords> values;
    // The importer keeps only the OBJ vertices that faces use, once per use;
    // given the v lines alone it keeps every one, in order.
    const std::string vertices_only = format == MeshFormat::Obj && reader == MeshReader::Importer
                                          ? without_elements(bytes) : std::string();
    // bytes now views vertices_only, which therefore has to live until the end of the function.
    // The emptied lines keep line numbers right for the messages below.
    if (!vertices_only.empty()) bytes = vertices_only;
    const bool read = reader == MeshReader::Importer ? import_values(bytes, hint, progress, values, out.error, name)
                                                     : own_values(bytes, format, ply, values, out.error, name);
    if (!read) return out;
    // Has to run before the STL corners are merged: the messages work out the place in the file
    // from index, which merging would shift.
    for (std::size_t index = 0; index < values.size(); ++index)
        for (int k = 0; k < 3; ++k) {
            const double c = values[index][k];
            if (std::isfinite(c)) continue;
            const std::string what = std::isnan(c) ? "not a number" : "infinite";
            if (format == MeshFormat::Ply && ply.kind != PlyHeader::Ascii && ply.record != 0) {
                out.error = name + ": vertex " + std::to_string(index + 1) + " has a coordinate that is " + what +
                            " at byte " + std::to_string(ply.vertex_start + index * ply.record + ply.offsets[k]);
            } else if (format == MeshFormat::Stl && is_binary_stl(bytes)) {
                out.error = name + ": triangle " + std::to_string(index / 3 + 1) + " has a coordinate that is " +
                            what + " at byte " + std::to_string(84 + 50 * (index / 3) + 12 + 12 * (index % 3) + 4 * k);
            } else {
                const long line = format == MeshFormat::Ply ? ply.lines + static_cast<long>(ply.before + index) + 1
                                                            : line_of_word(bytes, format == MeshFormat::Stl ? "vertex" : "v", index);
                out.error = name + ":" + std::to_string(line) + ": a coordinate that is " + what;
            }
            return out;
        }
    // Catches a reader that drops or repeats vertices, which would otherwise pass as a smaller or
    // larger set of points.
    if (format == MeshFormat::Ply && values.size() != ply.elements[ply.vertex].count) {
        out.error = name + ": the header counts " + std::to_string(ply.elements[ply.vertex].count) +
                    " vertices, the reader found " + std::to_string(values.size());
        return out;
    }
    if (format == MeshFormat::Stl) {
        // The same corner written once per facet is one point.
        struct Hash {
            // Equal corners must hash alike; std::hash gives 0.0 and -0.0 the same value, so the
            // two count as one point here.
            std::size_t operator()(const FileCoords& c) const {
                std::size_t h = 0;
                for (double v : c) h = h * 1000003u ^ std::hash<double>()(v);
                return h;
            }
        };
        std::unordered_set<FileCoords, Hash> seen;
        std::vector<FileCoords> unique;
        for (const FileCoords& c : values)
            if (seen.insert(c).second) unique.push_back(c);
        values.swap(unique);
    }
    // Comes after the merging, so for STL the limit applies to distinct points and not to corners.
    if (values.size() > MAX_FILE_POINTS) {
        out.error = name + ": more than " + std::to_string(MAX_FILE_POINTS) + " points";
        return out;
    }
    out.single_precision = true;
    // values is given away here and must not be used afterwards.
    map_onto_grid(std::move(values), out);
    return out;
}
