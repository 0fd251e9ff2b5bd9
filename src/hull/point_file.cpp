/*
 * Turns point text, from memory or from an opened file, into a list of coordinates or a single
 * error message. Both entry points cut the input into lines and hand them in order to a Parser,
 * whose state decides whether a line is a point, the OFF counts or ignored; the first line with
 * any fields settles the format. The first refusal ends the reading. The closing call to finish
 * checks that an OFF input was complete and drops the points on an error, so a caller gets the
 * whole list or none of it. A separate step makes vertices from such a list.
 */
#include "hull/point_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "hull/hull.h"

namespace {

// Longer lines are refused rather than buffered without bound.
constexpr std::size_t MAX_LINE = 4096;

// Counting '\r' as a blank lets lines ending in "\r\n" pass; '\n' itself is cut off before a line
// gets here.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// A piece of the input quoted in a message: short, and with control
// characters shown as '?' so that a file cannot drive the terminal.
std::string quoted(std::string_view s) {
    constexpr std::size_t MAX = 24;
    std::string out = "'";
    for (std::size_t i = 0; i < s.size() && i < MAX; ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and be taken for control
        // characters without this cast.
        const unsigned char c = static_cast<unsigned char>(s[i]);
        out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    }
    if (s.size() > MAX) out += "...";
    return out + "'";
}

// The fields of a line without its comment: separated by blanks, or by one
// comma with blanks around it. False (with the reason) for an empty field.
bool split_fields(std::string_view line, std::vector<std::string_view>& fields, std::string& why) {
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
    // Each round starts on a character that is neither blank nor comma, so no field is empty and i
    // always advances.
    while (i < n) {
        const std::size_t start = i;
        while (i < n && !is_blank(line[i]) && line[i] != ',') ++i;
        fields.push_back(line.substr(start, i - start));
        skip_blanks();
        if (i < n && line[i] == ',') {
            ++i;
            skip_blanks();
            // One comma has been passed already, so "1, 2,3" gives three fields, while "1,,2" and
            // "1 2 3," are refused.
            if (i == n || line[i] == ',') {
                why = "a comma with no number after it";
                return false;
            }
        }
    }
    return true;
}

enum class IntResult { Ok, NotInteger, OutOfRange };

// A decimal integer with an optional sign, within the 16-bit range.
IntResult parse_int16(std::string_view s, int16_t& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == s.size()) return IntResult::NotInteger;
    long v = 0;
    bool too_big = false;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return IntResult::NotInteger;
        // Stops adding digits once the value is too big, so v cannot overflow, but the scan goes
        // on: "99999x" is still not an integer rather than out of range.
        if (!too_big) v = v * 10 + (s[i] - '0');
        // The magnitude 32768 must pass here, because "-32768" is valid; the range test after the
        // sign refuses it when positive.
        if (v > 32768) too_big = true;
    }
    if (negative) v = -v;
    if (too_big || v < -32768 || v > 32767) return IntResult::OutOfRange;
    value = static_cast<int16_t>(v);
    return IntResult::Ok;
}

// Takes the file line by line and keeps what has been read so far.
class Parser {
public:
    explicit Parser(const std::string& name) : name_(name) {}

    // One line without its newline; false once the input is refused.
    bool line(std::string_view text) {
        ++line_no_;
        if (line_no_ == 1 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // UTF-8 mark
        // Cut before the fields are split, so commas and words in a comment cannot cause an error.
        if (const std::size_t hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
        std::string why;
        if (!split_fields(text, fields_, why)) return fail(why);
        // Leaves the state as it is, so comments and blank lines may come before the OFF keyword
        // or between the vertices.
        if (fields_.empty()) return true;

        switch (state_) {
            case State::First:
                // The counts may share the keyword's line, as in "OFF 8 6 12", or come on the next
                // line that has fields.
                if (fields_[0] == "OFF") {
                    state_ = State::OffCounts;
                    fields_.erase(fields_.begin());
                    return fields_.empty() ? true : off_counts();
                }
                // A lone word such as "COFF" gets a message of its own; point() would only
                // complain of missing integers.
                if (fields_.size() == 1 && fields_[0].size() > 3 &&
                    fields_[0].substr(fields_[0].size() - 3) == "OFF")
                    return fail("an OFF variant (" + quoted(fields_[0]) + "): only plain OFF is read");
                state_ = State::Text;
                return point();
            case State::Text:
                return point();
            case State::OffCounts:
                return off_counts();
            case State::OffVertices:
                return point();
            case State::OffFaces:
                return true;
        }
        return true;
    }

    PointFile finish() {
        // Runs only when nothing was refused before, so the first error is kept. An OFF header
        // promising 8 vertices with 5 read ends here; plain text may end anywhere, even with no
        // points.
        if (result_.error.empty() && (state_ == State::OffCounts || state_ == State::OffVertices)) {
            if (state_ == State::OffCounts)
                fail("the file ends before the vertex and face counts of its OFF header");
            else
                fail("the file ends after " + std::to_string(result_.points.size()) + " of its " +
                     std::to_string(off_vertices_) + " vertices");
        }
        if (!result_.error.empty()) result_.points.clear();
        return std::move(result_);
    }

    // The next line is longer than MAX_LINE.
    void too_long() {
        // Such a line never reaches line(), so it is counted here for the message to name the
        // right one.
        ++line_no_;
        fail("line longer than " + std::to_string(MAX_LINE) + " characters");
    }

private:
    enum class State { First, Text, OffCounts, OffVertices, OffFaces };

    // Returns false so that a caller can record the reason and refuse the line in one statement.
    bool fail(const std::string& message) {
        result_.error = name_ + ":" + std::to_string(line_no_) + ": " + message;
        return false;
    }

    bool point() {
        if (fields_.size() != 3) {
            std::string seen;
            for (std::string_view f : fields_) seen += (seen.empty() ? "" : " ") + std::string(f);
            return fail("expected three integers x y z, found " + quoted(seen));
        }
        if (result_.points.size() == MAX_FILE_POINTS)
            return fail("more than " + std::to_string(MAX_FILE_POINTS) + " points");
        PointCoords p{};
        for (int k = 0; k < 3; ++k)
            if (!coordinate(fields_[k], p[k])) return false;
        result_.points.push_back(p);
        // A count of zero never gets here, as off_counts goes straight to OffFaces, so the size
        // meets the count exactly at the last vertex.
        if (state_ == State::OffVertices && result_.points.size() == off_vertices_) state_ = State::OffFaces;
        return true;
    }

    bool coordinate(std::string_view field, int16_t& value) {
        switch (parse_int16(field, value)) {
            case IntResult::Ok: return true;
            case IntResult::NotInteger: return fail(quoted(field) + " is not an integer");
            case IntResult::OutOfRange: return fail(quoted(field) + " is outside -32768..32767");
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
            // Nine digits at most keep std::stol from throwing: 999999999 fits even a 32-bit long.
            if (f.empty() || f.size() > 9 || f.find_first_not_of("0123456789") != std::string_view::npos)
                return fail(quoted(f) + " is not a count");
            counts[k] = std::stol(std::string(f));
        }
        if (counts[0] > static_cast<long>(MAX_FILE_POINTS))
            return fail("more than " + std::to_string(MAX_FILE_POINTS) + " points");
        off_vertices_ = static_cast<std::size_t>(counts[0]);
        state_ = off_vertices_ == 0 ? State::OffFaces : State::OffVertices;
        return true;
    }

    std::string name_;
    long line_no_ = 0;
    State state_ = State::First;
    std::size_t off_vertices_ = 0;
    // Views into the line being parsed, valid only during that call to line(), which refills them
    // each time.
    std::vector<std::string_view> fields_;
    PointFile result_;
};

}  // namespace

PointFile parse_point_text(std::string_view text, const std::string& name) {
    Parser parser(name);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (line.size() > MAX_LINE) {
            parser.too_long();
            break;
        }
        if (!parser.line(line)) break;
        // A newline at the very end leaves nothing behind it, so it starts no further line.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return parser.finish();
}

PointFile read_point_file(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return {{}, path + ": cannot open: " + std::strerror(errno)};
    Parser parser(path);
    std::string line;
    bool going = true;
    int c = 0;
    while (going && (c = std::getc(f)) != EOF) {
        if (c != '\n') {
            line.push_back(static_cast<char>(c));
            // Refused at the first character past MAX_LINE, so the buffer stays bounded even when
            // the file has no newline.
            if (line.size() <= MAX_LINE) continue;
            parser.too_long();
            break;
        }
        going = parser.line(line);
        line.clear();
    }
    const bool read_error = std::ferror(f) != 0;
    // Saved before fclose, which may change errno.
    const int read_errno = errno;
    std::fclose(f);
    if (read_error) return {{}, path + ": cannot read: " + std::strerror(read_errno)};
    // The last line may lack its newline. The test of c keeps out the break for an overlong line,
    // where going is still true but the line has been refused.
    if (going && c == EOF && !line.empty()) parser.line(line);
    return parser.finish();
}

void ReadPointList(const std::vector<PointCoords>& points) {
    // Relies on at most MAX_FILE_POINTS points: the last is then numbered 32766 and i ends at
    // 32767, the most an int16_t holds.
    int16_t i = 0;
    for (const PointCoords& p : points) {
        tVertex v = MakeNullVertex();
        for (int k = 0; k < 3; ++k) v->v[k] = p[k];
        v->vnum = i++;
    }
}
