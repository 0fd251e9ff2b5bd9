// The pseudo-code files, embedded at build time (tools/gen_pseudo_code.py):
// each algorithm's name and its file's text. Read only by pseudo_code.cpp.
#pragma once

struct PseudoCodeFile {
    const char* algorithm;
    const char* text;
};

extern const PseudoCodeFile PSEUDO_CODE_FILES[];
extern const int PSEUDO_CODE_FILE_COUNT;
