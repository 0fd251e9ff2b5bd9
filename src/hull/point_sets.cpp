// The two point sets: the cube of side 50 and n pseudo-random points in 0..49.
#include "hull/hull.h"
#include "hull/random_sets.h"
#include "random/generator.h"

const int16_t CUBE_CORNERS[8][3] = {
    {0, 0, 0}, {0, 50, 0}, {50, 50, 0}, {50, 0, 0}, {0, 0, 50}, {0, 50, 50}, {50, 50, 50}, {50, 0, 50},
};

namespace {
// The calendar time handed in, 0 until a clock is.
long calendar_clock(long* timer) {
    if (long (*clock)(long*) = hull_engine.point_sets.calendar_clock) return clock(timer);
    if (timer != nullptr) *timer = 0;
    return 0;
}
}  // namespace

void SetCalendarClock(long (*clock)(long* timer)) { hull_engine.point_sets.calendar_clock = clock; }

void ReadVertices(int16_t n) {
    if (n != 0) {
        if (random_set == RandomSet::Cube)
            RandomCubeVertices(n);
        else
            RandomPoints(n, calendar_clock(nullptr));
        points_were_generated = 1;
        return;
    }
    for (int16_t i = 0; i < 8; ++i) {
        tVertex v = MakeNullVertex();
        for (int k = 0; k < 3; ++k) v->v[k] = CUBE_CORNERS[i][k];
        v->vnum = i;
    }
}

// The generator is seeded from the clock on every call, so two sets asked
// for within the same second are equal.
void RandomCubeVertices(int16_t n) {
    dos::srand(static_cast<unsigned>(calendar_clock(nullptr)));
    for (int16_t i = 0; i < n; ++i) {
        tVertex v = MakeNullVertex();
        for (int k = 0; k < 3; ++k) {
            int32_t r = dos::rand();
            v->v[k] = static_cast<int16_t>((50 * r) / 32768);
        }
        v->vnum = i;
    }
}

void ReadPointList(std::span<const std::array<tCoord, 3>> points) {
    std::size_t i = 0;
    for (const std::array<tCoord, 3>& p : points) {
        tVertex v = MakeNullVertex();
        for (int k = 0; k < 3; ++k) v->v[k] = p[k];
        v->vnum = static_cast<decltype(v->vnum)>(i++);
    }
}
