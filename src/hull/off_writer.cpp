/*
 * Writes one text line per vertex while numbering the vertices from 0 in list order, then writes
 * each face by looking its corners up in that numbering, so the vertex pass has to run first. The
 * counts are complete only after the passes, so the header is put before the body last.
 */
#include "hull/off_writer.h"

#include <unordered_map>

#include "hull/hull.h"

namespace {

std::string triple(long a, long b, long c) {
    return std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + "\n";
}

}  // namespace

std::string HullOffText() {
    return HullOffText(
        [](const tCoord* v) { return std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]); });
}

std::string HullOffText(const std::function<std::string(const tCoord* v)>& vertex_text) {
    std::unordered_map<tVertex, long> index;
    std::string body;
    long ne = 0, nf = 0;
    ListForEach(vertices, [&](tVertex v) {
        // Read before index[v] adds an entry, so the first vertex gets 0.
        const long i = static_cast<long>(index.size());
        index[v] = i;
        body += vertex_text(v->v) + "\n";
    });
    ListForEach(edges, [&](tEdge) { ++ne; });
    ListForEach(faces, [&](tFace f) {
        ++nf;
        body += "3 " + triple(index.at(f->vertex[0]), index.at(f->vertex[1]), index.at(f->vertex[2]));
    });
    return "OFF\n" + triple(static_cast<long>(index.size()), nf, ne) + body;
}
