// Opens the graphics mode.
#pragma once

void init();
