// The fixed screen layout: title strip, drawing area and the title banners.
#pragma once

void bara();         // the empty yellow title strip
void curata();       // clears the drawing area (215, 85) - (639, 479)
void bara1(int n);   // projection banner n (0..3)
void bara2(int n);   // rotation banner n (0..4)
