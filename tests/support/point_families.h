// Point sets on which most points end on the hull or on its surface, for the
// construction's tests and benchmark: points on the faces of a cube, a
// lattice shell, and the extreme lattice points of a ball, each in a fixed
// pseudo-random order (Shuffled), as the program's own random sets come.
//
// The order matters: the hull is built in list order, and in loop order
// (x, then y, then z ascending) nearly every point of such a set is outside
// the hull of those before it, so each addition rebuilds the hull's front
// (20 times the faces of a shuffled order on the cube's faces).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <vector>

#include "hull/hull.h"
#include "hull/steps.h"

namespace families {

using P = std::array<int, 3>;

// pts in the order of a Fisher-Yates shuffle driven by mt19937 (whose
// output, unlike the library's distributions, is the same everywhere).
template <typename T> std::vector<T> Shuffled(std::vector<T> pts, unsigned seed = 1) {
    std::mt19937 gen(seed);
    for (std::size_t i = pts.size(); i > 1; --i) std::swap(pts[i - 1], pts[gen() % i]);
    return pts;
}

// pts as the engine's points, in their order, numbered from first_vnum.
inline std::vector<tPoint> ToPoints(const std::vector<P>& pts, int first_vnum = 0) {
    std::vector<tPoint> out;
    for (std::size_t i = 0; i < pts.size(); ++i)
        out.push_back({{tCoord(pts[i][0]), tCoord(pts[i][1]), tCoord(pts[i][2])},
                       static_cast<int32_t>(first_vnum + static_cast<int>(i))});
    return out;
}

// The points with every coordinate times by: a set out towards the ends of
// the coordinate range.
inline std::vector<P> Scaled(std::vector<P> pts, int by) {
    for (P& p : pts)
        for (int& c : p) c *= by;
    return pts;
}

// n pseudo-random points of [lo, hi]^3, drawn from gen.
inline std::vector<P> InCube(std::mt19937& gen, int n, int lo, int hi) {
    std::uniform_int_distribution<int> d(lo, hi);
    std::vector<P> pts;
    for (int i = 0; i < n; ++i) pts.push_back({d(gen), d(gen), d(gen)});
    return pts;
}

// The same, the same for the same seed.
inline std::vector<P> InCube(int n, int lo, int hi, unsigned seed) {
    std::mt19937 gen(seed);
    return InCube(gen, n, lo, hi);
}

// n pseudo-random points of [0, side]^3 with one coordinate 0 or side.
inline std::vector<P> OnCubeFaces(int n, int side, unsigned seed = 1) {
    std::mt19937 gen(seed);
    auto below = [&](unsigned m) { return static_cast<int>(gen() % m); };
    std::vector<P> out;
    for (int i = 0; i < n; ++i) {
        P p{below(side + 1), below(side + 1), below(side + 1)};
        p[below(3)] = below(2) * side;
        out.push_back(p);
    }
    return out;
}

// n points rounded from a surface given by two uniform draws in [0, 1).
template <typename Surface> std::vector<P> OnSurface(int n, unsigned seed, Surface at) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<P> out(static_cast<std::size_t>(n));
    for (P& p : out) {
        const std::array<double, 3> q = at(u(gen), u(gen));
        for (int k = 0; k < 3; ++k) p[k] = int(std::lround(q[k]));
    }
    return out;
}

// n points on the sphere of radius r about the origin, uniform by area.
inline std::vector<P> OnSphere(int n, double r, unsigned seed = 7) {
    return OnSurface(n, seed, [r](double a, double b) {
        const double z = 2 * a - 1, t = 2 * M_PI * b, s = std::sqrt(1 - z * z);
        return std::array<double, 3>{r * s * std::cos(t), r * s * std::sin(t), r * z};
    });
}

// n points on the torus of radii big and small about the z axis.
inline std::vector<P> OnTorus(int n, double big, double small, unsigned seed = 8) {
    return OnSurface(n, seed, [=](double a, double b) {
        const double t = 2 * M_PI * a, w = 2 * M_PI * b, r = big + small * std::cos(w);
        return std::array<double, 3>{r * std::cos(t), r * std::sin(t), small * std::sin(w)};
    });
}

// Every lattice point of [0, side]^3 with some coordinate 0 or side.
inline std::vector<P> CubeSurface(int side) {
    std::vector<P> out;
    for (int x = 0; x <= side; ++x)
        for (int y = 0; y <= side; ++y)
            for (int z = 0; z <= side; ++z)
                if (x == 0 || y == 0 || z == 0 || x == side || y == side || z == side) out.push_back({x, y, z});
    return out;
}

// Every lattice point whose squared distance from the origin is in
// [lo2, hi2].
inline std::vector<P> Shell(int lo2, int hi2) {
    int r = static_cast<int>(std::sqrt(double(hi2))) + 1;
    std::vector<P> out;
    for (int x = -r; x <= r; ++x)
        for (int y = -r; y <= r; ++y)
            for (int z = -r; z <= r; ++z) {
                int s = x * x + y * y + z * z;
                if (s >= lo2 && s <= hi2) out.push_back({x, y, z});
            }
    return out;
}

inline int ISqrt(long n) {
    long r = static_cast<long>(std::sqrt(double(n)));
    while (r * r > n) --r;
    while ((r + 1) * (r + 1) <= n) ++r;
    return static_cast<int>(r);
}

// Hulls pts with the engine and keeps, in their order, the points that are
// corners of the hull: in at least three distinct face planes. (The lists
// may also hold points inside a flat region or on a straight edge.)
inline std::vector<P> Corners(const std::vector<P>& pts) {
    FreeHull();
    // Hulled in a shuffled order, which is much faster (see above).
    std::vector<std::size_t> order(pts.size());
    std::iota(order.begin(), order.end(), 0);
    order = Shuffled(order);
    std::map<const tsVertex*, std::size_t> index;
    for (std::size_t i : order) {
        tVertex v = MakeNullVertex();
        for (int k = 0; k < 3; ++k) v->v[k] = static_cast<tCoord>(pts[i][k]);
        v->vnum = static_cast<int32_t>(i);
        index[v] = i;
    }
    DoubleTriangle();
    ConstructHull();
    std::map<std::size_t, std::set<std::array<long, 3>>> planes;
    tFace f = faces;
    do {
        const tCoord *a = f->vertex[0]->v, *b = f->vertex[1]->v, *c = f->vertex[2]->v;
        long u[3], w[3];
        for (int k = 0; k < 3; ++k) u[k] = b[k] - a[k], w[k] = c[k] - a[k];
        long n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
        long g = std::gcd(std::gcd(n[0], n[1]), n[2]);
        for (tVertex v : f->vertex) planes[index[v]].insert({n[0] / g, n[1] / g, n[2] / g});
        f = f->next;
    } while (f != faces);
    FreeHull();
    std::vector<P> out;
    for (const auto& [i, normals] : planes)
        if (normals.size() >= 3) out.push_back(pts[i]);
    return out;
}

// The corners of the hull of the lattice points within radius r of the
// origin. Only a point that is outermost on each of its three axis-parallel
// lines through the ball can be one, so those alone are hulled.
inline std::vector<P> BallCorners(int r) {
    const long r2 = long(r) * r;
    std::vector<P> candidates;
    for (int x = -r; x <= r; ++x)
        for (int y = -r; y <= r; ++y) {
            long s = r2 - long(x) * x - long(y) * y;
            if (s < 0) continue;
            int top = ISqrt(s);
            for (int z : {-top, top}) {
                if (z == top && top == 0 && !candidates.empty() && candidates.back() == P{x, y, 0}) continue;
                if (std::abs(x) == ISqrt(r2 - long(y) * y - long(z) * z) &&
                    std::abs(y) == ISqrt(r2 - long(x) * x - long(z) * z))
                    candidates.push_back({x, y, z});
            }
        }
    return Corners(candidates);
}

// A direction drawn from gen without the library's distributions (whose
// output differs between libraries): three normal deviates by Box-Muller.
inline std::array<double, 3> RandomDirection(std::mt19937& gen) {
    auto uniform = [&] { return (static_cast<double>(gen()) + 0.5) / 4294967296.0; };
    std::array<double, 3> d;
    double len = 0;
    do {
        for (double& c : d) c = std::sqrt(-2 * std::log(uniform())) * std::cos(6.283185307179586 * uniform());
        len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    } while (len < 1e-9);
    for (double& c : d) c /= len;
    return d;
}

// n pseudo-random points on the sphere of radius r about the origin,
// rounded to the lattice (so nearly all are corners when r is large).
inline std::vector<P> OnSphere(int n, int r, unsigned seed = 1) {
    std::mt19937 gen(seed);
    std::vector<P> out(static_cast<std::size_t>(n));
    for (P& p : out) {
        const std::array<double, 3> d = RandomDirection(gen);
        for (int k = 0; k < 3; ++k) p[static_cast<std::size_t>(k)] = static_cast<int>(std::lround(r * d[k]));
    }
    return out;
}

}  // namespace families
