#include "hull/off_writer.h"

#include <unordered_map>

#include "hull/hull.h"

namespace {

// Calls visit on each record of a list, from its head in list order.
template <typename T, typename F> void each_record(T* head, F visit) {
    if (!head) return;
    T* r = head;
    do {
        visit(r);
        r = r->next;
    } while (r != head);
}

std::string triple(long a, long b, long c) {
    return std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + "\n";
}

}  // namespace

std::string HullOffText() {
    return HullOffText([](const tCoord* v) { return std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]); });
}

std::string HullOffText(const std::function<std::string(const tCoord* v)>& vertex_text) {
    std::unordered_map<tVertex, long> index;
    std::string body;
    long ne = 0, nf = 0;
    each_record(vertices, [&](tVertex v) {
        const long i = static_cast<long>(index.size());
        index[v] = i;
        body += vertex_text(v->v) + "\n";
    });
    each_record(edges, [&](tEdge) { ++ne; });
    each_record(faces, [&](tFace f) {
        ++nf;
        body += "3 " + triple(index.at(f->vertex[0]), index.at(f->vertex[1]), index.at(f->vertex[2]));
    });
    return "OFF\n" + triple(static_cast<long>(index.size()), nf, ne) + body;
}
