// The picture of one step of a recorded construction, drawn into a given
// rectangle of the screen: the hull alive at the step, the step's faces,
// edges and points in the colours of their roles, the points still to come.
// The points go through the wireframe's projection (projected_x and
// projected_y, which project_x and project_y are) after the view's turn
// about their centre, then the view's fit and zoom map them into the
// rectangle. Points that reach the perspective's eye are seen in
// perspective from an eye placed as the main views' fit places it
// (view/fit.h). Edges of faces turned away from the viewer are dotted.
#pragma once

#include <bitset>
#include <string>
#include <vector>

#include "hull/construction_record.h"
#include "layout/layout.h"

struct StepView {
    int kind = 2;                                           // projection kind (ProjectionKind), as the first view
    double zoom = 1;                                        // times the fit, 0.25 .. 8
    double turn[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // about the points' centre
    // A record to show highlighted (the page's lists under the pointer):
    // a face index, an edge by its two point indices, or a point; -1 none.
    int highlight_face = -1, highlight_point = -1;
    int highlight_edge[2] = {-1, -1};
    // The faces turned to the viewer filled in their colour, the far ones
    // left dotted, so that the seen faces read as a cap.
    bool filled = false;
    // A box fitted instead of the points, so that the picture keeps its
    // scale while its points change (the edit screen); unused when !boxed.
    bool boxed = false;
    double box_lo[3] = {0, 0, 0}, box_hi[3] = {0, 0, 0};
};

inline constexpr double MIN_ZOOM = 0.25, MAX_ZOOM = 8;
// One key press or wheel click zooms the step pictures by this factor.
inline constexpr double ZOOM_STEP = 1.25;

// The view of a projection kind at its fit: no turn, zoom 1.
StepView fitted_view(int kind);
// A drag of (dx, dy) pixels in the picture turns the view as a trackball:
// the side facing the viewer follows the pointer.
void turn_view(StepView& view, int dx, int dy);
// Multiplies the zoom by factor, held within MIN_ZOOM .. MAX_ZOOM.
void zoom_view(StepView& view, double factor);

// Colour of each role, and of the hull and the points still to come.
int role_colour(Role role);
inline constexpr int HULL_COLOUR = 3;     // CYAN
inline constexpr int TO_COME_COLOUR = 7;  // LIGHTGRAY
inline constexpr int WAITING_COLOUR = 8;  // DARKGRAY: in play, not yet on the hull
inline constexpr int DROPPED_COLOUR = 2;  // GREEN: found inside, left behind
inline constexpr int VERTEX_COLOUR = 11;  // LIGHTCYAN: a corner of the hull so far
inline constexpr int LINK_COLOUR = 5;     // MAGENTA

// Every kind of mark a picture may draw, each with its legend entry: a line
// of a face or edge in each role, a point in each role, then the rest.
inline constexpr int ROLE_COUNT = static_cast<int>(Role::Inside) + 1;
enum PictureMark : int {
    LINE_MARK = 0,               // + role: faces and edges in the role's colour
    POINT_MARK = ROLE_COUNT,     // + role: a point the step names
    HULL_MARK = 2 * ROLE_COUNT,  // faces of the hull that play no part
    FAR_SIDE_MARK,               // dotted: edges of faces turned away
    FILLED_MARK,                 // front faces filled in their colour
    LINK_MARK,                   // a waiting point and a face it sees
    VERTEX_MARK,                 // a corner of the hull so far
    DROPPED_MARK,                // found inside earlier, left behind
    WAITING_MARK,                // in play, not yet on the hull
    TO_COME_MARK,                // still to come
    POINTED_MARK,                // the record pointed at in the page's lists
    MARK_COUNT
};
using PictureMarks = std::bitset<MARK_COUNT>;

// How the legend shows a mark: a swatch of a shape and colour, and a word.
// A mark that is a style of line in any colour has NO_COLOUR.
enum class Swatch : uint8_t { Block, Dotted, Cross, Box, Dot };
inline constexpr int NO_COLOUR = -1;
struct LegendEntry {
    Swatch swatch;
    int colour;  // as drawn in the picture
    const char* word;
};
LegendEntry legend_entry(int mark);

// Clears rect to black and draws step s of record in it; nothing is drawn
// outside it. Returns the marks it drew, for the legend.
PictureMarks draw_step_picture(const ConstructionRecord& record, int s, const StepView& view, ScreenRect rect);

// Where point i of the record lands in rect under view (the picture's own
// mapping), for tests and for pointing at records.
struct PicturePixel {
    int x, y;
};
PicturePixel picture_pixel(const ConstructionRecord& record, int i, const StepView& view, ScreenRect rect);
// The point drawn nearest to pixel (x, y), within radius pixels; -1 none.
int point_at(const ConstructionRecord& record, const StepView& view, ScreenRect rect, int x, int y, int radius);
// Where every point of the record lands, with one mapping for all.
std::vector<PicturePixel> picture_pixels(const ConstructionRecord& record, const StepView& view, ScreenRect rect);
// The model point drawn at pixel (x, y) on the plane through `through` that
// faces the viewer; false when no such point is found (a pixel beyond the
// perspective's horizon).
bool picture_ground(const ConstructionRecord& record, const StepView& view, ScreenRect rect, int x, int y,
                    const double (&through)[3], double (&out)[3]);

// The legend: a swatch and a word for each mark drawn, in the order of
// PictureMark, in a row from (x, y) in the 8 x 8 font, going on in a row
// below where one would pass right. Returns the row below it.
int draw_step_legend(PictureMarks marks, int x, int y, int right = 639);
// The word of a role for a face or an edge ("seen", "horizon", "new", ...).
const char* role_word(Role role);
