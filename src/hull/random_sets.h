// The kinds of random point set that the chooser's random button can make of
// a count n. Every kind draws from the program's own generator, seeded from
// the clock on each call as the cube kind always was, so a run with the same
// clock gives the same points.
#pragma once

#include <cstdint>
#include <string>

enum class RandomSet {
    Cube,        // coordinates uniform in 0..49
    Ball,        // uniform lattice points of the ball of radius 24 about (25, 25, 25)
    Sphere,      // uniform directions on that sphere, rounded to lattice points
    Paraboloid,  // x, y uniform in 0..49, z = ((x - 25)^2 + (y - 25)^2) / 26
};

// The kind made by ReadVertices(n) for n != 0 is random_set, a part of the
// engine's record (engine.h); Cube unless chosen otherwise.

// "cube", "ball", ...; the names the command line takes.
const char* random_set_name(RandomSet kind);
// The names for a usage line: "cube|ball|sphere|paraboloid".
std::string random_set_choices();
// False when name is none of them.
bool random_set_from_name(const std::string& name, RandomSet& kind);

// Appends n points of random_set other than Cube (which RandomCubeVertices makes),
// numbered from 0 (none for n <= 0), from the generator seeded with seed.
void RandomPoints(int16_t n, long seed);
