# Sourced by the program tests: sphere N writes N points on a sphere of
# radius 1e6 (every one a vertex of the hull), one "x y z" line each, the
# same points every time.
sphere() {
    awk -v n="$1" 'BEGIN { srand(7); for (i = 0; i < n; i++) { z = 2 * rand() - 1; t = 6.283185307 * rand();
        r = sqrt(1 - z * z); printf "%d %d %d\n", 1e6 * r * cos(t), 1e6 * r * sin(t), 1e6 * z } }'
}
