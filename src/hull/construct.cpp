// Incremental construction: adds the points one at a time to the double
// triangle, in vertex list order, cleaning up after each addition.
#include <algorithm>

#include "hull/engine_state.h"
#include "hull/hull.h"
#include "hull/nodes.h"
#include "hull/steps.h"

void BeginSteps() { engine.walk = VertexWalk{}; }

void FinishStep() {
    VertexWalk& w = engine.walk;
    if (!w.pending) return;
    w.pending = false;
    CleanUp();
    // A point that saw a face is on the hull now and stays in the list, but
    // its old successor may have been enclosed and freed: its successor after
    // the clean-up is the first one that stayed. A point that saw nothing was
    // removed itself, and nothing else was, so the successor taken before is
    // still valid.
    w.at = w.seen ? w.at->next : w.after;
    w.closed = w.at == vertices;
}

bool NextStep(HullStep* step) {
    VertexWalk& w = engine.walk;
    FinishStep();
    if (w.closed || !vertices) return false;
    if (!w.started) {
        w.started = true;
        w.at = vertices;
    }
    for (;;) {
        tVertex v = w.at;
        w.after = v->next;
        if (!v->mark) {
            v->mark = TRUE;
            w.seen = AddOne(v);
            w.pending = true;
            ++w.visits;
            if (step) {
                // The search finds the seen faces in its own order.
                std::sort(engine.seen.begin(), engine.seen.end(),
                          [](tFace a, tFace b) { return NodeOf(a)->seq < NodeOf(b)->seq; });
                step->point = v;
                step->k = w.visits;
                step->seen = w.seen;
                step->seen_faces = engine.seen;
                step->horizon = engine.horizon;
                step->cone = engine.cone;
            }
            return true;
        }
        w.at = w.after;
        if (w.at == vertices) {
            w.closed = true;
            return false;
        }
    }
}

void ConstructHullObserved(const HullObserver& observe) {
    BeginSteps();
    HullStep step;
    while (NextStep(&step)) observe(step);
}

void ConstructHullWithProgress(const HullProgress& report, long every) {
    const long total = vertices_made >= 3 ? long(vertices_made) - 3 : 0;
    every = std::max(1L, every);
    BeginSteps();
    while (NextStep(nullptr))
        if (engine.walk.visits % every == 0) {
            FinishStep();
            report(std::min(engine.walk.visits, total), total);
        }
    report(total, total);
}

void ConstructHull() {
    BeginSteps();
    while (NextStep(nullptr)) {}
}

std::vector<tPoint> CopyPoints() {
    std::vector<tPoint> out;
    ListForEach(vertices, [&](tVertex v) { PushOrDie(out, tPoint{{v->v[0], v->v[1], v->v[2]}, v->vnum}); });
    return out;
}

void RestorePoints(const std::vector<tPoint>& points) {
    for (const tPoint& p : points) {
        tVertex v = MakeNullVertex();
        for (int k = 0; k < 3; ++k) v->v[k] = p.v[k];
        v->vnum = p.vnum;
    }
}
