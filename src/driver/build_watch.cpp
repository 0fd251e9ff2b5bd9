#include "driver/build_watch.h"

#include <cstdio>
#include <cstdlib>

#include "hull/progress.h"
#include "layout/layout.h"
#include "platform/command_line.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/output_file.h"
#include "platform/run_outputs.h"
#include "platform/runtime.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto HALF_A_SECOND = std::chrono::milliseconds(500);
// The user's input is looked at this often: Escape stops the build well
// within a fifth of a second, and the page has a turn at least as often.
constexpr auto POLL = std::chrono::milliseconds(40);

// line_open: a progress line is on standard error, unended.
[[noreturn]] void end_unbuilt(const char* why, bool line_open = false) {
    platform::stop_writing();
    if (line_open) std::fputc('\n', stderr);
    std::fprintf(stderr, "%s: %s; nothing more is written\n", platform::backend_command_line().program, why);
    std::exit(2);
}

// The watch whose build runs now, for the algorithms' hooks, and what the
// page was last told of the build ("asking", "building" or "built").
struct WatchState {
    BuildWatch* watching = nullptr;
    std::string told = "built";
};
WatchState watch_state;

void tell_page(const char* build) {
    if (watch_state.told == build) return;
    watch_state.told = build;
    platform::publish("build", build);
}

// The drawing state is the program's: a drawing of the watch leaves it as it
// was found.
class KeptDrawingState {
public:
    KeptDrawingState() {
        colour_ = getcolor();
        getfillsettings(&fill_);
        getfillpattern(pattern_);
        gettextsettings(&text_);
    }
    ~KeptDrawingState() {
        setcolor(colour_);
        if (fill_.pattern == USER_FILL)
            setfillpattern(pattern_, fill_.color);
        else
            setfillstyle(fill_.pattern, fill_.color);
        settextstyle(text_.font, text_.direction, text_.charsize);
    }
    KeptDrawingState(const KeptDrawingState&) = delete;
    KeptDrawingState& operator=(const KeptDrawingState&) = delete;

private:
    int colour_;
    fillsettingstype fill_{};
    char pattern_[8];
    textsettingstype text_{};
};

// The bar across the middle of the drawing area, its label above it.
constexpr int MIDDLE_X = (DRAWING_AREA.x1 + DRAWING_AREA.x2) / 2;
constexpr int MIDDLE_Y = (DRAWING_AREA.y1 + DRAWING_AREA.y2) / 2;
constexpr int LEFT = MIDDLE_X - 150, RIGHT = MIDDLE_X + 150, TOP = MIDDLE_Y - 8;

}  // namespace

LoadReport::~LoadReport() {
    if (started_) std::fputc('\n', stderr);
}

bool LoadReport::started() {
    if (!started_) {
        if (Clock::now() - start_ < HALF_A_SECOND) return false;
        std::fprintf(stderr, "%s: %s", platform::printable(name_).c_str(), what_);  // a name cannot drive the terminal
        started_ = true;
    }
    return true;
}

bool LoadReport::operator()(double done) {
    if (!started()) return false;
    for (const int tenths = static_cast<int>(done * 10); shown_ < tenths;) std::fprintf(stderr, " %d%%", ++shown_ * 10);
    std::fflush(stderr);
    return true;
}

bool LoadReport::tests(long count) {
    if (!started()) return false;
    const Clock::time_point now = Clock::now();
    if (now - said_ >= std::chrono::seconds(1)) {
        said_ = now;
        std::fprintf(stderr, " %ldM", count / 1000000);
        std::fflush(stderr);
    }
    return true;
}

std::string build_name(const std::string& points_file) {
    return points_file.empty() ? std::string(platform::backend_command_line().program) : points_file;
}

BuildWatch::BuildWatch(const std::string& name, const char* what) : report_(name, what), real_time_(progress_shown()) {
    watch_state.watching = this;
    work_progress_hook = [](long done, long total) {
        BuildWatch* const watching = watch_state.watching;
        if (!watching) return;
        if (total > 0)
            watching->share(static_cast<double>(done) / static_cast<double>(total));
        else
            watching->tests(done);
    };
}

BuildWatch::~BuildWatch() {
    work_progress_hook = nullptr;
    watch_state.watching = nullptr;
    tell_page("built");
}

void BuildWatch::plane_progress(long count) {
    if (watch_state.watching) watch_state.watching->tests(count);
}

void BuildWatch::share(double done) {
    if (report_(done) && real_time_) draw(done, "Building the hull...");
    poll();
}

void BuildWatch::tests(long count) {
    if (report_.tests(count) && real_time_)
        draw(0, "Building the hull: " + std::to_string(count / 1000000) + " million tests");
    poll();
}

// The user's keys are looked at, and Escape ends the program; other keys
// typed during a build are dropped. The page's queries give the browser its
// turn at the page's pace, so its controls answer during the build.
void BuildWatch::poll() {
    if (!real_time_) return;
    const Clock::time_point now = Clock::now();
    if (now - polled_ < POLL) return;
    polled_ = now;
    tell_page("building");  // the page shows its Stop control at its turn
    delay(0);               // the picture shown, what came in taken
    // Each query takes one event in; a pass of a few takes in what a user
    // does in a poll's time.
    for (int query = 0; query < 16; ++query) {
        if (!kbhit()) continue;
        const int c = getch();
        if (c == 0)
            getch();
        else if (c == keyboard::KEY_ESCAPE)
            end_unbuilt("the build was stopped (Escape)", report_.said());
    }
}

// Shown at once; the page paints it only when the program gives the browser
// a turn (its events stay queued for the program's queries).
void BuildWatch::draw(double done, const std::string& label) {
    const int filled = static_cast<int>(done * (RIGHT - LEFT - 1));
    if (filled == filled_ && label == label_) return;
    const KeptDrawingState kept;
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    if (filled_ < 0) {
        setcolor(WHITE);
        setfillstyle(EMPTY_FILL, BLACK);
        bar3d(LEFT, TOP, RIGHT, TOP + 16, 0, 0);
        outtextxy(LEFT, TOP + 24, "Escape stops the build.");
    }
    if (label != label_) {
        setcolor(BLACK);  // bar3d outlines in the current colour
        setfillstyle(SOLID_FILL, BLACK);
        bar3d(LEFT, TOP - 14, RIGHT, TOP - 4, 0, 0);
        setcolor(WHITE);
        outtextxy(LEFT, TOP - 14, label.c_str());
        label_ = label;
    }
    filled_ = filled;
    if (filled > 0) {
        setcolor(LIGHTGREEN);  // bar3d outlines in the current colour
        setfillstyle(SOLID_FILL, LIGHTGREEN);
        bar3d(LEFT + 1, TOP + 1, LEFT + filled, TOP + 15, 0, 0);
    }
    show_progress();
}

namespace {

// A build whose cost grows as points times hull points, priced before it
// runs (the hull's size is not known then) at about seconds_per_test a test;
// one of more than ask_above tests is asked for.
struct Cost {
    const char* title;     // begins the estimate's line: "Gift wrapping 40000 points: ..."
    const char* declined;  // what a declined build ends with
    double seconds_per_test;
    double ask_above;
};

// Gift wrapping tests every point for each face it wraps: about 4·n·h tests
// for h hull points, 4·n² when all are on the hull, at about 2 ns a test
// (measured: 1.6e9 tests in 3.5 s for 20 000 points on a sphere). Builds
// that may take more than about ten seconds are asked for; no random set
// (at most 32767 points) is.
constexpr Cost GIFT_WRAPPING{"Gift wrapping", "gift wrapping not started", 2.2e-9, 4294967296.0};
// Jarvis's march tests every point for each corner: (n - 1)·h tests, at
// about 1.4 ns a test (measured: 3.2e9 tests in 4.4 s, 10^6 points on a
// circle); asked for above about ten seconds, as gift wrapping.
constexpr double JARVIS_SECONDS_PER_TEST = 1.4e-9;
constexpr Cost JARVIS{"Jarvis's march over", "Jarvis's march not started", JARVIS_SECONDS_PER_TEST,
                      10 / JARVIS_SECONDS_PER_TEST};

void confirm_cost(const Cost& price, long points, double tests) {
    if (tests <= price.ask_above) return;
    char what[80], cost[80];
    std::snprintf(what, sizeof what, "%s %ld points:", price.title, points);
    std::snprintf(cost, sizeof cost, "up to %.0f million tests, about %.0f s.", tests / 1e6,
                  tests * price.seconds_per_test);
    std::fprintf(stderr, "%s: %s %s\n", platform::backend_command_line().program, what, cost);
    if (!progress_shown()) return;
    {
        // On three lines, so that each fits in the drawing area.
        const KeptDrawingState kept;
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        setcolor(WHITE);
        outtextxy(LEFT - 40, TOP - 28, what);
        outtextxy(LEFT - 40, TOP - 16, cost);
        outtextxy(LEFT - 40, TOP + 4, "Enter builds it, Escape ends the program.");
    }
    tell_page("asking");
    platform::publish("keys", "any");
    for (;;) {
        const int c = getch();
        if (c == 0) {
            getch();
            continue;
        }
        if (c == keyboard::KEY_ENTER) break;
        if (c == keyboard::KEY_ESCAPE) end_unbuilt(price.declined);
    }
    platform::publish("keys", "");
    const KeptDrawingState kept;
    setcolor(BLACK);
    setfillstyle(SOLID_FILL, BLACK);
    bar3d(DRAWING_AREA.x1, TOP - 28, DRAWING_AREA.x2, TOP + 12, 0, 0);
}

}  // namespace

void confirm_costly_build(Algorithm algorithm, long points) {
    const double n = static_cast<double>(points);
    if (algorithm == Algorithm::Giftwrap) confirm_cost(GIFT_WRAPPING, points, 4 * n * n);
}

void confirm_costly_build(PlaneAlgorithm algorithm, const std::vector<PlanePoint>& points) {
    const double n = static_cast<double>(points.size());
    if (algorithm == PlaneAlgorithm::Jarvis)
        confirm_cost(JARVIS, static_cast<long>(points.size()), n * static_cast<double>(plane_corner_bound(points)));
}
