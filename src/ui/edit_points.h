// Points edited by hand: the list, its changes with their undo and redo, and
// the hull of the list built in the engine's lists after each change.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "hull/hull.h"
#include "view/edit_picture.h"
#include "view/step_picture.h"

// One change, enough to make it and to take it back.
struct PointChange {
    enum Kind { Add, Move, Delete } kind;
    int index;
    GridPoint before, after;  // Move: from and to; Add and Delete: the point
};

class EditedPoints {
public:
    explicit EditedPoints(std::vector<GridPoint> points = {}) : points_(std::move(points)) {}

    const std::vector<GridPoint>& points() const { return points_; }
    int size() const { return static_cast<int>(points_.size()); }

    // Each is one change (redo's list is dropped); false, and no change, for
    // a point k that does not exist or a move to where the point is.
    void add(GridPoint p);
    bool move(int k, GridPoint p);
    bool remove(int k);  // the points after k move down one place

    // A drag: point k follows the pointer, with no change kept each time;
    // end_drag keeps one change from where the drag began.
    void drag_to(int k, GridPoint p);
    void end_drag(int k, GridPoint from);

    // False when there is nothing to undo or redo.
    bool undo();
    bool redo();

    // The oldest changes are forgotten past this many.
    static constexpr std::size_t MAX_UNDO = 100000;

private:
    void keep(const PointChange& c);
    void apply(const PointChange& c, bool forwards);

    std::vector<GridPoint> points_;
    std::vector<PointChange> done_, undone_;
};

// What the hull of the points in the lists is.
struct EditHull {
    Degeneracy degeneracy = Degeneracy::Collinear;  // None: there is a hull
    int vertices = 0, faces = 0;
};

// Frees the lists, puts the points in them (numbered from 0) and builds
// their hull; a set with no hull (fewer than four points, all on a line or
// in a plane) leaves the lists empty.
EditHull build_edit_hull(const std::vector<GridPoint>& points);

// The faces of the hull in the lists that a point at p sees (it lies
// strictly outside their planes), as indices in the lists' order.
std::vector<int> faces_seen_from(GridPoint p);

// The points as a text the program reads back: "x y z" a line.
std::string points_text(const std::vector<GridPoint>& points);

// The nearest point of pixels to (x, y) within radius pixels, or -1.
int nearest_pixel(const std::vector<PicturePixel>& pixels, int x, int y, int radius);
