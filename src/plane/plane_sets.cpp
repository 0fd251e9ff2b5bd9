// The plane's random and fixed point sets.
#include "plane/plane_sets.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// A 32-bit xorshift generator: small, fixed, the same on every platform.
struct Generator {
    uint32_t state;
    explicit Generator(uint32_t seed) : state(seed != 0 ? seed : 0x9e3779b9u) {}
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Uniform in -half .. half.
    int32_t within(int32_t half) { return int32_t(int64_t(next() % (uint64_t(half) * 2 + 1)) - half); }
};

struct Direction {
    int32_t x, y;
};

// The n shortest primitive lattice directions of the upper half-plane
// (counting (1, 0), not (-1, 0)), by length, then angle.
std::vector<Direction> shortest_directions(int n) {
    std::vector<Direction> out;
    for (int32_t r = 1; int(out.size()) < n; r *= 2) {
        out.clear();
        for (int32_t y = 0; y <= r; ++y)
            for (int32_t x = -r; x <= r; ++x) {
                if ((y == 0 && x <= 0) || std::gcd(x, y) != 1) continue;
                if (int64_t(x) * x + int64_t(y) * y <= int64_t(r) * r) out.push_back({x, y});
            }
    }
    std::sort(out.begin(), out.end(), [](const Direction& a, const Direction& b) {
        const int64_t la = int64_t(a.x) * a.x + int64_t(a.y) * a.y, lb = int64_t(b.x) * b.x + int64_t(b.y) * b.y;
        if (la != lb) return la < lb;
        return int64_t(a.x) * b.y - int64_t(a.y) * b.x > 0;
    });
    out.resize(std::size_t(n));
    return out;
}

// n corners: for odd n those of n + 1, one left out (the rest stay corners).
std::vector<PlanePoint> convex_lattice_polygon(int n) {
    std::vector<Direction> steps = shortest_directions((n + 1) / 2);
    const std::size_t half = steps.size();
    for (std::size_t i = 0; i < half; ++i) steps.push_back({-steps[i].x, -steps[i].y});
    // By angle from (1, 0): the upper half first, each half by its own turn.
    auto upper = [](const Direction& d) { return d.y > 0 || (d.y == 0 && d.x > 0); };
    std::sort(steps.begin(), steps.end(), [&](const Direction& a, const Direction& b) {
        if (upper(a) != upper(b)) return upper(a);
        return int64_t(a.x) * b.y - int64_t(a.y) * b.x > 0;
    });
    std::vector<PlanePoint> out;
    int64_t x = 0, y = 0, sx = 0, sy = 0;
    std::vector<std::pair<int64_t, int64_t>> corners;
    for (const Direction& d : steps) {
        corners.push_back({x, y});
        sx += x, sy += y;
        x += d.x, y += d.y;
    }
    // Centred on the corners' mean.
    const int64_t cx = corners.empty() ? 0 : sx / int64_t(corners.size()),
                  cy = corners.empty() ? 0 : sy / int64_t(corners.size());
    for (const auto& [px, py] : corners) out.push_back({int32_t(px - cx), int32_t(py - cy)});
    out.resize(std::size_t(n));
    return out;
}

}  // namespace

std::vector<PlanePoint> plane_random_points(PlaneSet set, int n, int32_t size, uint32_t seed) {
    Generator gen(seed);
    std::vector<PlanePoint> out;
    out.reserve(std::size_t(std::max(n, 0)));
    switch (set) {
        case PlaneSet::Square:
            while (int(out.size()) < n) out.push_back({gen.within(size), gen.within(size)});
            break;
        case PlaneSet::Disc:
            while (int(out.size()) < n) {
                const PlanePoint p{gen.within(size), gen.within(size)};
                if (int64_t(p.x) * p.x + int64_t(p.y) * p.y <= int64_t(size) * size) out.push_back(p);
            }
            break;
        case PlaneSet::Strip:
            while (int(out.size()) < n) out.push_back({gen.within(size), gen.within(std::max(size / 100, 1))});
            break;
        case PlaneSet::Circle:
            out = convex_lattice_polygon(std::max(n, 0));
            // In a shuffled order, as points come from a file.
            for (std::size_t i = out.size(); i > 1; --i) std::swap(out[i - 1], out[gen.next() % i]);
            break;
    }
    return out;
}

const std::vector<PlanePoint>& plane_example_points() {
    static const std::vector<PlanePoint> points = {
        {2, 1}, {9, 2}, {6, 5}, {12, 7}, {4, 8}, {8, 10}, {1, 6}, {5, 3}, {10, 11}, {7, 8}, {12, 4}, {9, 2},
    };
    return points;
}
