// The edit screen: points placed, moved and deleted by hand on the step
// picture, the hull rebuilt and drawn after every change. It returns the
// points as they are when the user goes on; they always have a hull then.
#pragma once

#include <span>
#include <vector>

#include "ui/button.h"
#include "view/edit_picture.h"
#include "view/step_picture.h"

std::vector<GridPoint> run_edit_screen(std::vector<GridPoint> points);

// The view the screen starts with, and R and 1-4 give: projection kind at
// the fit of the points' box, each side at least ten units; the box stays
// while the points change, so the picture keeps its scale.
StepView edit_fitted_view(const std::vector<GridPoint>& points, int kind);

// Its buttons at rest: Undo, Redo, Save points, Fit again, Go on.
std::span<const Button> edit_screen_buttons();

// A point is grabbed within this many pixels of the pointer.
inline constexpr int GRAB_RADIUS = 8;
// A press that travels at most this many pixels before its release is a
// click, not a drag.
inline constexpr int CLICK_TRAVEL = 2;
