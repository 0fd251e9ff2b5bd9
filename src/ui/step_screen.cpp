// The step screen: the construction of the hull watched point by point on
// the step player, with the finer steps, the engine's lists and a page's
// controls besides.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "hull/engine_lists.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/lists_source.h"
#include "platform/run_outputs.h"
#include "platform/runtime.h"
#include "ui/button.h"
#include "ui/mouse.h"
#include "ui/pseudo_code.h"
#include "ui/step_player.h"
#include "ui/steps.h"
#include "ui/ui.h"
#include "view/view.h"

namespace {

// Rows of the lists in the drawing area, one page at a time, above the
// lines that say what the columns hold.
constexpr int LIST_ROWS = 33;
constexpr const char* LIST_NOTES[] = {
    "no: place in list; -: none; mark: vertex added",
    "duplicate: its cone edge; onhull: kept at clean-up",
    "f0 f1: the edge's faces; newface: its cone face",
    "delete: edge goes; visible: the new point sees it",
};

int row_colour(RecordState s) { return s == RecordState::New ? LIGHTRED : s == RecordState::Goes ? YELLOW : WHITE; }

const char* state_word(RecordState s) { return s == RecordState::New ? " new" : s == RecordState::Goes ? " goes" : ""; }

std::string number(int n) { return n < 0 ? "-" : std::to_string(n); }

// The lines of the lists, each in its colour, under a line of column
// titles each. The vertices' onhull is set only by the clean-up, so it is
// shown only there (with_onhull).
std::vector<std::pair<std::string, int>> list_lines(const EngineLists& l, bool with_onhull) {
    std::vector<std::pair<std::string, int>> out;
    out.push_back({with_onhull ? "vertices: no: vnum (x, y, z) onhull mark duplicate"
                               : "vertices: no: vnum (x, y, z) mark duplicate",
                   LIGHTCYAN});
    int i = 0;
    for (const VertexRow& v : l.vertices)
        out.push_back({std::to_string(i++) + ": " + std::to_string(v.vnum) + " (" + std::to_string(v.x) + ", " +
                           std::to_string(v.y) + ", " + std::to_string(v.z) + ") " +
                           (with_onhull ? std::to_string(v.onhull) + " " : std::string()) + std::to_string(v.mark) +
                           " " + number(v.duplicate) + state_word(v.state),
                       row_colour(v.state)});
    out.push_back({"edges: no: v0 v1  f0 f1  newface delete", LIGHTCYAN});
    i = 0;
    for (const EdgeRow& e : l.edges)
        out.push_back({std::to_string(i++) + ": " + std::to_string(e.v0) + " " + std::to_string(e.v1) + "  " +
                           number(e.f0) + " " + number(e.f1) + "  " + number(e.newface) + " " +
                           std::to_string(e.deleted) + state_word(e.state),
                       row_colour(e.state)});
    out.push_back({"faces: no: v0 v1 v2  visible", LIGHTCYAN});
    i = 0;
    for (const FaceRow& f : l.faces)
        out.push_back({std::to_string(i++) + ": " + std::to_string(f.v0) + " " + std::to_string(f.v1) + " " +
                           std::to_string(f.v2) + "  " + std::to_string(f.visible) + state_word(f.state),
                       row_colour(f.state)});
    return out;
}

constexpr KeyHelp OWN_KEYS[] = {
    {"N", "next hull point, past inside ones"},
    {"D", "finer steps: new faces, clean-up"},
    {"L", "the engine's three lists"},
    {"W", "why: the code, this step's line lit"},
    {"E", "edit the points"},
};

// Words cut into lines of at most width characters, at blanks.
std::vector<std::string> wrapped(std::string_view words, size_t width) {
    std::vector<std::string> out;
    std::string line;
    while (!words.empty()) {
        const size_t blank = words.find(' ');
        const std::string_view word = words.substr(0, blank);
        words = blank == std::string_view::npos ? std::string_view() : words.substr(blank + 1);
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + std::string(word);
    }
    if (!line.empty()) out.push_back(line);
    return out;
}

// The finer steps, the lists and the page besides the player's.
class StepScreen final : public StepTrack {
public:
    StepScreen(ConstructionRecord record, bool with_lists) : record_(std::move(record)), with_lists_(with_lists) {}

    // Until Go on. While it runs, a script's lists command finds the lists
    // of the step shown (when the record is the engine's).
    // True when the user asked to edit the points (E).
    bool run() {
        if (with_lists_) platform::set_lists_source([this] { return lists_now(); });
        // Taken back however the screen is left.
        struct ListsOffered {
            ~ListsOffered() { platform::set_lists_source(nullptr); }
        } lists_offered;
        player_.run();
        // A page hides the screen's controls once it is left.
        platform::publish("ended", "step");
        return edit_asked_;
    }

    bool forward() override;
    bool backward() override;
    bool first() override { return go_to(first_step(record_, finer_)); }
    bool last() override { return go_to(last_step(record_, finer_)); }
    bool page(int pages) override;
    bool own_button() override { return go_to(next_milestone(record_, step_, finer_)); }
    bool own_key(int c) override;
    bool at_end() const override { return last_screen_; }
    bool picture_shown() const override { return !last_screen_ && !lists_ && !code_; }
    bool in_picture(int x, int y) const override { return contains(STEP_PICTURE, x, y); }
    void draw(const StepView& view) override;
    void shown() override { publish_step(); }
    void idle() override {
        serve_page();
        serve_pointer();
    }
    std::span<const KeyHelp> own_key_help() const override { return OWN_KEYS; }

private:
    bool go_to(int s);
    bool toggle_finer();
    int list_pages() const;
    void keep_lists();
    void draw_lists();
    void draw_code();
    void publish_step();
    std::string lists_now();
    int point_of_vnum(int vnum) const;
    void highlight(int list, int position);
    void serve_page();
    void serve_pointer();

    ConstructionRecord record_;
    bool with_lists_;  // the record is the engine's, whose lists can be shown
    int step_ = 0;
    bool last_screen_ = false;  // the screen after the last step
    bool finer_ = false;        // the finer steps are shown too
    bool lists_ = false;        // the lists in place of the picture
    bool code_ = false;         // the pseudo-code and the step's reason in place of the picture
    int list_page_ = 0;
    int lists_step_ = -1;  // the step the kept lists are of
    EngineLists engine_;
    bool edit_asked_ = false;    // E: the points edited, then the screen anew
    bool page_ = false;          // a page shows the texts handed out
    bool page_lists_ = false;    // and the lists at every step
    int lists_published_ = -1;   // the step whose lists it has
    int jump_served_ = 0;        // the page's number of the last jump served
    int pointer_[2] = {-1, -1};  // where the pointer was last looked at
    int pointed_ = -1;           // the point under it, told in the status line
    std::string pointed_words_;
    StepPlayer player_{*this, step_screen_buttons()};
};

// The pages of list_lines(engine_): a heading and a line a record for each
// list, counted without making the lines.
int StepScreen::list_pages() const {
    const int lines = static_cast<int>(3 + engine_.vertices.size() + engine_.edges.size() + engine_.faces.size());
    return (lines + LIST_ROWS - 1) / LIST_ROWS;
}

void StepScreen::keep_lists() {
    if (lists_step_ == step_) return;
    engine_ = engine_lists(record_, step_);
    lists_step_ = step_;
}

void StepScreen::draw_lists() {
    keep_lists();
    clear_drawing_area();
    draw_step_title(record_, step_);
    const auto lines = list_lines(engine_, std::string_view(record_.steps[step_].what) == "clean-up");
    const int pages = list_pages();
    list_page_ = std::min(list_page_, pages - 1);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(LIGHTGRAY);
    const std::string head = "the lists, page " + std::to_string(list_page_ + 1) + " of " + std::to_string(pages) +
                             " (PgUp, PgDn; L: the picture)";
    outtextxy(STEP_WORDS_X, STEP_WORDS_Y, head.c_str());
    int y = STEP_WORDS_Y + 12;
    for (int i = list_page_ * LIST_ROWS; i < static_cast<int>(lines.size()) && i < (list_page_ + 1) * LIST_ROWS; ++i) {
        setcolor(lines[i].second);
        outtextxy(STEP_WORDS_X, y, lines[i].first.c_str());
        y += 10;
    }
    y = DRAWING_AREA.y2 - 10 * static_cast<int>(std::size(LIST_NOTES)) - 1;
    setcolor(LIGHTGRAY);
    for (const char* note : LIST_NOTES) {
        outtextxy(STEP_WORDS_X, y, note);
        y += 10;
    }
}

// For a page: the step shown (its index, its number among the steps shown
// from 0, how many are shown, whether it is the last screen, the finer
// steps, the play speed in ms, the points visited so far, the number of the
// last jump served), and the lists when it shows them.
void StepScreen::publish_step() {
    if (!page_) return;
    // The step's number from 0: the steps shown before it. Step 0 is the
    // start, never a visit.
    const auto [number, shown] = step_ordinal(record_, step_ - 1, finer_);
    const int visit = step_visit(record_, step_);
    // The code line the step lights and its reason, for the page's panel.
    const std::string_view what = record_.steps[step_].what;
    platform::publish("why", std::to_string(last_screen_ ? 0 : pseudo_code_line(record_.algorithm, what)) + '\t' +
                                 std::string(last_screen_ ? std::string_view() : step_reason(record_.algorithm, what)) +
                                 '\n');
    platform::publish("step", std::to_string(step_) + '\t' + std::to_string(number) + '\t' + std::to_string(shown) +
                                  '\t' + std::to_string(last_screen_) + '\t' + std::to_string(finer_) + '\t' +
                                  std::to_string(player_.play_ms()) + '\t' + std::to_string(visit) + '\t' +
                                  std::to_string(jump_served_) + '\n');
    // The lists once per step: pointing at a row redraws the picture, and
    // must not build the page's rows anew under the pointer.
    if (page_lists_ && with_lists_ && lists_published_ != step_) {
        keep_lists();
        platform::publish("lists", engine_lists_tsv(engine_, true));
        lists_published_ = step_;
    }
}

// The algorithm's pseudo-code with the step's line lit, and under it why
// the step does what it does.
void StepScreen::draw_code() {
    clear_drawing_area();
    draw_step_title(record_, step_);
    const PseudoCode& code = pseudo_code(record_.algorithm);
    const std::string_view what = record_.steps[step_].what;
    const int lit = pseudo_code_line(record_.algorithm, what) - 1;
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(LIGHTGRAY);
    outtextxy(STEP_WORDS_X, STEP_WORDS_Y, "the code, this step's line lit (W: the picture)");
    int y = STEP_WORDS_Y + 16;
    for (int i = 0; i < static_cast<int>(code.lines.size()); ++i) {
        if (i == lit) {
            setfillstyle(SOLID_FILL, BLUE);
            setcolor(BLUE);
            bar3d(DRAWING_AREA.x1 + 1, y - 2, DRAWING_AREA.x2 - 1, y + 8, 0, 0);
        }
        setcolor(i == lit ? YELLOW : WHITE);
        const std::string line = (i < 9 ? " " : "") + std::to_string(i + 1) + " " + code.lines[i];
        outtextxy(STEP_WORDS_X, y, line.c_str());
        y += 12;
    }
    y += 12;
    setcolor(LIGHTCYAN);
    outtextxy(STEP_WORDS_X, y, "Why:");
    y += 12;
    setcolor(WHITE);
    for (const std::string& line : wrapped(step_reason(record_.algorithm, what), 52)) {
        outtextxy(STEP_WORDS_X, y, line.c_str());
        y += 10;
    }
}

void StepScreen::draw(const StepView& view) {
    if (last_screen_)
        draw_last_screen(record_);
    else if (lists_)
        draw_lists();
    else if (code_)
        draw_code();
    else
        draw_step(record_, step_, view, finer_);
}

// Step s, unless it is what is shown already.
bool StepScreen::go_to(int s) {
    if (s == step_ && !last_screen_) return false;
    step_ = s;
    last_screen_ = false;
    return true;
}

// After the last step comes the last screen.
bool StepScreen::forward() {
    if (last_screen_) return false;
    if (step_ == last_step(record_, finer_)) {
        last_screen_ = true;
        return true;
    }
    return go_to(next_step(record_, step_, finer_));
}

bool StepScreen::backward() {
    if (last_screen_) return go_to(step_);
    return go_to(previous_step(record_, step_, finer_));
}

// With the lists shown, their pages; else PAGE_STEPS steps a page, and
// from the last screen back to the steps.
bool StepScreen::page(int pages) {
    if (lists_ && !last_screen_) {
        const int p = std::clamp(list_page_ + pages, 0, list_pages() - 1);
        if (p == list_page_) return false;
        list_page_ = p;
        return true;
    }
    if (last_screen_ && pages > 0) return false;
    if (last_screen_) {
        last_screen_ = false;
        step_ = steps_on(record_, step_, pages + 1, finer_);
        return true;
    }
    return go_to(steps_on(record_, step_, pages * PAGE_STEPS, finer_));
}

// Finer steps on or off: a step that is no longer shown gives way to the
// next one that is. A record without finer steps says so.
bool StepScreen::toggle_finer() {
    if (std::none_of(record_.steps.begin(), record_.steps.end(), [](const RecordedStep& st) { return st.detail; })) {
        player_.note("D: no finer steps here");
        return false;
    }
    finer_ = !finer_;
    if (!finer_ && record_.steps[step_].detail) step_ = next_step(record_, step_, false);
    return !last_screen_;
}

// N the next hull point, D the finer steps, L the lists, W the code, E the
// edit screen.
bool StepScreen::own_key(int c) {
    switch (c) {
        case 'e':
        case 'E':
            edit_asked_ = true;
            player_.stop();
            return false;
        case 'n':
        case 'N': return own_button();
        case 'd':
        case 'D': return toggle_finer();
        case 'l':
        case 'L':
            if (!with_lists_) {
                // Only the engine's own construction keeps the lists.
                player_.note("L: lists of engine only");
                return false;
            }
            lists_ = !lists_;
            code_ = false;
            list_page_ = 0;
            return true;
        case 'w':
        case 'W':
            code_ = !code_;
            lists_ = false;
            return true;
        default: return false;
    }
}

int StepScreen::point_of_vnum(int vnum) const {
    for (size_t i = 0; i < record_.points.size(); ++i)
        if (record_.points[i].vnum == vnum) return static_cast<int>(i);
    return -1;
}

// The record the page points at in its lists, shown in the picture.
void StepScreen::highlight(int list, int position) {
    StepView& v = player_.view();
    v.highlight_face = v.highlight_point = -1;
    v.highlight_edge[0] = v.highlight_edge[1] = -1;
    if (!with_lists_) return;
    keep_lists();
    const EngineLists& l = engine_;
    if (list == 0 && position >= 0 && position < static_cast<int>(l.vertices.size())) {
        v.highlight_point = point_of_vnum(l.vertices[position].vnum);
    } else if (list == 1 && position >= 0 && position < static_cast<int>(l.edges.size())) {
        v.highlight_edge[0] = point_of_vnum(l.edges[position].v0);
        v.highlight_edge[1] = point_of_vnum(l.edges[position].v1);
    } else if (list == 2 && position >= 0 && position < static_cast<int>(l.faces.size())) {
        const FaceRow& f = l.faces[position];
        const int corners[3] = {point_of_vnum(f.v0), point_of_vnum(f.v1), point_of_vnum(f.v2)};
        // The face alive at the step with those corners; at a point's first
        // steps its cone is in the lists before the picture shows it.
        for (int pass = 0; pass < 2 && v.highlight_face < 0; ++pass)
            for (size_t i = 0; i < record_.faces.size() && v.highlight_face < 0; ++i) {
                const RecordedFace& r = record_.faces[i];
                if (pass == 0 && !alive(r, step_)) continue;
                for (int turn = 0; turn < 3; ++turn)
                    if (r.corner[turn] == corners[0] && r.corner[(turn + 1) % 3] == corners[1] &&
                        r.corner[(turn + 2) % 3] == corners[2])
                        v.highlight_face = static_cast<int>(i);
            }
    }
    if (picture_shown()) player_.show();
}

// The page's controls: a step by its number, a record pointed at in the
// lists, the lists wanted or not, a page that shows the texts.
void StepScreen::serve_page() {
    std::vector<input::ControlRequest> requests;
    for (input::ControlRequest r; input::take_control(r);) requests.push_back(r);
    // Jumps come as fast as a slider moves: only the latest is drawn.
    size_t last_jump = requests.size();
    for (size_t i = 0; i < requests.size(); ++i)
        if (requests[i].kind == input::Control::GoToStep) last_jump = i;
    for (size_t i = 0; i < requests.size(); ++i) {
        const input::ControlRequest& request = requests[i];
        switch (request.kind) {
            case input::Control::GoToStep: {
                if (i != last_jump) break;
                // At most as many moves as there are steps, whatever the page sends.
                int s = first_step(record_, finer_);
                const int n = std::min(request.a, static_cast<int>(record_.steps.size()));
                s = steps_on(record_, s, std::max(n, 0), finer_);
                jump_served_ = request.b;
                if (go_to(s)) player_.show();
                // The page learns it was served, the step unchanged too.
                publish_step();
                break;
            }
            case input::Control::Highlight: highlight(request.a, request.b); break;
            case input::Control::ShowLists:
                page_lists_ = request.a != 0;
                lists_published_ = -1;
                publish_step();
                break;
            case input::Control::PageShown:
                if (!page_) {
                    page_ = true;
                    platform::publish("work", steps_tsv(record_));
                    std::string code;
                    for (const std::string& line : pseudo_code(record_.algorithm).lines) code += line + '\n';
                    platform::publish("code", code);
                    publish_step();
                }
                break;
            case input::Control::Edit: break;  // the edit screen's
        }
    }
}

// The point under the pointer, when it rests in the picture: its number
// and coordinates in the status line.
void StepScreen::serve_pointer() {
    int x = 0, y = 0;
    const unsigned down = mousestate(x, y);
    if (x == pointer_[0] && y == pointer_[1]) return;
    pointer_[0] = x, pointer_[1] = y;
    const int p = down == 0 && picture_shown() && in_picture(x, y)
                      ? point_at(record_, player_.view(), STEP_PICTURE, x, y, 3)
                      : -1;
    if (p == pointed_) return;
    pointed_ = p;
    if (p < 0) {
        player_.note(nullptr);
        return;
    }
    const RecordedInput& in = record_.points[p];
    pointed_words_ = std::to_string(in.vnum) + " (" + std::to_string(in.point.x) + "," + std::to_string(in.point.y) +
                     "," + std::to_string(in.point.z) + ")";
    player_.note(pointed_words_.c_str());
}

// The lists of the step shown, for a script's lists command, under their
// columns' names.
std::string StepScreen::lists_now() {
    keep_lists();
    return engine_lists_header() + engine_lists_tsv(engine_);
}

// steps.tsv a line at a time, as the record is made, with the code line
// of each visit.
void tsv_line(void*, std::string_view line) { platform::append_output(with_visit_code_line(line)); }

constexpr ButtonLabel PLAY_LABEL{84, 225, "Play"};

const Button buttons[6] = {
    {MENU_BUTTONS[0], {{55, 110, "Next step"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[1], {{34, 160, "Previous step"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[2], {PLAY_LABEL, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[3], {{27, 290, "Next hull point"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[4], {{47, 350, "To the end"}, {0, 0, nullptr}}, BLUE, false},
    {MENU_BUTTONS[5], {{74, 420, "Go on"}, {0, 0, nullptr}}, RED, true},
};

}  // namespace

std::span<const Button> step_screen_buttons() { return buttons; }
std::span<const KeyHelp> step_screen_key_help() { return OWN_KEYS; }
const ButtonLabel& step_screen_pause_label() { return PAUSE_LABEL; }

bool run_step_screen(const std::function<void()>& hull_built) {
    // steps.tsv is written as the construction goes, whole before anything
    // is shown, so a run cut short keeps it.
    platform::begin_output("steps.tsv");
    ConstructionRecord record = record_construction(tsv_line, nullptr);
    platform::end_output();
    if (hull_built) hull_built();
    return StepScreen(std::move(record), true).run();
}

bool run_step_screen_on(ConstructionRecord record) { return StepScreen(std::move(record), false).run(); }
