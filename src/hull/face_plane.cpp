#include "hull/face_plane.h"

#include "hull/engine_state.h"
#include "hull/hull.h"
#include "hull/nodes.h"

namespace {

// True when g lies in f's plane, facing the same way.
bool InPlaneOf(const tFaceNode* f, tFace g) {
    for (tVertex v : g->vertex)
        if (f->n[0] * v->v[0] + f->n[1] * v->v[1] + f->n[2] * v->v[2] != f->d) return false;
    const tFaceNode* h = NodeOf(g);
    __int128 along = 0;
    for (int k = 0; k < 3; ++k) along += __int128(f->n[k]) * h->n[k];
    return along > 0;
}

}  // namespace

std::vector<FacePlane> PlanesOfFaces(std::vector<std::pair<tFace, uint32_t>>* face_planes) {
    // The faces in one plane are those of one flat side, which are joined
    // across their edges: each side is walked once, from its first face.
    std::vector<FacePlane> planes;
    std::vector<tFace> side;
    const uint64_t search = ++engine.search;
    ListForEach(faces, [&](tFace f) {
        tFaceNode* node = NodeOf(f);
        if (node->tested != search) {
            node->tested = search;
            const uint32_t number = uint32_t(planes.size());
            const bool exact = ::planes.narrow;
            planes.push_back({{double(node->n[0]), double(node->n[1]), double(node->n[2])},
                              exact ? double(node->d) : double(node->d) - kWidePlaneMargin,
                              f,
                              exact});
            side.assign(1, f);
            for (std::size_t i = 0; i < side.size(); ++i) {
                if (face_planes) face_planes->push_back({side[i], number});
                for (tEdge e : side[i]->edge) {
                    tFace g = e->adjface[0] == side[i] ? e->adjface[1] : e->adjface[0];
                    tFaceNode* other = NodeOf(g);
                    if (other->tested != search && InPlaneOf(node, g)) {
                        other->tested = search;
                        side.push_back(g);
                    }
                }
            }
        }
    });
    return planes;
}
