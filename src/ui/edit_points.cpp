/*
 * Keeps a list of points with undo and redo, and builds the hull of such a list in the engine's
 * global lists. A change is applied to the points and then kept; undo and redo pass it between two
 * stacks, applying it backwards or forwards. Asking which faces a point sees reads the global
 * faces, so it needs a hull built beforehand.
 */
#include "ui/edit_points.h"

#include <algorithm>
#include <cstdlib>

// Beyond MAX_UNDO the oldest changes are dropped. A new change clears the redo stack, whose
// indices belong to a list that no longer exists.
void EditedPoints::keep(const PointChange& c) {
    done_.push_back(c);
    if (done_.size() > MAX_UNDO) done_.erase(done_.begin(), done_.begin() + (done_.size() - MAX_UNDO));
    undone_.clear();
}

void EditedPoints::apply(const PointChange& c, bool forwards) {
    // Undoing a Delete inserts just as doing an Add does; the other two cases erase.
    const bool adds = (c.kind == PointChange::Add) == forwards;
    switch (c.kind) {
        case PointChange::Add:
        case PointChange::Delete:
            if (adds)
                points_.insert(points_.begin() + c.index, c.kind == PointChange::Add ? c.after : c.before);
            else
                points_.erase(points_.begin() + c.index);
            break;
        case PointChange::Move: points_[c.index] = forwards ? c.after : c.before; break;
    }
}

void EditedPoints::add(GridPoint p) {
    const PointChange c{PointChange::Add, size(), p, p};
    apply(c, true);
    keep(c);
}

bool EditedPoints::move(int k, GridPoint p) {
    if (k < 0 || k >= size() || points_[k] == p) return false;
    const PointChange c{PointChange::Move, k, points_[k], p};
    apply(c, true);
    keep(c);
    return true;
}

bool EditedPoints::remove(int k) {
    if (k < 0 || k >= size()) return false;
    const PointChange c{PointChange::Delete, k, points_[k], points_[k]};
    apply(c, true);
    keep(c);
    return true;
}

// Moves the point without recording it, so a drag may call this many times.
void EditedPoints::drag_to(int k, GridPoint p) {
    if (k >= 0 && k < size()) points_[k] = p;
}

// Records the whole drag as one Move, so one undo takes it back. The point is already in place, so
// nothing is applied.
void EditedPoints::end_drag(int k, GridPoint from) {
    if (k < 0 || k >= size() || points_[k] == from) return;
    keep({PointChange::Move, k, from, points_[k]});
}

bool EditedPoints::undo() {
    if (done_.empty()) return false;
    const PointChange c = done_.back();
    done_.pop_back();
    apply(c, false);
    undone_.push_back(c);
    return true;
}

bool EditedPoints::redo() {
    if (undone_.empty()) return false;
    const PointChange c = undone_.back();
    undone_.pop_back();
    apply(c, true);
    done_.push_back(c);
    return true;
}

// Frees the old hull first. With no points, or points that are degenerate, the lists are left
// freed and the counts are not filled in.
EditHull build_edit_hull(const std::vector<GridPoint>& points) {
    FreeHull();
    EditHull h;
    if (points.empty()) return h;
    ReadPointList(points);
    h.degeneracy = DoubleTriangle();
    if (h.degeneracy != Degeneracy::None) {
        FreeHull();
        return h;
    }
    ConstructHull();
    // The list is circular: the walk stops on returning to its head, and a null head counts
    // nothing.
    for (tVertex v = vertices; v != nullptr;) {
        ++h.vertices;
        v = v->next;
        if (v == vertices) break;
    }
    for (tFace f = faces; f != nullptr;) {
        ++h.faces;
        f = f->next;
        if (f == faces) break;
    }
    return h;
}

// Gives positions in the face list, counted from 0. A face in whose plane the point lies has sign
// 0 and is not seen.
std::vector<int> faces_seen_from(GridPoint p) {
    std::vector<int> seen;
    tsVertex at{};
    std::copy(p.begin(), p.end(), at.v);
    int i = 0;
    for (tFace f = faces; f != nullptr; ++i) {
        if (VolumeSign(f, &at) < 0) seen.push_back(i);
        f = f->next;
        if (f == faces) break;
    }
    return seen;
}

std::string points_text(const std::vector<GridPoint>& points) {
    std::string text;
    text.reserve(points.size() * 20);
    for (const GridPoint& p : points)
        text += std::to_string(p[0]) + ' ' + std::to_string(p[1]) + ' ' + std::to_string(p[2]) + '\n';
    return text;
}

// Returns -1 if no pixel is within the radius. With radius 8, offsets 6 and 5 give 61, within 64;
// 6 and 6 give 72 and miss.
int nearest_pixel(const std::vector<PicturePixel>& pixels, int x, int y, int radius) {
    int best = -1;
    long best_d = static_cast<long>(radius) * radius;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const long dx = pixels[i].x - x, dy = pixels[i].y - y;
        if (std::abs(dx) > radius || std::abs(dy) > radius) continue;
        const long d = dx * dx + dy * dy;
        if (d <= best_d) {
            // The later point on a tie: the one drawn last, over the others.
            best = static_cast<int>(i);
            best_d = d;
        }
    }
    return best;
}
