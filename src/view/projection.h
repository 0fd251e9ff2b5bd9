// Constants of the projections: the oblique angle and the viewer point, which
// is both the eye of the perspective and the point faces are judged from.
#pragma once

extern const double a;   // pi/4, the receding x axis of the oblique projection
extern const double cx;  // 250
extern const double cy;  // 350
extern const double cz;  // 250
