// Projections, screen mapping and the renderings of the hull.
#pragma once

// Projection kinds: 0 perspective, 1 orthographic on OXY, 2 oblique on OXY,
// 3 orthographic on OYZ.
float XP(int x, int y, int z, int k);
float YP(int x, int y, int z, int k);

// Mapping A (XE, YE; xe, ye with c = 0) and mapping B (xe, ye with c != 0).
int XE(float xr);
int YE(float yr);
double xe(float xr, int c);
int ye(float yr, int c);

// The hull wireframe from the lists, in projection kind p.
void afisare(int p);

// Copies the hull into the vertex and face matrices (see matrices.h).
void calcule();
// The wireframe from the matrices, in perspective, with the axes.
void desen();
// One rotation step of the vertex matrix: q = 0 about OY, 1 about OZ, 2 about OX.
void rotire(int q);
// Outlines and fills the faces turned towards the viewer; c selects the mapping.
void desen1(int c);
