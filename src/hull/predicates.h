// The exact predicates on integer points, for the engine and every other
// algorithm: orientation and collinearity, from any three-coordinate type
// (the engine's records, the algorithms' wide points).
//
// Coordinates lie within +-COORD_LIMIT. Then a difference of two stays
// within 2^20, a cross product of two differences within 2^41, and a plane
// test n . p against d, or the triple product of three differences, within
// 3 * 2^60 < 2^63: 64-bit integers hold every term exactly. Only the walk
// over the hull, which takes coordinates four times and measures from a
// centre, needs more (TripleSign).
#pragma once

#include <cstdint>

constexpr int64_t COORD_LIMIT = int64_t(1) << 19;

// Coordinates within the 16-bit range, the chooser's sets and integer files:
// the products of their plane tests stay below 2^53, exact in doubles too,
// which the plane table's vector lanes use.
template <typename A> inline bool Narrow(const A& p) {
    for (int k = 0; k < 3; ++k)
        if (p[k] < -32768 || p[k] > 32767) return false;
    return true;
}

// The sign of ((b - a) x (c - a)) . (p - a): +1 when p lies on the side the
// right-hand normal of a, b, c points to, -1 on the other side, 0 in their
// plane (or when a, b, c lie on one line).
template <typename A> inline int Orientation(const A& a, const A& b, const A& c, const A& p) {
    int64_t u[3], w[3], r[3];
    for (int k = 0; k < 3; ++k) u[k] = int64_t(b[k]) - a[k], w[k] = int64_t(c[k]) - a[k], r[k] = int64_t(p[k]) - a[k];
    const int64_t s =
        r[0] * (u[1] * w[2] - u[2] * w[1]) + r[1] * (u[2] * w[0] - u[0] * w[2]) + r[2] * (u[0] * w[1] - u[1] * w[0]);
    return (s > 0) - (s < 0);
}

// True when a, b and c lie on one line (or two of them are equal).
template <typename A> inline bool Collinear(const A& a, const A& b, const A& c) {
    int64_t u[3], w[3];
    for (int k = 0; k < 3; ++k) u[k] = int64_t(b[k]) - a[k], w[k] = int64_t(c[k]) - a[k];
    return u[1] * w[2] == u[2] * w[1] && u[2] * w[0] == u[0] * w[2] && u[0] * w[1] == u[1] * w[0];
}

// The sign of r . (a x b) for vectors of up to 2^23 a coordinate: in 64-bit
// integers while every term fits (vectors within 2^20), else in 128 bits.
inline int TripleSign(const int64_t a[3], const int64_t b[3], const int64_t r[3], bool narrow) {
    if (narrow) {
        const int64_t s = r[0] * (a[1] * b[2] - a[2] * b[1]) + r[1] * (a[2] * b[0] - a[0] * b[2]) +
                          r[2] * (a[0] * b[1] - a[1] * b[0]);
        return (s > 0) - (s < 0);
    }
    typedef __int128 W;
    const W s = W(r[0]) * (a[1] * b[2] - a[2] * b[1]) + W(r[1]) * (a[2] * b[0] - a[0] * b[2]) +
                W(r[2]) * (a[0] * b[1] - a[1] * b[0]);
    return (s > 0) - (s < 0);
}
