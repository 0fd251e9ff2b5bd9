// A hook that long work calls at a cheap rate, so that the program can show
// how far the work has come, give its host a turn and let the user stop it
// (the hook then ends the program: it never returns into work it stopped).
// The algorithms call it every PROGRESS_TESTS orientation tests with their
// tests so far and no total; the recorded construction every PROGRESS_STEPS
// points with the points visited and their number. (The plain construction
// has its own report, ConstructHullWithProgress.)
#pragma once

inline constexpr long PROGRESS_TESTS = 1L << 16;
inline constexpr long PROGRESS_STEPS = 4096;

// Set by the program around a build; none (nullptr) otherwise. total = 0:
// the end is not known beforehand, done counts tests.
inline void (*work_progress_hook)(long done, long total) = nullptr;

// After each counted test.
inline void NoteWork(long tests) {
    if ((tests % PROGRESS_TESTS) == 0 && work_progress_hook) work_progress_hook(tests, 0);
}

// After each point visited of total.
inline void NoteSteps(long done, long total) {
    if ((done % PROGRESS_STEPS) == 0 && work_progress_hook) work_progress_hook(done, total);
}
