/*
 * Holds one callable of each sort for its getter; a setter replaces the one before, and setting an
 * empty one clears it.
 */
#include "platform/lists_source.h"

#include <utility>

namespace platform {
namespace {
ListsSource source;
TableSource voronoi;
PickTarget pick;
}  // namespace

void set_lists_source(ListsSource s) { source = std::move(s); }

ListsSource lists_source() { return source; }

void set_voronoi_source(TableSource s) { voronoi = std::move(s); }
// By reference, so a later set shows through it.
const TableSource& voronoi_source() { return voronoi; }

void set_pick_target(PickTarget t) { pick = std::move(t); }
const PickTarget& pick_target() { return pick; }

}  // namespace platform
