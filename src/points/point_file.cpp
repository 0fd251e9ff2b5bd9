#include "points/point_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "points/mesh_file.h"

namespace {

// Longer lines are refused rather than buffered without bound.
constexpr std::size_t MAX_LINE = 4096;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// A piece of the input quoted in a message: short, and with control
// characters shown as '?' so that a file cannot drive the terminal.
std::string quoted(std::string_view s) {
    constexpr std::size_t MAX = 24;
    std::string out = "'";
    for (std::size_t i = 0; i < s.size() && i < MAX; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    }
    if (s.size() > MAX) out += "...";
    return out + "'";
}

// The fields of a line without its comment: separated by blanks, or by one
// comma with blanks around it. False (with the reason) for an empty field.
bool split_fields(std::string_view line, std::vector<std::string_view>& fields, std::string& why) {
    // The fields are views into line, so they are good only as long as the text behind it.
    fields.clear();
    std::size_t i = 0;
    const std::size_t n = line.size();
    auto skip_blanks = [&] {
        while (i < n && is_blank(line[i])) ++i;
    };
    skip_blanks();
    if (i < n && line[i] == ',') {
        why = "a comma with no number before it";
        return false;
    }
    while (i < n) {
        const std::size_t start = i;
        while (i < n && !is_blank(line[i]) && line[i] != ',') ++i;
        fields.push_back(line.substr(start, i - start));
        skip_blanks();
        if (i < n && line[i] == ',') {
            ++i;
            skip_blanks();
            // "1 , 2" gives two fields, while "1,,2" and a trailing "1,2," are refused here: after
            // one comma a field has to start before the next comma or the end.
            if (i == n || line[i] == ',') {
                why = "a comma with no number after it";
                return false;
            }
        }
    }
    return true;
}

// Takes the file line by line and keeps what has been read so far.
class Parser {
public:
    explicit Parser(const std::string& name) : name_(name) {}

    // One line without its newline; false once the input is refused.
    bool line(std::string_view text) {
        ++line_no_;
        if ((state_ == State::Text || state_ == State::OffVertices) && plain_point(text)) return true;
        if (line_no_ == 1 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // UTF-8 mark
        if (const std::size_t hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
        std::string why;
        if (!split_fields(text, fields_, why)) return fail(why);
        if (fields_.empty()) return true;

        switch (state_) {
            case State::First:
                if (fields_[0] == "OFF") {
                    state_ = State::OffCounts;
                    fields_.erase(fields_.begin());
                    return fields_.empty() ? true : off_counts();
                }
                if (fields_.size() == 1 && fields_[0].size() > 3 && fields_[0].substr(fields_[0].size() - 3) == "OFF")
                    return fail("an OFF variant (" + quoted(fields_[0]) + "): only plain OFF is read");
                state_ = State::Text;
                // A first line of three names, none a number, is a column
                // header ("x,y,z"), as spreadsheets write at the top of a CSV.
                if (is_header()) return true;
                return point();
            case State::Text: return point();
            case State::OffCounts: return off_counts();
            case State::OffVertices: return point();
            case State::OffFaces: return true;
        }
        return true;
    }

    // Call it once, after the last line: it moves the values and the result out of the parser.
    PointFile finish() {
        // An error already recorded is kept, not replaced by the message about a short file.
        // Ending within the faces is no error.
        if (result_.error.empty() && (state_ == State::OffCounts || state_ == State::OffVertices)) {
            if (state_ == State::OffCounts)
                fail("the file ends before the vertex and face counts of its OFF header");
            else
                fail("the file ends after " + std::to_string(values_.size()) + " of its " +
                     std::to_string(off_vertices_) + " vertices");
        }
        if (!result_.error.empty()) {
            result_.points.clear();
            return std::move(result_);
        }
        map_onto_grid(std::move(values_), result_);
        return std::move(result_);
    }

    // The next line is longer than MAX_LINE.
    void too_long() {
        // line() never saw this line, so it is counted here to keep the message's number right.
        ++line_no_;
        fail("line longer than " + std::to_string(MAX_LINE) + " characters");
    }

private:
    enum class State { First, Text, OffCounts, OffVertices, OffFaces };

    // Returns false so that callers can record the reason and refuse the line in one statement.
    bool fail(const std::string& message) {
        result_.error = name_ + ":" + std::to_string(line_no_) + ": " + message;
        return false;
    }

    bool point() {
        if (fields_.size() != 3) {
            std::string seen;
            for (std::string_view f : fields_) {
                if (!seen.empty()) seen += ' ';
                seen.append(f);
            }
            return fail("expected three numbers x y z, found " + quoted(seen));
        }
        if (values_.size() == MAX_FILE_POINTS) return fail("more than " + std::to_string(MAX_FILE_POINTS) + " points");
        FileCoords p{};
        for (int k = 0; k < 3; ++k)
            if (!coordinate(fields_[k], p[k])) return false;
        values_.push_back(p);
        if (state_ == State::OffVertices && values_.size() == off_vertices_) state_ = State::OffFaces;
        return true;
    }

    // The common line at once: three finite decimals separated by blanks or
    // one comma, perhaps a comment after them. Anything else (false) goes the
    // general way, which also says what is wrong with it.
    bool plain_point(std::string_view text) {
        const char* p = text.data();
        const char* const end = p + text.size();
        FileCoords c{};
        for (int k = 0; k < 3; ++k) {
            while (p != end && is_blank(*p)) ++p;
            if (k > 0 && p != end && *p == ',') {
                ++p;
                while (p != end && is_blank(*p)) ++p;
            }
            const char* const start = p;
            while (p != end && !is_blank(*p) && *p != ',' && *p != '#') ++p;
            if (p == start ||
                parse_number(std::string_view(start, static_cast<std::size_t>(p - start)), c[k]) != NumberResult::Ok)
                return false;
        }
        while (p != end && is_blank(*p)) ++p;
        if (p != end && *p != '#') return false;
        if (values_.size() == MAX_FILE_POINTS) return false;
        values_.push_back(c);
        if (state_ == State::OffVertices && values_.size() == off_vertices_) state_ = State::OffFaces;
        return true;
    }

    // "x y 1" is no header because 1 is a number, and neither is "nan a b", since "nan" gives
    // NotFinite; both then fail in point() with a message.
    bool is_header() const {
        if (fields_.size() != 3) return false;
        double unused = 0;
        for (std::string_view f : fields_)
            if (parse_number(f, unused) != NumberResult::NotNumber) return false;
        return true;
    }

    bool coordinate(std::string_view field, double& value) {
        switch (parse_number(field, value)) {
            case NumberResult::Ok: return true;
            case NumberResult::NotNumber: return fail(quoted(field) + " is not a number");
            case NumberResult::NotFinite: return fail(quoted(field) + " is not a finite number");
            case NumberResult::OutOfRange: return fail(quoted(field) + " is beyond the range of a double");
        }
        return false;
    }

    // "vertices faces [edges]" after the OFF keyword; only the vertex count is used.
    bool off_counts() {
        if (fields_.size() < 2 || fields_.size() > 3)
            return fail("expected the vertex, face and edge counts of the OFF header, found " +
                        quoted(std::string(fields_[0])));
        long counts[3] = {0, 0, 0};
        for (std::size_t k = 0; k < fields_.size(); ++k) {
            const std::string_view f = fields_[k];
            // Nine digits at most, 999999999, fit even a 32-bit long, so stol below cannot throw.
            // Signs are refused as well.
            if (f.empty() || f.size() > 9 || f.find_first_not_of("0123456789") != std::string_view::npos)
                return fail(quoted(f) + " is not a count");
            counts[k] = std::stol(std::string(f));
        }
        if (counts[0] > static_cast<long>(MAX_FILE_POINTS))
            return fail("more than " + std::to_string(MAX_FILE_POINTS) + " points");
        off_vertices_ = static_cast<std::size_t>(counts[0]);
        // With no vertices the vertex state has to be skipped: point() compares the size after
        // adding, so it would never meet a count of 0.
        state_ = off_vertices_ == 0 ? State::OffFaces : State::OffVertices;
        return true;
    }

    std::string name_;
    long line_no_ = 0;
    // Text input goes from First to Text and stays there; OFF goes from First through OffCounts
    // and OffVertices to OffFaces.
    State state_ = State::First;
    std::size_t off_vertices_ = 0;
    // Views into the line being handled, refilled for each line and kept as a member to reuse the
    // storage.
    std::vector<std::string_view> fields_;
    std::vector<FileCoords> values_;
    PointFile result_;
};

}  // namespace

PointFile parse_point_text(std::string_view text, const std::string& name, const ReadProgress& progress) {
    Parser parser(name);
    // The step between reports is a thousandth of the text but at least 65536 bytes: 100000 bytes
    // for a text of 100000000, 65536 for one of 10000000.
    const std::size_t size = text.size(), every = std::max<std::size_t>(size / 1000, 1 << 16);
    std::size_t next = every;
    while (!text.empty()) {
        // One step forward is enough, because a line that is accepted takes at most 4097 bytes
        // with its newline, less than the smallest step.
        if (progress && size - text.size() >= next) {
            progress(static_cast<double>(size - text.size()) / static_cast<double>(size));
            next += every;
        }
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (line.size() > MAX_LINE) {
            parser.too_long();
            break;
        }
        if (!parser.line(line)) break;
        // A newline at the very end leaves nothing behind it, so it does not count as a further
        // empty line.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return parser.finish();
}

namespace {

// Only the name's characters are lowered, so tail has to be given in lower case.
bool ends_with_nocase(const std::string& name, std::string_view tail) {
    if (name.size() < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - tail.size() + i])) != tail[i]) return false;
    return true;
}

// The first word of the first line that is neither blank nor a comment.
std::string_view first_word(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, std::min(end, text.size()));
        const std::size_t a = line.find_first_not_of(" \t\r\f\v");
        if (a != std::string_view::npos && line[a] != '#') {
            line.remove_prefix(a);
            return line.substr(0, line.find_first_of(" \t\r\f\v"));
        }
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return {};
}

}  // namespace

MeshFormat mesh_format(std::string_view bytes, const std::string& name) {
    if (bytes.substr(0, 4) == "ply\n" || bytes.substr(0, 5) == "ply\r\n") return MeshFormat::Ply;
    if (is_binary_stl(bytes)) return MeshFormat::Stl;
    const std::string_view word = first_word(bytes.substr(0, 4096));
    const bool solid = word.size() == 5 && ends_with_nocase(std::string(word), "solid");
    if (solid && (ends_with_nocase(name, ".stl") || bytes.find("facet") != std::string_view::npos ||
                  bytes.find("FACET") != std::string_view::npos))
        return MeshFormat::Stl;
    if (ends_with_nocase(name, ".stl")) return MeshFormat::Stl;
    if (ends_with_nocase(name, ".ply")) return MeshFormat::Ply;
    static constexpr std::string_view OBJ_WORDS[] = {"v", "vn", "vt", "f", "o", "g", "s", "mtllib", "usemtl"};
    if (ends_with_nocase(name, ".obj") ||
        std::find(std::begin(OBJ_WORDS), std::end(OBJ_WORDS), word) != std::end(OBJ_WORDS))
        return MeshFormat::Obj;
    return MeshFormat::None;
}

namespace {

constexpr std::string_view UTF8_MARK = "\xEF\xBB\xBF";

// Text in UTF-16 (its byte-order mark first, then either byte order) as
// UTF-8; false, with the reason, for a file cut inside a character.
bool utf16_as_utf8(std::string_view bytes, std::string& out, std::string& why) {
    const bool big = bytes[0] == '\xFE';
    if (bytes.size() % 2 != 0) {
        why = "a UTF-16 file with an odd number of bytes";
        return false;
    }
    out.reserve(bytes.size() / 2);
    auto unit = [&](std::size_t at) {
        const unsigned a = static_cast<unsigned char>(bytes[at]), b = static_cast<unsigned char>(bytes[at + 1]);
        return big ? (a << 8 | b) : (b << 8 | a);
    };
    for (std::size_t at = 2; at < bytes.size(); at += 2) {
        unsigned c = unit(at);
        if (c >= 0xD800 && c <= 0xDBFF && at + 2 < bytes.size() && unit(at + 2) >= 0xDC00 && unit(at + 2) <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(at + 2) - 0xDC00);
            at += 2;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // an unpaired half: not a number in any format
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return true;
}

}  // namespace

PointFile parse_point_bytes(std::string_view bytes, const std::string& name, const ReadProgress& progress) {
    // A binary STL's 80-byte header may start with any bytes at all.
    if (!is_binary_stl(bytes)) {
        if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
            std::string text, why;
            if (!utf16_as_utf8(bytes, text, why)) {
                PointFile failed;
                failed.error = name + ": " + why;
                return failed;
            }
            return parse_point_bytes(text, name, progress);
        }
        if (bytes.substr(0, 3) == UTF8_MARK) bytes.remove_prefix(3);
    }
    // An empty file has no points, whatever its name says it would hold.
    const MeshFormat format = bytes.empty() ? MeshFormat::None : mesh_format(bytes, name);
    if (format == MeshFormat::None) return parse_point_text(bytes, name, progress);
    return read_mesh(bytes, format, name, progress);
}

namespace {

// An open file descriptor, closed with its owner.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Opens path for reading. A FIFO with nothing to read yet (no writer, or a
// writer that has written nothing) is told to notice before the wait.
int open_input(const std::string& path, const struct stat& info, const ReadNotice& notice) {
    if (!S_ISFIFO(info.st_mode)) return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const int probe = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (probe < 0) return probe;
    pollfd ready{probe, POLLIN, 0};
    if (::poll(&ready, 1, 0) == 1 && (ready.revents & POLLIN) != 0) {
        // Blocking from here: a pipe's reader waits for the rest.
        ::fcntl(probe, F_SETFL, ::fcntl(probe, F_GETFL) & ~O_NONBLOCK);
        return probe;
    }
    ::close(probe);
    if (notice) notice(path + ": waiting for data from the FIFO (Ctrl+C ends the program)");
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

}  // namespace

std::string read_file_bytes(const std::string& path, std::string& bytes, const ReadProgress& progress,
                            const ReadNotice& notice, std::size_t max_bytes) {
    auto fail = [&](const std::string& message) { return path + ": " + message; };
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return fail(std::string("cannot open: ") + std::strerror(errno));
    // A device or socket is no file of points, and some never end.
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) || S_ISSOCK(info.st_mode))
        return fail("cannot read: a device or socket, not a file");
    const std::string too_large =
        "cannot read: longer than " + std::to_string(max_bytes) + " bytes, the most a file of points is read to";
    const bool regular = S_ISREG(info.st_mode);
    if (regular && static_cast<uint64_t>(info.st_size) > max_bytes) return fail(too_large);
    Descriptor input;
    input.fd = open_input(path, info, notice);
    if (input.fd < 0) return fail(std::string("cannot open: ") + std::strerror(errno));
    // The size of a regular file, known beforehand (a pipe's is not).
    const std::size_t size = regular ? static_cast<std::size_t>(info.st_size) : 0;
    bytes.clear();
    if (size > 0) bytes.reserve(size);
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(input.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::string("cannot read: ") + std::strerror(errno));
        if (n == 0) break;
        if (bytes.size() + static_cast<std::size_t>(n) > max_bytes) return fail(too_large);
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (progress && size > 0)
            progress(std::min(1.0, static_cast<double>(bytes.size()) / static_cast<double>(size)));
    }
    return "";
}

PointFile read_point_file(const std::string& path, const ReadProgress& progress, const ReadNotice& notice,
                          std::size_t max_bytes) {
    // Taking in the bytes is the first half of the way, reading them the second.
    std::string bytes;
    PointFile failed;
    failed.error = read_file_bytes(path, bytes, progress ? [&](double done) { progress(0.5 * done); } : ReadProgress{},
                                   notice, max_bytes);
    if (!failed.error.empty()) return failed;
    if (!progress) return parse_point_bytes(bytes, path);
    PointFile file = parse_point_bytes(bytes, path, [&](double done) { progress(0.5 + 0.5 * done); });
    progress(1);
    return file;
}

void map_onto_grid(std::vector<FileCoords> values, PointFile& file) {
    file.points.clear();
    file.points.reserve(values.size());
    const bool on_grid = std::all_of(values.begin(), values.end(), [](const FileCoords& p) {
        return std::all_of(p.begin(), p.end(),
                           [](double v) { return v >= -32768 && v <= 32767 && v == std::trunc(v); });
    });
    if (on_grid) {
        for (const FileCoords& p : values)
            file.points.push_back({static_cast<int32_t>(p[0]), static_cast<int32_t>(p[1]), static_cast<int32_t>(p[2])});
        file.mapping = {};
        file.values.clear();
        return;
    }
    FileCoords lo = values[0], hi = values[0];
    for (const FileCoords& p : values)
        for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
    // Halves, so that neither the centre nor the side can overflow.
    double half = 0;
    FileCoords centre{};
    for (int k = 0; k < 3; ++k) {
        centre[k] = lo[k] / 2 + hi[k] / 2;
        half = std::max(half, hi[k] / 2 - lo[k] / 2);
    }
    const double limit = GRID_SPAN / 2;
    for (const FileCoords& p : values) {
        PointCoords g{};
        for (int k = 0; k < 3; ++k) {
            const double t = half > 0 ? (p[k] - centre[k]) / half * limit : 0;
            g[k] = static_cast<int32_t>(std::clamp(std::nearbyint(t), -limit, limit));
        }
        file.points.push_back(g);
    }
    file.mapping = {true, half > 0 ? limit / half : 1, centre};
    file.values = std::move(values);
}

namespace {
using Vec3 = std::array<double, 3>;
Vec3 minus(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double length(const Vec3& a) { return std::sqrt(dot(a, a)); }

// The value farthest by distance(v), and that distance.
template <typename Distance>
std::pair<const Vec3*, double> farthest(const std::vector<Vec3>& values, Distance distance) {
    std::pair<const Vec3*, double> best{&values[0], 0};
    for (const Vec3& v : values)
        if (const double d = distance(v); d > best.second) best = {&v, d};
    return best;
}
}  // namespace

int affine_dimension(const std::vector<FileCoords>& values) {
    if (values.empty()) return 0;
    Vec3 lo = values[0], hi = values[0];
    for (const Vec3& p : values)
        for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
    // The extent in halves, which cannot overflow.
    double extent = 0;
    for (int k = 0; k < 3; ++k) extent = std::max(extent, hi[k] / 2 - lo[k] / 2);
    const double tolerance = 2e-13 * extent;
    // Each step takes the value farthest from what the ones before span.
    const Vec3 a = values[0];
    const auto [b, ab] = farthest(values, [&](const Vec3& v) { return length(minus(v, a)); });
    if (ab <= tolerance) return 0;
    const Vec3 u = minus(*b, a);
    const double u_length = length(u);
    const auto [c, from_line] =
        farthest(values, [&](const Vec3& v) { return length(cross(u, minus(v, a))) / u_length; });
    if (from_line <= tolerance) return 1;
    const Vec3 n = cross(u, minus(*c, a));
    const double n_length = length(n);
    const double from_plane =
        farthest(values, [&](const Vec3& v) { return std::abs(dot(n, minus(v, a))) / n_length; }).second;
    return from_plane <= tolerance ? 2 : 3;
}

std::string value_text(double v, bool single_precision) {
    // The fewest significant digits that read back as the same value.
    char buffer[64];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
        if (single_precision ? std::strtof(buffer, nullptr) == static_cast<float>(v)
                             : std::strtod(buffer, nullptr) == v)
            break;
    }
    return buffer;
}

std::string mapping_note(const PointFile& file, const std::string& name) {
    const GridMapping& m = file.mapping;
    // Six significant digits: the centre of single-precision values is no
    // round decimal, and the note is for reading.
    auto rounded = [](double v) {
        char text[64];
        // The comparison turns negative zero into plain 0, so the note does not show "-0".
        std::snprintf(text, sizeof text, "%.6g", v == 0 ? 0.0 : v);
        return std::string(text);
    };
    return name + ": coordinates mapped onto the integer grid: scale " + rounded(m.scale) + " about the centre (" +
           rounded(m.centre[0]) + ", " + rounded(m.centre[1]) + ", " + rounded(m.centre[2]) + "), the longest side " +
           std::to_string(static_cast<int>(GRID_SPAN)) + " units";
}

namespace {
// 21 bits a coordinate: a mapped one lies within +-2^19.
uint64_t grid_key(const int32_t* g) {
    constexpr uint64_t mask = (uint64_t(1) << 21) - 1;
    return (uint64_t(uint32_t(g[0])) & mask) << 42 | (uint64_t(uint32_t(g[1])) & mask) << 21 |
           (uint64_t(uint32_t(g[2])) & mask);
}
}  // namespace

// The points' indices sorted by grid point, then by file order: four bytes a
// point, where a hash map of every point took ten times that.
FileValues::FileValues(const PointFile& file) : file_(file) {
    // The file is held by reference, so it has to outlive this object, with its points unchanged.
    // Without a mapping the order stays empty, and text() does not use it.
    if (!file.mapping.mapped) return;
    order_.resize(file.points.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<uint32_t>(i);
    std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
        const uint64_t ka = grid_key(file.points[a].data()), kb = grid_key(file.points[b].data());
        // Equal grid points are ordered by index, which lets the search in text() land on the
        // earliest in the file: of points 3 and 7 on one grid point, 3 is found.
        return ka != kb ? ka < kb : a < b;
    });
}

std::string FileValues::text(const int32_t* g) const {
    if (!file_.mapping.mapped) return std::to_string(g[0]) + " " + std::to_string(g[1]) + " " + std::to_string(g[2]);
    const uint64_t key = grid_key(g);
    const auto it = std::lower_bound(order_.begin(), order_.end(), key,
                                     [&](uint32_t i, uint64_t k) { return grid_key(file_.points[i].data()) < k; });
    if (it == order_.end() || grid_key(file_.points[*it].data()) != key) return "? ? ?";
    const FileCoords& v = file_.values[*it];
    const bool single = file_.single_precision;
    return value_text(v[0], single) + " " + value_text(v[1], single) + " " + value_text(v[2], single);
}

namespace {

bool equals_lower(std::string_view s, std::string_view lower) {
    if (s.size() != lower.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != lower[i]) return false;
    return true;
}

// The text of a plain decimal as a double, correctly rounded; false when it
// is beyond the range of a double (a value too small becomes 0 or a
// subnormal, as the run time's reader gives it).
bool decimal_value(std::string_view s, double& value) {
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec == std::errc() && end == s.data() + s.size()) return true;
#endif
    // The run time's reader: for a run time without a reader of doubles in
    // place, and for values beyond the range, over- or underflowing.
    char small[64];
    std::string large;
    const char* text = small;
    if (s.size() < sizeof small) {
        std::memcpy(small, s.data(), s.size());
        small[s.size()] = '\0';
    } else {
        large.assign(s);
        text = large.c_str();
    }
    errno = 0;
    value = std::strtod(text, nullptr);
    return !(errno == ERANGE && std::isinf(value));
}

}  // namespace

namespace {

// A plain decimal of at most 19 significant digits whose value is a whole
// number below 2^53 times a power of ten within 10^22 (what most files
// write): both are exact doubles, so one multiplication or division gives
// the correctly rounded value. False for anything else, which the general
// reader takes.
bool short_decimal(std::string_view s, double& value) {
    static constexpr double POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* p = s.data();
    const char* const end = p + s.size();
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    uint64_t m = 0;
    int digits = 0, scale = 0;
    bool any = false;
    auto digit = [&](char c) {
        any = true;
        if (m == 0 && c == '0') return true;
        if (++digits > 19) return false;
        m = m * 10 + static_cast<unsigned>(c - '0');
        return true;
    };
    for (; p != end && *p >= '0' && *p <= '9'; ++p)
        if (!digit(*p)) return false;
    if (p != end && *p == '.')
        for (++p; p != end && *p >= '0' && *p <= '9'; ++p, --scale)
            if (!digit(*p)) return false;
    if (!any) return false;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool below = false;
        if (p != end && (*p == '+' || *p == '-')) below = *p++ == '-';
        int e = 0, n = 0;
        for (; p != end && *p >= '0' && *p <= '9' && n < 4; ++p, ++n) e = e * 10 + (*p - '0');
        if (n == 0) return false;
        scale += below ? -e : e;
    }
    if (p != end || m >= (uint64_t(1) << 53)) return false;
    if (m != 0 && (scale < -22 || scale > 22)) return false;
    const double v = m == 0      ? 0.0
                     : scale < 0 ? static_cast<double>(m) / POWERS[-scale]
                                 : static_cast<double>(m) * POWERS[scale];
    value = negative ? -v : v;
    return true;
}

}  // namespace

NumberResult parse_number(std::string_view s, double& value) {
    if (short_decimal(s, value)) return NumberResult::Ok;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    // The common case first: a finite decimal the reader takes whole (it
    // reads no hexadecimal and no leading blank or '+', so whatever it takes
    // whole is a plain decimal).
    if (const std::string_view t = s.substr(!s.empty() && s[0] == '+');
        t.empty() || t[0] != '-' || t.size() == s.size()) {
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
        if (ec == std::errc() && end == t.data() + t.size() && std::isfinite(value)) return NumberResult::Ok;
    }
#endif
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::string_view word = s.substr(i);
    if (equals_lower(word, "nan")) return value = std::nan(""), NumberResult::NotFinite;
    if (equals_lower(word, "inf") || equals_lower(word, "infinity"))
        return value = s[0] == '-' ? -HUGE_VAL : HUGE_VAL, NumberResult::NotFinite;
    // digits [. digits] [e [sign] digits], with a digit before or after the point
    std::size_t digits = 0;
    auto run = [&] {
        const std::size_t start = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i - start;
    };
    digits += run();
    if (i < s.size() && s[i] == '.') {
        ++i;
        digits += run();
    }
    if (digits == 0) return NumberResult::NotNumber;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (run() == 0) return NumberResult::NotNumber;
    }
    if (i != s.size()) return NumberResult::NotNumber;
    return decimal_value(s, value) ? NumberResult::Ok : NumberResult::OutOfRange;
}

// After false, value may still have been written: "1e999" leaves infinity in it.
bool parse_decimal(std::string_view text, double& value) { return parse_number(text, value) == NumberResult::Ok; }
