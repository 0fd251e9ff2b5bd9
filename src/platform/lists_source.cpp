#include "platform/lists_source.h"

namespace platform {
namespace {
ListsSource source = nullptr;
TableSource voronoi;
PickTarget pick;
}  // namespace

void set_lists_source(ListsSource s) { source = s; }

ListsSource lists_source() { return source; }

void set_voronoi_source(TableSource s) { voronoi = std::move(s); }
const TableSource& voronoi_source() { return voronoi; }

void set_pick_target(PickTarget t) { pick = std::move(t); }
const PickTarget& pick_target() { return pick; }

}  // namespace platform
