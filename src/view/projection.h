// Constants of the projections: the oblique angle and the viewer point, which
// is both the eye of the perspective and the point faces are judged from.
#pragma once

extern const double OBLIQUE_ANGLE;         // pi/4, the receding x axis of the oblique projection
extern const double PERSPECTIVE_EYE_X;     // 250
extern const double PERSPECTIVE_CENTRE_Y;  // 350
extern const double PERSPECTIVE_CENTRE_Z;  // 250
