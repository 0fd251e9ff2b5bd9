#include "hull/engine_state.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

EngineState engine;

void ResetEngineState()
{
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
    keep(fresh.pending, engine.pending);
    keep(fresh.cone_planes, engine.cone_planes);
    engine = std::move(fresh);
}

void HullFatal(const char* message)
{
    std::fputs(message, stdout);
    std::fflush(stdout);
    std::exit(1);
}
