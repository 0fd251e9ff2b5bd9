// A hook that long work calls at a cheap rate, so that the program can show
// how far the work has come, give its host a turn and let the user stop it
// (the hook then ends the program: it never returns into work it stopped).
// The algorithms call it every PROGRESS_TESTS orientation tests with their
// tests so far; the engine's construction has its own report
// (ConstructHullWithProgress).
#pragma once

inline constexpr long PROGRESS_TESTS = 1L << 16;

// Set by the program around a build; none (nullptr) otherwise.
inline void (*work_progress_hook)(long tests) = nullptr;

// After each counted test: the hook, every PROGRESS_TESTS of them.
inline void NoteWork(long tests)
{
    if ((tests & (PROGRESS_TESTS - 1)) == 0 && work_progress_hook) work_progress_hook(tests);
}
