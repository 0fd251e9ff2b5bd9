// Views of points from a file: every view shows them scaled (up or down) by
// one factor about the centre of their box, so that they fill the drawing
// area whatever their size, that centre in the middle of the drawing area,
// the perspective eye on the x axis at EYE_RADII fitted radii from it, and
// every drawing clipped to the drawing area. The chooser's sets are drawn as
// always, one pixel a unit.
#pragma once

#include <cstdint>

#include "hull/records.h"
#include "view/axes.h"

// The fitted radius: this many pixels from the middle of the drawing area
// lies the farthest hull vertex from the centre, in the projections on a
// plane. A cube's side then spans 185 pixels, over two fifths of the area.
inline constexpr double FIT_RADIUS = 160;
// The eye's distance from the centre in fitted radii: a point's picture is at
// most 4/sqrt(15) (1.033) of its distance from the middle (165 pixels), and
// the oblique projection's sqrt(9/8) of it (170 pixels), which keeps it
// inside the area (197 pixels from the middle to its top), in every
// rotation too.
inline constexpr double EYE_RADII = 4;

struct ViewFit {
    bool active = false;
    double scale = 1;              // pixels per grid unit
    double centre[3] = {0, 0, 0};  // the grid point drawn at the middle
    double eye = 0;                // the eye's distance from the centre, in pixels
};

extern ViewFit view_fit;

// Back to one pixel per unit.
void reset_view_fit();

// Fits the views to the points of the vertex list (a file's). All the points
// before the construction give the fit the hull's vertices give after it:
// the box and the farthest point from its centre are the hull's.
void fit_view_to_points();

// Whether a point at x is at or behind the perspective's eye, where the
// wireframe's own perspective mirrors it or blows it up.
bool reaches_perspective_eye(double x);
// The perspective eye's distance from the centre for points at most radius
// from it: EYE_RADII radii, one unit at least.
double fitted_eye_distance(double radius);

// A grid point's fitted coordinates: centred and scaled.
void fitted_coordinates(const tCoord* v, double out[3]);

// Projection kind k of a point given from a centre, with the perspective's
// eye on the x axis at eye from it: the offsets right (u) and up (w) from
// the centre's picture, in the point's own units.
struct FittedOffset {
    double u, w;
};
FittedOffset fitted_projection(double x, double y, double z, int k, double eye);

// The screen point of fitted coordinates in projection kind k, at one pixel
// per fitted unit in both directions whatever the mapping (the random
// rotation's twice-wide mapping too, which would not fit the area).
ScreenPoint fitted_point(double x, double y, double z, int k);

// The eye the faces are judged from: the perspective's, in the coordinates
// of the vertex matrix.
void perspective_eye(double eye[3]);

// Clips drawing to the drawing area while it lives, when the view is fitted.
class FitClip {
public:
    FitClip();
    ~FitClip();
    FitClip(const FitClip&) = delete;
    FitClip& operator=(const FitClip&) = delete;
};
