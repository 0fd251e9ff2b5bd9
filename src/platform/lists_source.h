// What a screen offers a script beyond its input: where `lists NAME` takes
// its text (the screen that shows the engine's lists), where `voronoi NAME`
// takes its table and where `pick X Y` goes (the Delaunay screen). Each is
// set while its screen runs and cleared when it ends.
#pragma once

#include <functional>
#include <string>

namespace platform {

// A table's text, made when a script asks for it.
using TableSource = std::function<std::string()>;

using ListsSource = TableSource;
void set_lists_source(ListsSource source);
// Empty when no screen offers lists.
ListsSource lists_source();

void set_voronoi_source(TableSource source);
// Empty when no screen offers a Voronoi diagram.
const TableSource& voronoi_source();

// Picks what lies at (x, y) in the points' own coordinates.
using PickTarget = std::function<void(int x, int y)>;
void set_pick_target(PickTarget target);
// Empty when no screen takes a pick.
const PickTarget& pick_target();

}  // namespace platform
