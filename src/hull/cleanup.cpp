// Clean-up after each addition: links the cone faces from the horizon and
// removes the records that the new point made obsolete.
//
// After an addition that AddOne listed (engine.tracked), each step looks at
// the listed records only; otherwise it sweeps its whole list. Both leave
// the same lists: records are removed one by one with ListRemove, and the
// head then moves to the first record after it that stays, as a sweep from
// the head leaves it.
#include <cstddef>

#include "hull/engine_state.h"
#include "hull/hull.h"

namespace {

// Removes every record for which gone(r) holds: first the head while it
// goes, then the others, taking each successor before removing.
template <typename T, typename Pred> void RemoveWhere(T*& head, Pred gone) {
    while (head && gone(head)) ListRemove(head, head);
    if (!head) return;
    T* r = head->next;
    while (r != head) {
        T* next = r->next;
        if (gone(r)) ListRemove(head, r);
        r = next;
    }
}

void LinkConeFace(tEdge e) {
    if (e->adjface[0]->visible)
        e->adjface[0] = e->newface;
    else
        e->adjface[1] = e->newface;
    e->newface = nullptr;
}

// The ends of an edge being removed may have lost their last edge.
void AddCandidates(tEdge e) {
    PushOrDie(engine.removal_candidates, e->endpts[0]);
    PushOrDie(engine.removal_candidates, e->endpts[1]);
}

void RemoveEdge(tEdge e) {
    AddCandidates(e);
    ListRemove(edges, e);
}

}  // namespace

void CleanUp() {
    // After a point that saw no face no edge or face changed and no other
    // vertex lost its edges: the full clean-up would remove that point alone.
    if (tVertex p = engine.unseen_point) {
        engine.unseen_point = nullptr;
        engine.removal_candidates.clear();
        if (p->mark) ListRemove(vertices, p);
        return;
    }
    CleanEdges();
    CleanFaces();
    CleanVertices();
    if (engine.tracked) {
        engine.tracked = false;
        engine.solid = true;
    } else {
        // Records changed behind the engine's back: work it all out again
        // (ChooseFinder then drops a graph built before).
        engine.planes_ready = false;
    }
}

void CleanEdges() {
    if (engine.tracked) {
        for (tEdge e : engine.horizon) LinkConeFace(e);
        for (tEdge e : engine.doomed) RemoveEdge(e);
        return;
    }
    ListForEach(edges, [&](tEdge e) {
        if (e->newface) LinkConeFace(e);
    });
    RemoveWhere(edges, [](tEdge r) {
        if (!r->delete_) return false;
        AddCandidates(r);
        return true;
    });
}

void CleanFaces() {
    if (engine.tracked) {
        for (tFace f : engine.seen) ListRemove(faces, f);
        return;
    }
    RemoveWhere(faces, [](tFace r) { return r->visible == TRUE; });
}

// Only marked vertices go, and only those that are an end of no edge. Before
// this addition every marked vertex in the list was an end of some edge, and
// the point added (which saw a face, see CleanUp) is an end of its cone
// edges, so the only ones that can have lost all of them are the ends of the
// edges just removed: the candidates. Removing them one by one leaves the
// same list and the same head as a sweep of the whole list would.
//
// After a listed addition a candidate stays exactly when it is on the
// horizon (it holds a cone edge in duplicate): a vertex with a seen and an
// unseen face around it has a horizon edge among its own, and one whose
// faces were all seen lost all its edges. Otherwise the edge list says which
// vertices are still ends of an edge. The working flags are set only on ends
// of edges, so the edges are all there is to reset.
void CleanVertices() {
    std::vector<tVertex>& candidates = engine.removal_candidates;
    if (!engine.tracked) {
        ListForEach(edges, [&](tEdge e) { e->endpts[0]->onhull = e->endpts[1]->onhull = TRUE; });
    }
    std::size_t gone = 0;
    for (tVertex v : candidates) {
        if (v->mark && !v->onhull && !(engine.tracked && v->duplicate)) {
            v->onhull = TRUE;  // listed once even when it is named twice
            candidates[gone++] = v;
        }
    }
    for (std::size_t i = 0; i < gone; ++i) ListRemove(vertices, candidates[i]);
    candidates.clear();

    if (engine.tracked) {
        for (tEdge e : engine.horizon) e->endpts[0]->duplicate = e->endpts[1]->duplicate = nullptr;
        return;
    }
    ListForEach(edges, [&](tEdge e) {
        for (tVertex v : e->endpts) {
            v->duplicate = nullptr;
            v->onhull = FALSE;
        }
    });
}
