// Plays seeded random sessions through the scripted runner: pointer moves
// biased towards the buttons, clicks, presses, keys, typed counts, waits and
// shots. Every run must end by itself with status 0, or with status 1 and
// one of the engine's messages; anything else (a crash, a sanitizer report,
// a hang, another status) fails and prints the script that did it.
//
// usage: random_sessions RUNNER WORKDIR FIRST_SEED COUNT
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int TIMEOUT_S = 120;

// Places worth pointing at: the chooser's two buttons, the menu column's
// six, the drawing area and the screen's edges.
constexpr int PLACES[][2] = {
    {150, 45},  {450, 45},  {100, 125}, {100, 175}, {100, 240}, {100, 305},
    {100, 365}, {100, 430}, {400, 300}, {0, 0},     {639, 479}, {320, 20},
};

const char* const KEYS[] = {"Enter", "Backspace", "Escape", "Space", "Tab", "Up", "F1", "F10", "0", "7", "q", "Z"};

std::string random_script(unsigned seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::ostringstream s;
    if (pick(2) == 0) s << "clock " << rng() % 2000000000u << "\n";
    // Most sessions first choose a point set as a user would (small counts
    // often, for the degenerate sets), so that the menus get played.
    switch (pick(4)) {
        case 0: s << "move 150 45\nwait 100\nclick\nwait 100\nmove 400 300\nwait 100\n"; break;
        case 1:
        case 2:
            s << "move 450 45\nwait 100\nclick\nwait 100\ntype " << (pick(2) ? pick(6) : pick(300))
              << "\nkey Enter\nwait 100\nmove 400 300\nwait 100\n";
            break;
        default: break;
    }
    const int steps = 10 + pick(70);
    for (int i = 0; i < steps; ++i) {
        switch (pick(14)) {
            case 12:
            case 13: {
                // A deliberate click on a button of the menu column.
                const auto& p = PLACES[2 + pick(6)];
                s << "move " << p[0] << " " << p[1] << "\nwait " << pick(300) << "\nclick\nwait " << pick(300) << "\n";
                break;
            }
            case 0:
            case 1:
            case 2: {
                const auto& p = PLACES[pick(std::size(PLACES))];
                s << "move " << p[0] + pick(21) - 10 << " " << p[1] + pick(21) - 10 << "\n";
                break;
            }
            case 3: s << "move " << pick(800) - 80 << " " << pick(600) - 60 << "\n"; break;
            case 4:
            case 5: s << "click\n"; break;
            case 6: s << (pick(2) ? "press\n" : "release\n"); break;
            case 7: s << "key " << KEYS[pick(std::size(KEYS))] << "\n"; break;
            case 8: {
                // Mostly small counts, now and then a large one or junk.
                const int kind = pick(10);
                if (kind < 7)
                    s << "type " << pick(60) << "\n";
                else if (kind < 9)
                    s << "type " << pick(40000) << "\n";
                else
                    s << "type 1x 2\n";
                break;
            }
            case 9:
            case 10: s << "wait " << (pick(4) == 0 ? pick(20000) : pick(400)) << "\n"; break;
            case 11: s << "shot s" << i << "\n"; break;
        }
    }
    return s.str();
}

bool engine_message(const std::string& out) {
    for (const char* m : {"Memorie insuficienta!\n", "All points are Collinear!\n", "All points are coplanar!\n"})
        if (out == m) return true;
    return false;
}

std::string read_file(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs the runner on one script; "" when it ended as it may, else why not.
std::string play(const std::string& runner, const fs::path& dir, const std::string& script) {
    fs::create_directories(dir);
    std::ofstream(dir / "session.script") << script;
    const std::string out_dir = (dir / "out").string(), script_path = (dir / "session.script").string();
    const std::string stdout_path = (dir / "stdout").string(), stderr_path = (dir / "stderr").string();

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string a0 = runner, a1 = "--out", a2 = out_dir, a3 = script_path;
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, runner.c_str(), &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return "cannot start the runner";

    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(TIMEOUT_S);
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return "did not end within " + std::to_string(TIMEOUT_S) + " s";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::string out = read_file(stdout_path), err = read_file(stderr_path);
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status)) + "\n" + err;
    const int code = WEXITSTATUS(status);
    if (code == 0 && out.empty() && err.empty()) return "";
    if (code == 1 && engine_message(out) && err.empty()) return "";
    return "status " + std::to_string(code) + "\nstdout: " + out + "\nstderr: " + err;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: random_sessions RUNNER WORKDIR FIRST_SEED COUNT\n");
        return 2;
    }
    const std::string runner = argv[1];
    const fs::path work = argv[2];
    const unsigned first = static_cast<unsigned>(std::stoul(argv[3]));
    const unsigned count = static_cast<unsigned>(std::stoul(argv[4]));
    fs::remove_all(work);
    int failures = 0, engine_ends = 0, program_ends = 0;
    for (unsigned seed = first; seed < first + count; ++seed) {
        const fs::path dir = work / std::to_string(seed);
        const std::string script = random_script(seed);
        const std::string why = play(runner, dir, script);
        if (!why.empty()) {
            ++failures;
            std::printf("FAIL seed %u: %s\n--- script ---\n%s--------------\n", seed, why.c_str(), script.c_str());
            continue;
        }
        engine_ends += !read_file(dir / "stdout").empty();
        program_ends += read_file(dir / "stdout").empty() && !fs::exists(dir / "out" / "final.png");
        fs::remove_all(dir);  // keep only the failures' files
    }
    std::printf("%u sessions from seed %u: %d ended by the engine's message, %d by the farewell, %d failed\n", count,
                first, engine_ends, program_ends, failures);
    return failures == 0 ? 0 : 1;
}
