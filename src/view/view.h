// Projections, screen mapping and the renderings of the hull.
#pragma once

// Projection kinds, taken by project_x, project_y and draw_hull_wireframe.
enum ProjectionKind { PROJ_PERSPECTIVE = 0, PROJ_OXY = 1, PROJ_OBLIQUE_OXY = 2, PROJ_OYZ = 3 };
float project_x(int x, int y, int z, int kind);
float project_y(int x, int y, int z, int kind);

// Mapping A (screen_x, screen_y; mapped_x, mapped_y with MAPPING_A) and
// mapping B (mapped_x, mapped_y with any other mapping).
enum MappingFlag { MAPPING_A = 0, MAPPING_B = 1 };
int screen_x(float xr);
int screen_y(float yr);
double mapped_x(float xr, int mapping);
int mapped_y(float yr, int mapping);
// A real screen coordinate truncated towards zero. One beyond int's range, or
// no number at all (a point in the eye's plane projects to infinity), is held
// at a far off-screen value, so that the line still runs off the screen.
int to_pixel(double v);

// The hull wireframe from the lists, in projection kind.
void draw_hull_wireframe(int kind);

// Copies the hull into the vertex and face matrices (see matrices.h).
void build_matrices();
// The wireframe from the matrices, in perspective, with the axes.
void draw_matrix_wireframe();
// One rotation step of the vertex matrix about axis.
enum RotationAxis { AXIS_OY = 0, AXIS_OZ = 1, AXIS_OX = 2 };
void rotate_step(int axis);
// Outlines and fills the faces turned towards the viewer, in mapping.
void fill_visible_faces(int mapping);
