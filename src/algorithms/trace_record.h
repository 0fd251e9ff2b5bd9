// An algorithm's trace in the shape of the step screen's recorded
// construction (hull/construction_record.h), so that the screen shows any
// algorithm's steps. Built only where that record exists.
#pragma once

#if __has_include("hull/construction_record.h")
#define HULLDEMO_HAS_CONSTRUCTION_RECORD 1
#include "algorithms/algorithms.h"
#include "hull/construction_record.h"

ConstructionRecord TraceToRecord(const Trace& trace, Algorithm algorithm);
#endif
