#include "hull/engine.h"
#include "hull/hull.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>

HullEngine hull_engine;

void SetFindingClock(uint64_t (*clock)()) { hull_engine.finding_clock = clock; }

FindingStats CurrentFindingStats() { return engine.stats; }

void ResetEngineState() {
    // The vectors keep their storage, which a new hull reuses, and the
    // search number goes on.
    EngineState fresh;
    fresh.search = engine.search;
    auto keep = [](auto& to, auto& from) {
        to = std::move(from);
        to.clear();
    };
    keep(fresh.seen, engine.seen);
    keep(fresh.doomed, engine.doomed);
    keep(fresh.horizon, engine.horizon);
    keep(fresh.cone, engine.cone);
    keep(fresh.removal_candidates, engine.removal_candidates);
    keep(fresh.conflict, engine.conflict);
    keep(fresh.cone_planes, engine.cone_planes);
    keep(fresh.hints.cells, engine.hints.cells);
    keep(fresh.recent_cone, engine.recent_cone);
    engine = std::move(fresh);
}

const char* const OUT_OF_MEMORY_MESSAGE = "Memorie insuficienta!\n";

void HullFatal(const char* message) {
    if (message == OUT_OF_MEMORY_MESSAGE) {
        // The program's own end for memory that ran out (its new-handler,
        // which leaves no output behind) when it has one, else the engine's;
        // neither runs the exit handlers, which would need memory.
        if (const std::new_handler handler = std::get_new_handler()) handler();
        OutOfMemory();
    }
    std::fputs(message, stdout);
    std::fflush(stdout);
    std::exit(1);
}

void OutOfMemory() {
    // Once, whichever thread gets here first; the message needs no new
    // memory, as stdio writes unbuffered when it can get no buffer.
    static std::atomic<bool> ending{false};
    if (!ending.exchange(true)) {
        std::fputs(OUT_OF_MEMORY_MESSAGE, stdout);
        std::fflush(stdout);
    }
    std::_Exit(1);
}
