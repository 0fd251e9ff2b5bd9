// kUnderAddressSanitizer: whether the tests are built with the address
// sanitizer, whose allocator reports a failed allocation itself and whose
// shadow memory takes more address space than a small limit allows; the
// tests that use up memory skip there. The one detection is the engine's.
#pragma once

#include "hull/sanitizer.h"

#ifdef HULL_ADDRESS_SANITIZER
inline constexpr bool kUnderAddressSanitizer = true;
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif
