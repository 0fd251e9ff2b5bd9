// HULL_ADDRESS_SANITIZER is defined when the engine is built with the address
// sanitizer: its own free lists then give way to the heap, so that a read
// after a free is caught. Shared by the engine's own files, and read by the
// tests' kUnderAddressSanitizer (tests/support/sanitizer.h).
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define HULL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HULL_ADDRESS_SANITIZER 1
#endif
#endif
