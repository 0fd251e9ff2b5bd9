#include "hull/engine_state.h"

#include <cstdio>
#include <cstdlib>

EngineState engine;

void ResetEngineState()
{
    // Keeps the vectors' storage: a new hull reuses it.
    engine.box = InnerBox{};
    engine.unseen_point = nullptr;
    engine.seen.clear();
    engine.horizon.clear();
    engine.cone.clear();
    engine.removal_candidates.clear();
    engine.walk = VertexWalk{};
}

void HullFatal(const char* message)
{
    std::fputs(message, stdout);
    std::fflush(stdout);
    std::exit(1);
}
