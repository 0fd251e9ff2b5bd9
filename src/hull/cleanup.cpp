// Clean-up after each addition: links the cone faces from the horizon and
// removes the records that the new point made obsolete.
#include <cstddef>

#include "hull/engine_state.h"

namespace {

// Removes every record for which gone(r) holds: first the head while it
// goes, then the others, taking each successor before removing.
template <typename T, typename Pred> void RemoveWhere(T*& head, Pred gone)
{
    while (head && gone(head)) ListRemove(head, head);
    if (!head) return;
    T* r = head->next;
    while (r != head) {
        T* next = r->next;
        if (gone(r)) ListRemove(head, r);
        r = next;
    }
}

}  // namespace

void CleanUp()
{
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
}

void CleanEdges()
{
    tEdge e = edges;
    do {
        if (e->newface) {
            if (e->adjface[0]->visible)
                e->adjface[0] = e->newface;
            else
                e->adjface[1] = e->newface;
            e->newface = nullptr;
        }
        e = e->next;
    } while (e != edges);

    RemoveWhere(edges, [](tEdge r) {
        if (!r->delete_) return false;
        PushOrDie(engine.removal_candidates, r->endpts[0]);
        PushOrDie(engine.removal_candidates, r->endpts[1]);
        return true;
    });
}

void CleanFaces()
{
    RemoveWhere(faces, [](tFace r) { return r->visible == TRUE; });
}

// Only marked vertices go, and only those that are an end of no edge. Before
// this addition every marked vertex in the list was an end of some edge, and
// the point added (which saw a face, see CleanUp) is an end of its cone
// edges, so the only ones that can have lost all of them are the ends of the
// edges just removed: the candidates. Removing them one by one
// leaves the same list and the same head as a sweep of the whole list would
// (the head moves to the first record after it that stays), and the working
// flags are set only on ends of edges, so the edge list is all there is to
// reset.
void CleanVertices()
{
    tEdge e = edges;
    do {
        e->endpts[0]->onhull = e->endpts[1]->onhull = TRUE;
        e = e->next;
    } while (e != edges);

    std::vector<tVertex>& candidates = engine.removal_candidates;
    std::size_t gone = 0;
    for (tVertex v : candidates) {
        if (v->mark && !v->onhull) {
            v->onhull = TRUE;  // listed once even when it is named twice
            candidates[gone++] = v;
        }
    }
    for (std::size_t i = 0; i < gone; ++i) ListRemove(vertices, candidates[i]);
    candidates.clear();

    e = edges;
    do {
        for (tVertex v : e->endpts) {
            v->duplicate = nullptr;
            v->onhull = FALSE;
        }
        e = e->next;
    } while (e != edges);
}
