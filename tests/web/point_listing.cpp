// The program's build of the point file reader, for tests/web/points_test.mjs:
// the listing of what it reads from each file named, after "== NAME".
//   point_listing FILE...
#include <cstdio>

#include "points/point_file.h"
#include "support/point_listing.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) std::printf("== %s\n%s", argv[i], point_listing(read_point_file(argv[i])).c_str());
    return 0;
}
