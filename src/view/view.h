// Projections, screen mapping and the renderings of the hull.
#pragma once

// Projection kinds, the k of XP and YP and the p of afisare.
enum ProjectionKind { PROJ_PERSPECTIVE = 0, PROJ_OXY = 1, PROJ_OBLIQUE_OXY = 2, PROJ_OYZ = 3 };
float XP(int x, int y, int z, int k);
float YP(int x, int y, int z, int k);
// The same projections of a point with real coordinates (a turned view),
// unrounded: XP and YP are these, for whole coordinates, as floats.
double projected_x(double x, double y, double z, int k);
double projected_y(double x, double y, double z, int k);

// Mapping A (XE, YE; xe, ye with c = 0) and mapping B (xe, ye with c != 0).
enum MappingFlag { MAPPING_A = 0, MAPPING_B = 1 };
int XE(float xr);
int YE(float yr);
double xe(float xr, int c);
int ye(float yr, int c);
// A real screen coordinate truncated towards zero. One beyond int's range, or
// no number at all (a point in the eye's plane projects to infinity), is held
// at a far off-screen value, so that the line still runs off the screen.
int to_pixel(double v);

// The hull wireframe from the lists, in projection kind p.
void afisare(int p);

// Copies the hull into the vertex and face matrices (see matrices.h).
void calcule();
// The wireframe from the matrices, in perspective, with the axes.
void desen();
// One rotation step of the vertex matrix about axis q.
enum RotationAxis { AXIS_OY = 0, AXIS_OZ = 1, AXIS_OX = 2 };
void rotire(int q);
// Outlines and fills the faces turned towards the viewer; c selects the mapping.
void desen1(int c);
