// The page's build of the point file reader, for tests/web/points_test.mjs:
// the listing of what it reads from a file's bytes, to compare with the
// program's (tests/web/point_listing.cpp).
#include <emscripten.h>

#include <string>

#include "points/point_file.h"
#include "support/point_listing.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* probe_listing(const char* name, const char* bytes, int size) {
    static std::string listing;
    listing = point_listing(parse_point_bytes(std::string_view(bytes, static_cast<std::size_t>(size)), name));
    return listing.c_str();
}

int main() { return 0; }
