#include "hull/off_writer.h"

#include <unordered_map>

#include "hull/hull.h"

std::string HullOffText() {
    std::unordered_map<tVertex, long> index;
    std::string body;
    long nv = 0, ne = 0, nf = 0;
    if (vertices) {
        tVertex v = vertices;
        do {
            index[v] = nv++;
            body += std::to_string(v->v[0]) + " " + std::to_string(v->v[1]) + " " + std::to_string(v->v[2]) + "\n";
            v = v->next;
        } while (v != vertices);
    }
    if (edges) {
        tEdge e = edges;
        do {
            ++ne;
            e = e->next;
        } while (e != edges);
    }
    if (faces) {
        tFace f = faces;
        do {
            ++nf;
            body += "3 " + std::to_string(index.at(f->vertex[0])) + " " + std::to_string(index.at(f->vertex[1])) + " " +
                    std::to_string(index.at(f->vertex[2])) + "\n";
            f = f->next;
        } while (f != faces);
    }
    return "OFF\n" + std::to_string(nv) + " " + std::to_string(nf) + " " + std::to_string(ne) + "\n" + body;
}
