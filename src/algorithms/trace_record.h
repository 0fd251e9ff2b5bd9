// An algorithm's trace as the step screen's recorded construction
// (hull/construction_record.h), so that the screen shows any algorithm's
// steps.
#pragma once

#include "algorithms/algorithms.h"
#include "hull/construction_record.h"

ConstructionRecord TraceToRecord(const Trace& trace, Algorithm algorithm);
