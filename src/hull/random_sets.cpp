#include "hull/random_sets.h"

#include <cmath>

#include "hull/hull.h"
#include "random/generator.h"

namespace {

struct Kind {
    RandomSet kind;
    const char* name;
};
constexpr Kind KINDS[] = {
    {RandomSet::Cube, "cube"},
    {RandomSet::Ball, "ball"},
    {RandomSet::Sphere, "sphere"},
    {RandomSet::Paraboloid, "paraboloid"},
};

constexpr int CENTRE = 25, RADIUS = 24;
constexpr double PI = 3.14159265358979323846;

// One coordinate in 0..49, scaled as the cube kind scales it.
int16_t coordinate() { return static_cast<int16_t>((50 * static_cast<int32_t>(dos::rand())) / 32768); }

void append(int16_t i, int x, int y, int z) {
    tVertex v = MakeNullVertex();
    v->v[0] = static_cast<int16_t>(x);
    v->v[1] = static_cast<int16_t>(y);
    v->v[2] = static_cast<int16_t>(z);
    v->vnum = i;
}

// Lattice points of the cube drawn until one lies in the ball: every lattice
// point of the ball is equally likely.
void ball_point(int16_t i) {
    for (;;) {
        const int x = coordinate(), y = coordinate(), z = coordinate();
        const int dx = x - CENTRE, dy = y - CENTRE, dz = z - CENTRE;
        if (dx * dx + dy * dy + dz * dz <= RADIUS * RADIUS) return append(i, x, y, z);
    }
}

// A uniform direction (z uniform in -1..1, the angle about OZ uniform), put
// on the sphere and rounded to the nearest lattice point.
void sphere_point(int16_t i) {
    const double z = 2.0 * dos::rand() / dos::RAND_LARGEST - 1.0;
    const double phi = 2.0 * PI * dos::rand() / (dos::RAND_LARGEST + 1.0);
    const double r = std::sqrt(1.0 - z * z);
    append(i, static_cast<int>(std::lround(CENTRE + RADIUS * r * std::cos(phi))),
           static_cast<int>(std::lround(CENTRE + RADIUS * r * std::sin(phi))),
           static_cast<int>(std::lround(CENTRE + RADIUS * z)));
}

// Lifted onto the paraboloid, whose lower hull projects onto the plane as the
// Delaunay triangulation of the (x, y) points.
void paraboloid_point(int16_t i) {
    const int x = coordinate(), y = coordinate();
    const int dx = x - CENTRE, dy = y - CENTRE;
    append(i, x, y, (dx * dx + dy * dy) / 26);
}

}  // namespace

const char* random_set_name(RandomSet kind) {
    for (const Kind& k : KINDS)
        if (k.kind == kind) return k.name;
    return "?";
}

std::string random_set_choices() {
    std::string s;
    for (const Kind& k : KINDS) {
        if (!s.empty()) s += '|';
        s += k.name;
    }
    return s;
}

bool random_set_from_name(const std::string& name, RandomSet& kind) {
    for (const Kind& k : KINDS)
        if (name == k.name) {
            kind = k.kind;
            return true;
        }
    return false;
}

void RandomPoints(int16_t n, long seed) {
    dos::srand(static_cast<unsigned>(seed));
    for (int16_t i = 0; i < n; ++i) {
        switch (random_set) {
            case RandomSet::Ball: ball_point(i); break;
            case RandomSet::Sphere: sphere_point(i); break;
            case RandomSet::Paraboloid: paraboloid_point(i); break;
            case RandomSet::Cube: break;
        }
    }
}
