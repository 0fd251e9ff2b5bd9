/*
 * Turns the bytes of a PLY, OBJ or STL file into a list of vertex coordinates and hands the list
 * to map_onto_grid. read_mesh picks the reader by format; on failure a reader puts a message that
 * starts with the file's name into the result's error and returns false, and nothing reaches the
 * grid. A PLY is read in two steps, because its header says how the body is laid out. The text
 * bodies share each_line, whose words are views into the file's bytes, so those bytes must stay in
 * place during the reading.
 */
#include "points/mesh_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_set>
#include <vector>

namespace {

// Text from the file, with control characters shown as '?' so that it
// cannot drive the terminal.
std::string printable(std::string_view s, std::size_t max = 80) {
    std::string out;
    for (std::size_t i = 0; i < s.size() && i < max; ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters; as unsigned they go through unchanged.
        const unsigned char c = static_cast<unsigned char>(s[i]);
        out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    }
    // The dots come on top of max, so a shortened text is up to max + 3 characters long.
    if (s.size() > max) out += "...";
    return out;
}

// Only s is folded, so lower has to be given in lower case already.
bool equals_lower(std::string_view s, std::string_view lower) {
    if (s.size() != lower.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != lower[i]) return false;
    return true;
}

// Puts the value together from its most significant byte down, so the host's own byte order plays
// no part. The bytes 01 02 give 258 as big-endian and 513 as little-endian. The caller must have
// made sure that size bytes, at most 8, lie at position at.
uint64_t read_uint(std::string_view bytes, std::size_t at, int size, bool big_endian) {
    uint64_t v = 0;
    for (int i = 0; i < size; ++i) {
        const uint64_t b = static_cast<unsigned char>(bytes[at + (big_endian ? i : size - 1 - i)]);
        v = (v << 8) | b;
    }
    return v;
}

// The words of a line, separated by blanks, into out (kept from line to line,
// so that no line allocates).
void split_words(std::string_view line, std::vector<std::string_view>& out) {
    out.clear();
    std::size_t i = 0;
    // With '\r' among the blanks, lines ended by CR LF split just like those ended by LF alone.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; };
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        const std::size_t a = i;
        while (i < line.size() && !blank(line[i])) ++i;
        // Blanks at the end of a line leave i equal to a, and no empty word is added; a blank line
        // therefore gives an empty list, which the readers test for.
        if (i > a) out.push_back(line.substr(a, i - a));
    }
}

// Tells progress how far through bytes a reader is, about a thousand times
// over the whole file at most.
class Progress {
public:
    // The step is a thousandth of the file but at least 65536 bytes. A file of 200,000,000 bytes
    // reports every 200,000; one of 10,000,000 would get a step of 10,000, which is raised to
    // 65536, so it reports about 150 times.
    Progress(const ReadProgress& tell, std::size_t size)
        : tell_(tell), size_(size), every_(std::max<std::size_t>(size / 1000, 1 << 16)), next_(every_) {}
    void at(std::size_t done) {
        // The first report waits for at least 65536 bytes, so a small file reports nothing and the
        // division below never meets a size of zero.
        if (!tell_ || done < next_) return;
        tell_(static_cast<double>(done) / static_cast<double>(size_));
        next_ = done + every_;
    }

private:
    // Held by reference, so the ReadProgress passed in must outlive this object.
    const ReadProgress& tell_;
    std::size_t size_, every_, next_;
};

// Calls visit(line number, line end, words) for each line of bytes, until it
// says false.
template <class Visit>
bool each_line(std::string_view bytes, std::size_t from, long line_no, const ReadProgress& progress, Visit visit) {
    Progress report(progress, bytes.size());
    // One vector serves all the lines, so visit may use the words only during its own call.
    std::vector<std::string_view> w;
    for (std::size_t at = from; at < bytes.size();) {
        std::size_t end = bytes.find('\n', at);
        // A last line without a newline ends where the bytes end. Its end then equals
        // bytes.size(), from which visit can tell that the line may have been cut short.
        if (end == std::string_view::npos) end = bytes.size();
        split_words(bytes.substr(at, end - at), w);
        // The number is raised before the call, so the caller passes the count of lines already
        // behind it: 0 for a whole file, the header's line count for a PLY body.
        if (!visit(++line_no, end, w)) return false;
        at = end + 1;
        report.at(at);
    }
    return true;
}

// Expects a value already found not to be finite: whatever is no NaN is called infinite.
std::string what_is_not_finite(double v) { return std::isnan(v) ? "not a number" : "infinite"; }

// --- PLY ----------------------------------------------------------------

struct PlyProperty {
    std::string name;
    std::string type;    // of the value, or of each list item
    int size = 0;        // bytes of the value, or of each list item
    int count_size = 0;  // bytes of a list's count (0: not a list)
};

struct PlyElement {
    std::string name;
    uint64_t count = 0;
    // Kept in the order of the header, which is the order of the values in each record; both body
    // readers walk a record by this list.
    std::vector<PlyProperty> properties;
};

struct PlyHeader {
    enum Kind { Ascii, Little, Big } kind = Ascii;
    std::vector<PlyElement> elements;
    std::size_t body = 0;          // byte where the body starts
    long lines = 0;                // lines of the header
    std::size_t vertex = 0;        // index of the vertex element
    // -1 stands for a coordinate not found. Once read_ply_header has succeeded all three are valid
    // indexes, and later code uses them unchecked.
    int fields[3] = {-1, -1, -1};  // x, y, z among the vertex's properties
};

// Gives 0 for a type it does not know. The header reader refuses such a type, so the body readers
// can divide by a property's size and shift by it.
int type_size(std::string_view t) {
    static constexpr struct {
        const char* name;
        int size;
    } TYPES[] = {{"char", 1},  {"uchar", 1},   {"int8", 1},   {"uint8", 1},  {"short", 2}, {"ushort", 2},
                 {"int16", 2}, {"uint16", 2},  {"int", 4},    {"uint", 4},   {"int32", 4}, {"uint32", 4},
                 {"float", 4}, {"float32", 4}, {"double", 8}, {"float64", 8}};
    for (const auto& type : TYPES)
        if (t == type.name) return type.size;
    return 0;
}

bool is_float(std::string_view t) { return t == "float" || t == "float32"; }

// The header, or a message "NAME:LINE: ..." in error. A line that is no PLY
// keyword (some modellers write their name in the header) is passed over as
// a comment, with a note.
bool read_ply_header(std::string_view bytes, const std::string& name, PlyHeader& h, PointFile& out) {
    std::size_t at = 0;
    bool format_seen = false;
    long unknown_lines = 0;
    std::vector<std::string_view> w;
    // h.lines is the line being read, so the message points at it; for the checks after the loop
    // it is the end_header line.
    auto fail = [&](const std::string& m) {
        out.error = name + ":" + std::to_string(h.lines) + ": " + m;
        return false;
    };
    for (;;) {
        const std::size_t end = bytes.find('\n', at);
        ++h.lines;
        // Every header line needs its newline, the end_header line included: the body starts at
        // the byte after it.
        if (end == std::string_view::npos) return fail("the file ends inside the PLY header");
        split_words(bytes.substr(at, end - at), w);
        at = end + 1;
        // The first line is passed over whatever it holds, so the word that opens a PLY is not
        // reported as an unknown keyword.
        if (h.lines == 1 || w.empty() || w[0] == "comment" || w[0] == "obj_info") continue;
        if (w[0] == "end_header") break;
        if (w[0] == "format") {
            if (format_seen) return fail("a second format line");
            // The version has to be present, but its value is not looked at.
            if (w.size() != 3) return fail("expected 'format KIND VERSION'");
            if (w[1] == "ascii")
                h.kind = PlyHeader::Ascii;
            else if (w[1] == "binary_little_endian")
                h.kind = PlyHeader::Little;
            else if (w[1] == "binary_big_endian")
                h.kind = PlyHeader::Big;
            else
                return fail("unknown PLY format '" + printable(w[1], 24) + "'");
            format_seen = true;
        } else if (w[0] == "element") {
            // Digits only, since std::stoull would accept a minus sign and wrap the value round.
            // At most twelve of them keep a count below 10^12, so the conversion cannot throw for
            // a number out of range.
            if (w.size() != 3 || w[2].empty() || w[2].size() > 12 ||
                w[2].find_first_not_of("0123456789") != std::string_view::npos)
                return fail("expected 'element NAME COUNT'");
            h.elements.push_back({std::string(w[1]), std::stoull(std::string(w[2])), {}});
        } else if (w[0] == "property") {
            // A property belongs to the latest element line. Without this test elements.back()
            // below would be called on an empty vector.
            if (h.elements.empty()) return fail("a property before any element");
            PlyProperty p;
            if (w.size() == 5 && w[1] == "list") {
                p.count_size = type_size(w[2]);
                p.size = type_size(w[3]);
                p.type = w[3];
                p.name = w[4];
                // A list's count has to be an integer of at most 4 bytes: the test for size 8
                // rules out the doubles, is_float the floats. A count read from a binary body thus
                // stays below 2^32, and the byte size of its items cannot overflow 64 bits.
                if (p.count_size == 0 || p.size == 0 || p.count_size == 8 || is_float(w[2]))
                    return fail("unknown list types");
            } else if (w.size() == 3) {
                p.size = type_size(w[1]);
                p.type = w[1];
                p.name = w[2];
                if (p.size == 0) return fail("unknown property type '" + printable(w[1], 24) + "'");
            } else {
                return fail("expected 'property TYPE NAME'");
            }
            h.elements.back().properties.push_back(p);
        } else if (unknown_lines++ == 0) {
            // Only the first unknown line makes a note. Later ones are just counted, so a header
            // full of them does not flood the notes.
            out.notes.push_back(name + ":" + std::to_string(h.lines) + ": '" + printable(w[0], 24) +
                                "' is no PLY header keyword: the line is taken as a comment");
        }
    }
    // Nothing else adds a note inside the loop, so the last one is still the note about the first
    // unknown line. Three unknown lines add "(and 2 more such lines)" to it.
    if (unknown_lines > 1) out.notes.back() += " (and " + std::to_string(unknown_lines - 1) + " more such lines)";
    h.body = at;
    if (!format_seen) return fail("the PLY header has no format line");
    // Stops at the first element named vertex; an index equal to the number of elements means
    // there is none.
    for (h.vertex = 0; h.vertex < h.elements.size() && h.elements[h.vertex].name != "vertex"; ++h.vertex) {}
    if (h.vertex == h.elements.size()) return fail("the PLY header declares no vertex element");
    const PlyElement& v = h.elements[h.vertex];
    // Checked on the declared count, before the body is read or room is set aside for it.
    if (v.count > MAX_FILE_POINTS) return fail("more than " + std::to_string(MAX_FILE_POINTS) + " points");
    // Looks for the names x, y and z anywhere among the properties, so normals or colours may
    // stand before or between them. A list of that name does not count, and of two properties with
    // the same name the later one is taken.
    for (std::size_t i = 0; i < v.properties.size(); ++i)
        for (int k = 0; k < 3; ++k)
            if (v.properties[i].name == std::string(1, static_cast<char>('x' + k)) && v.properties[i].count_size == 0)
                h.fields[k] = static_cast<int>(i);
    if (h.fields[0] < 0 || h.fields[1] < 0 || h.fields[2] < 0) return fail("the vertex element lacks x, y or z");
    return true;
}

// The type must be one type_size knows and its bytes must be there. A double holds each of these
// types exactly, so nothing is rounded here.
double binary_value(std::string_view bytes, std::size_t at, const std::string& type, bool big) {
    const int size = type_size(type);
    const uint64_t u = read_uint(bytes, at, size, big);
    if (is_float(type)) {
        const uint32_t w = static_cast<uint32_t>(u);
        float f;
        // Copies the bit pattern as it is; a cast from w to float would convert its integer value
        // instead.
        std::memcpy(&f, &w, 4);
        return f;
    }
    if (type == "double" || type == "float64") {
        double d;
        std::memcpy(&d, &u, 8);
        return d;
    }
    const bool is_signed =
        type == "char" || type == "int8" || type == "short" || type == "int16" || type == "int" || type == "int32";
    if (!is_signed) return static_cast<double>(u);
    // Extends the sign from the value's own width to 64 bits. For one byte the sign bit is 0x80:
    // 0xFF becomes 0x7F by the exclusive or and -1 after the subtraction, while 0x05 becomes 0x85
    // and then 5 again.
    const uint64_t sign = uint64_t(1) << (8 * size - 1);
    return static_cast<double>(static_cast<int64_t>((u ^ sign) - sign));
}

// A binary body walked element by element: it must hold exactly what the
// header declares (every list's count against the bytes left). The vertices'
// values are taken out on the way, each checked to be finite.
bool read_binary_ply(std::string_view bytes, const std::string& name, const PlyHeader& h,
                     std::vector<FileCoords>& values, std::string& error) {
    const bool big = h.kind == PlyHeader::Big;
    std::size_t at = h.body;
    for (const PlyElement& e : h.elements) {
        // Compared by address, not by name: if a second element is called vertex too, only the one
        // the header reader chose gives points.
        const bool is_vertex = &e == &h.elements[h.vertex];
        bool fixed = true;
        // The bytes an instance takes at the least: a list adds only its count here. Three floats
        // make a fixed record of 12 bytes; a face with one list of ints counted by a uchar makes 1
        // and is not fixed.
        std::size_t record = 0;
        for (const PlyProperty& p : e.properties) {
            if (p.count_size != 0) fixed = false;
            record += static_cast<std::size_t>(p.count_size != 0 ? p.count_size : p.size);
        }
        // i is the number of instances that are whole, counted from 0, so the message names the
        // one after them.
        auto cut = [&](uint64_t i) {
            error = name + ": the file ends inside " + printable(e.name, 24) + " " + std::to_string(i + 1) + " of " +
                    std::to_string(e.count) + " at byte " + std::to_string(bytes.size());
            return false;
        };
        // Dividing the bytes left avoids a product that could overflow. With 100 bytes left,
        // records of 12 and a count of 10, 8 records fit, and the message names the 9th of 10.
        if (fixed && record > 0 && (bytes.size() - at) / record < e.count) return cut((bytes.size() - at) / record);
        if (fixed && !is_vertex) {
            // The check above has shown that this many bytes are there, so at stays within the
            // file. An element without properties moves it by 0.
            at += static_cast<std::size_t>(e.count) * record;
            continue;
        }
        // At least the fixed part of each record is there (checked above, or as it goes).
        if (is_vertex)
            values.reserve(std::min<uint64_t>(e.count, (bytes.size() - at) / std::max<std::size_t>(record, 1)));
        for (uint64_t i = 0; i < e.count && record > 0; ++i) {
            FileCoords c{};
            for (std::size_t pi = 0; pi < e.properties.size(); ++pi) {
                const PlyProperty& p = e.properties[pi];
                std::size_t need = static_cast<std::size_t>(p.count_size != 0 ? p.count_size : p.size);
                // at never passes the end of the bytes, so this subtraction cannot wrap round.
                // With lists the length differs from record to record, and only a check at each
                // value keeps the reads inside the file.
                if (bytes.size() - at < need) return cut(i);
                if (p.count_size != 0) {
                    const uint64_t n = read_uint(bytes, at, p.count_size, big);
                    at += need;
                    // Again a division, so that a huge count cannot overflow. A uchar count of 3
                    // with int items moves at by 1 here, sets need to 12, and the common step at
                    // the end of the loop passes the items.
                    if ((bytes.size() - at) / static_cast<std::size_t>(p.size) < n) return cut(i);
                    need = static_cast<std::size_t>(n) * static_cast<std::size_t>(p.size);
                } else if (is_vertex) {
                    for (int k = 0; k < 3; ++k) {
                        if (h.fields[k] != static_cast<int>(pi)) continue;
                        c[k] = binary_value(bytes, at, p.type, big);
                        if (!std::isfinite(c[k])) {
                            error = name + ": vertex " + std::to_string(i + 1) + " has a coordinate that is " +
                                    what_is_not_finite(c[k]) + " at byte " + std::to_string(at);
                            return false;
                        }
                    }
                }
                // need is now the size of a plain value, or of a list's items, the count itself
                // having been passed already.
                at += need;
            }
            if (is_vertex) values.push_back(c);
        }
    }
    // at can only fall short of the end here, since each step forward was checked against the
    // bytes left.
    if (at != bytes.size()) {
        error = name + ": " + std::to_string(bytes.size() - at) +
                " bytes after the last element the header declares, at byte " + std::to_string(at);
        return false;
    }
    return true;
}

// An ASCII body holds one line per element instance (elements without
// properties hold none), blank lines aside: each line holds what its
// element's properties declare, a list as its count and that many items.
// The vertices' values are taken out on the way.
bool read_ascii_ply(std::string_view bytes, const std::string& name, const PlyHeader& h,
                    std::vector<FileCoords>& values, std::string& error, const ReadProgress& progress) {
    // The lines the body must hold. The sum is capped after each addition and a single count is
    // below 10^12, so it cannot wrap round however many elements are declared.
    uint64_t expected = 0;
    for (const PlyElement& e : h.elements)
        if (!e.properties.empty()) expected = std::min<uint64_t>(expected + e.count, UINT64_MAX / 2);
    // Each line takes two bytes at least, a character and its end.
    const std::size_t room = bytes.size() - h.body;
    // The last line may lack its newline, hence the 1 added: three lines of one character need 5
    // bytes, and (5 + 1) / 2 is 3. This refuses an impossible count before any line is read.
    if (expected > (room + 1) / 2) {
        error = name + ":" + std::to_string(h.lines) + ": the header declares " + std::to_string(expected) +
                " lines, more than the " + std::to_string(room) + " bytes after it can hold";
        return false;
    }
    // A vertex line takes at least six bytes: three digits, two blanks and its end. Bounding by
    // the bytes present keeps a large declared count in a small file from reserving much memory.
    values.reserve(std::min<uint64_t>(h.elements[h.vertex].count, room / 6 + 1));
    std::size_t element = 0;
    uint64_t index = 0, lines = 0;
    // Moves on to the next element that still awaits a line, where index is the number of its
    // lines already read. Elements with a count of 0 or without properties are passed over, so it
    // has to run before the first line as well as after each one.
    auto next_element = [&] {
        while (element < h.elements.size() &&
               (index == h.elements[element].count || h.elements[element].properties.empty())) {
            ++element;
            index = 0;
        }
    };
    next_element();
    // Starts at the header's last line, so that an empty body is still reported at a sensible
    // place.
    long last_line = h.lines;
    const bool read = each_line(
        bytes, h.body, h.lines, progress, [&](long line_no, std::size_t end, const std::vector<std::string_view>& w) {
            last_line = line_no;
            // Blank lines raise the line number used in messages but not the count held against
            // expected.
            if (w.empty()) return true;
            auto fail = [&](const std::string& m) {
                error = name + ":" + std::to_string(line_no) + ": " + m;
                return false;
            };
            if (element == h.elements.size()) return fail("more lines than the header's elements");
            ++lines;
            const PlyElement& e = h.elements[element];
            const bool is_vertex = element == h.vertex;
            // A line with too few values that also ends the file without a newline is reported as
            // a file cut short; elsewhere the line itself is at fault.
            auto short_line = [&] {
                if (end == bytes.size())
                    return fail("the file ends inside " + printable(e.name, 24) + " " + std::to_string(index + 1) +
                                " of " + std::to_string(e.count));
                return fail("a " + printable(e.name, 24) + " of " + std::to_string(w.size()) +
                            " values, its header declares " + std::to_string(e.properties.size()));
            };
            std::size_t at = 0;
            FileCoords c{};
            for (std::size_t pi = 0; pi < e.properties.size(); ++pi) {
                const PlyProperty& p = e.properties[pi];
                if (at >= w.size()) return short_line();
                if (p.count_size != 0) {
                    const std::string_view count = w[at++];
                    // Ten digits at most keep std::stoull within its range, and the digit test
                    // rules out a sign.
                    if (count.empty() || count.size() > 10 ||
                        count.find_first_not_of("0123456789") != std::string_view::npos)
                        return fail("'" + printable(count, 24) + "' is not the count of a list");
                    const uint64_t n = std::stoull(std::string(count));
                    // at is never beyond w.size(), so the subtraction cannot wrap. For the line "3
                    // 0 1 2" the count is 3 and 3 words are left, which moves at to 4, the end of
                    // the line.
                    if (n > w.size() - at) {
                        if (end == bytes.size()) return short_line();
                        return fail("a list of " + std::to_string(n) + " items, the line holds " +
                                    std::to_string(w.size() - at));
                    }
                    at += static_cast<std::size_t>(n);
                    continue;
                }
                // Only the coordinates are parsed. Other values are counted as words and may hold
                // anything.
                for (int k = 0; is_vertex && k < 3; ++k) {
                    if (h.fields[k] != static_cast<int>(pi)) continue;
                    switch (parse_number(w[at], c[k])) {
                        case NumberResult::Ok: break;
                        case NumberResult::NotFinite: return fail("a coordinate that is " + what_is_not_finite(c[k]));
                        default: return fail("'" + printable(w[at], 24) + "' is not a number");
                    }
                }
                ++at;
            }
            if (is_vertex) values.push_back(c);
            ++index;
            next_element();
            return true;
        });
    if (!read) return false;
    // Surplus lines were refused while reading, so only a shortfall is left to find. With 8
    // vertices followed by 6 faces, a file that stops after 10 lines has its vertices complete,
    // and the message says 10 of the 14 lines.
    if (lines < expected) {
        const PlyElement& v = h.elements[h.vertex];
        const uint64_t vertices = values.size();
        error = name + ":" + std::to_string(last_line) + ": the file ends after " +
                (vertices < v.count
                     ? std::to_string(vertices) + " of its " + std::to_string(v.count) + " vertices"
                     : std::to_string(lines) + " of the " + std::to_string(expected) + " lines the header declares");
        return false;
    }
    return true;
}

bool read_ply(std::string_view bytes, const std::string& name, PointFile& out, std::vector<FileCoords>& values,
              const ReadProgress& progress) {
    PlyHeader h;
    if (!read_ply_header(bytes, name, h, out)) return false;
    // An ASCII body returns before single_precision is set: only binary floats count as single
    // precision, whatever types an ASCII header names.
    if (h.kind == PlyHeader::Ascii) return read_ascii_ply(bytes, name, h, values, out.error, progress);
    const PlyElement& v = h.elements[h.vertex];
    out.single_precision = true;
    // One coordinate declared as anything but a float is enough to clear the flag.
    for (int k = 0; k < 3; ++k) out.single_precision = out.single_precision && is_float(v.properties[h.fields[k]].type);
    return read_binary_ply(bytes, name, h, values, out.error);
}

// --- OBJ and STL ------------------------------------------------------------

// Three numbers at w[1..3] into c; the reason in error when they are not.
bool vertex_triple(long line_no, const std::vector<std::string_view>& w, FileCoords& c, MeshFormat format,
                   std::string& error, const std::string& name) {
    for (int k = 0; k < 3; ++k) {
        const std::size_t i = 1 + static_cast<std::size_t>(k);
        // A missing word counts as NotNumber so that w[i] is not read past the end; the message
        // below tests for it first. In "v 1 2" the third number would be word 3 of a line with
        // words 0 to 2. Words after the third number are ignored.
        const NumberResult r = i < w.size() ? parse_number(w[i], c[k]) : NumberResult::NotNumber;
        if (r == NumberResult::Ok) continue;
        error = name + ":" + std::to_string(line_no) + ": ";
        if (i >= w.size())
            error += "expected three numbers for a vertex";
        else if (r == NumberResult::NotNumber)
            error += "'" + printable(w[i], 24) + "' is not a number";
        else if (r == NumberResult::OutOfRange)
            error += "'" + printable(w[i], 24) + "' is beyond the range of a double";
        else if (format == MeshFormat::Obj)
            error += "a coordinate that is not a finite number";
        else
            error += "a coordinate that is " + what_is_not_finite(c[k]);
        return false;
    }
    return true;
}

// The vertices of an OBJ (its v lines) or an ASCII STL (its vertex lines,
// three to a facet; its words in any case).
bool read_text_mesh(std::string_view bytes, MeshFormat format, std::vector<FileCoords>& values, std::string& error,
                    const std::string& name, const ReadProgress& progress) {
    const bool stl = format == MeshFormat::Stl;
    bool in_facet = false;
    int corners = 0;
    long last_line = 0;
    // STL keywords match in any case, OBJ ones only exactly. The whole word is compared, so an
    // OBJ's "vn" and "vt" lines are not taken for vertices.
    auto is = [&](std::string_view word, std::string_view keyword) {
        return stl ? equals_lower(word, keyword) : word == keyword;
    };
    const bool read =
        each_line(bytes, 0, 0, progress, [&](long line_no, std::size_t, const std::vector<std::string_view>& w) {
            last_line = line_no;
            if (w.empty()) return true;
            if (stl && is(w[0], "facet")) {
                // The corner count starts again at each facet, so endfacet judges only the
                // vertices since the latest one.
                in_facet = true;
                corners = 0;
            } else if (stl && is(w[0], "endfacet")) {
                if (corners != 3) {
                    error = name + ":" + std::to_string(line_no) + ": a facet of " + std::to_string(corners) +
                            " vertices, expected 3";
                    return false;
                }
                in_facet = false;
            } else if (is(w[0], stl ? "vertex" : "v")) {
                ++corners;
                // An STL's corners are merged later: a triangle's worth each.
                if (values.size() == (stl ? 3 * MAX_FILE_POINTS : MAX_FILE_POINTS)) {
                    error = name + ":" + std::to_string(line_no) + ": more than " + std::to_string(MAX_FILE_POINTS) +
                            " points";
                    return false;
                }
                FileCoords c{};
                if (!vertex_triple(line_no, w, c, format, error, name)) return false;
                values.push_back(c);
            }
            // Lines with other first words, such as an OBJ's faces or an STL's "outer loop", are
            // passed over without a message.
            return true;
        });
    // Looked at only after a complete read, since a read that stopped early has already set its
    // own error.
    if (read && in_facet) {
        error = name + ":" + std::to_string(last_line) + ": the file ends inside a facet";
        return false;
    }
    return read;
}

// A binary STL's corners, three to a triangle.
bool read_binary_stl(std::string_view bytes, std::vector<FileCoords>& values, std::string& error,
                     const std::string& name) {
    // Relies on is_binary_stl having accepted the bytes: the size then matches the count exactly,
    // so no read below needs a bounds check and the reservation is in proportion to the file.
    const uint64_t n = read_uint(bytes, 80, 4, false);
    values.reserve(3 * n);
    for (uint64_t t = 0; t < n; ++t)
        for (int corner = 0; corner < 3; ++corner) {
            FileCoords c{};
            for (int k = 0; k < 3; ++k) {
                // After the 84 bytes of header and count, each triangle takes 50: a normal of 12,
                // which is skipped, three corners of 12 and 2 bytes more. For t = 1, corner = 2
                // and k = 1 this gives 84 + 50 + 12 + 24 + 4 = 174.
                const std::size_t at = 84 + 50 * t + 12 + 12 * corner + 4 * k;
                c[k] = binary_value(bytes, at, "float", false);
                if (!std::isfinite(c[k])) {
                    error = name + ": triangle " + std::to_string(t + 1) + " has a coordinate that is " +
                            what_is_not_finite(c[k]) + " at byte " + std::to_string(at);
                    return false;
                }
            }
            values.push_back(c);
        }
    return true;
}

// A binary STL that does not hold what its count says: where it goes wrong.
std::string binary_stl_fault(std::string_view bytes, const std::string& name) {
    // The count occupies bytes 80 to 83 and can be read only when they are all there.
    if (bytes.size() < 84)
        return name + ": the file ends inside the 84-byte header of a binary STL at byte " +
               std::to_string(bytes.size());
    const uint64_t n = read_uint(bytes, 80, 4, false);
    // The number of whole triangles present. A file of 200 bytes with a count of 3 holds (200 -
    // 84) / 50 = 2, so the message names triangle 3 of 3. When have is not below n, bytes are left
    // over, because an exact fit never comes here.
    const uint64_t have = (bytes.size() - 84) / 50;
    return have < n ? name + ": the file ends inside triangle " + std::to_string(have + 1) + " of " +
                          std::to_string(n) + " at byte " + std::to_string(bytes.size())
                    : name + ": " + std::to_string(bytes.size() - 84 - 50 * n) + " bytes after the last of " +
                          std::to_string(n) + " triangles, at byte " + std::to_string(84 + 50 * n);
}

// The text of an ASCII STL (without the NUL bytes some writers end it
// with), or empty for a binary one.
std::string_view ascii_stl_text(std::string_view bytes) {
    if (is_binary_stl(bytes)) return {};
    std::string_view text = bytes;
    while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
    const std::size_t a = text.find_first_not_of(" \t\r\n");
    // Near the end of the text substr gives fewer than five characters, which equals_lower refuses
    // by length.
    if (a == std::string_view::npos || !equals_lower(text.substr(a, 5), "solid")) return {};
    // Binary files may start with "solid" too; text holds no NUL byte.
    if (text.find('\0') != std::string_view::npos) return {};
    return text;
}

// The same corner written once per facet is one point.
void merge_repeated(std::vector<FileCoords>& values) {
    struct Hash {
        std::size_t operator()(const FileCoords& c) const {
            std::size_t h = 0;
            // Multiplying before mixing in the next value makes the order of the coordinates
            // matter, so points that only swap x and y do not collide as a rule.
            for (double v : c) h = h * 1000003u ^ std::hash<double>()(v);
            return h;
        }
    };
    std::unordered_set<FileCoords, Hash> seen;
    std::vector<FileCoords> unique;
    // A corner is kept at its first appearance, so the points stay in the order of the file. Two
    // triangles that share an edge come in as 6 corners and leave as 4 points. Corners must be
    // exactly equal to merge; no tolerance is applied.
    for (const FileCoords& c : values)
        if (seen.insert(c).second) unique.push_back(c);
    values.swap(unique);
}

bool read_stl(std::string_view bytes, const std::string& name, PointFile& out, std::vector<FileCoords>& values,
              const ReadProgress& progress) {
    const std::string_view text = ascii_stl_text(bytes);
    // An empty text means the file is not an ASCII STL. If it does not pass as a binary one
    // either, it is reported as a damaged binary file.
    if (text.empty() && !is_binary_stl(bytes)) {
        out.error = binary_stl_fault(bytes, name);
        return false;
    }
    out.single_precision = text.empty();
    const bool read = text.empty() ? read_binary_stl(bytes, values, out.error, name)
                                   : read_text_mesh(text, MeshFormat::Stl, values, out.error, name, progress);
    if (!read) return false;
    merge_repeated(values);
    // The limit holds for distinct points, so it can be applied only after the merge.
    if (values.size() > MAX_FILE_POINTS) {
        out.error = name + ": more than " + std::to_string(MAX_FILE_POINTS) + " points";
        return false;
    }
    return true;
}

}  // namespace

// Goes by size alone: a count of 2 asks for exactly 84 + 100 = 184 bytes. The count has 32 bits,
// so the product cannot overflow 64.
bool is_binary_stl(std::string_view bytes) {
    if (bytes.size() < 84) return false;
    const uint64_t n = read_uint(bytes, 80, 4, false);
    return 84 + 50 * n == bytes.size();
}

PointFile read_mesh(std::string_view bytes, MeshFormat format, const std::string& name, const ReadProgress& progress) {
    PointFile out;
    std::vector<FileCoords> values;
    bool read = false;
    switch (format) {
        case MeshFormat::Ply: read = read_ply(bytes, name, out, values, progress); break;
        case MeshFormat::Stl: read = read_stl(bytes, name, out, values, progress); break;
        case MeshFormat::Obj: read = read_text_mesh(bytes, format, values, out.error, name, progress); break;
        case MeshFormat::None: out.error = name + ": not a mesh file"; break;
    }
    if (!read) {
        // A reader may have set the flag before its body failed, so it is cleared for each failed
        // result. Notes gathered from the header stay.
        out.single_precision = false;
        return out;
    }
    // The values are moved, not copied, and must not be used after this call.
    map_onto_grid(std::move(values), out);
    return out;
}
