# The fuzz targets of the script parser and of the point file reader. Built
# with clang's libFuzzer by "make fuzz" (HULLDEMO_FUZZ); the ordinary test
# build replays their corpora through a plain driver, so every test run (and
# the sanitized one) feeds the parsers the inputs that once mattered.

# hulldemo_fuzz_target(FUZZER REPLAY TEST CORPUS LIBRARY SOURCES...): the
# libFuzzer program FUZZER, and the replay program REPLAY run on the folder
# CORPUS as the test TEST, both of SOURCES linked with LIBRARY.
function(hulldemo_fuzz_target fuzzer replay test corpus library)
  if(HULLDEMO_FUZZ)
    add_executable(${fuzzer} ${ARGN})
    target_link_libraries(${fuzzer} PRIVATE ${library})
    target_compile_options(${fuzzer} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${fuzzer} PRIVATE -fsanitize=fuzzer,address,undefined)
  endif()
  if(HULLDEMO_TESTS)
    add_executable(${replay} ${PROJECT_SOURCE_DIR}/tests/fuzz/replay_main.cpp ${ARGN})
    target_link_libraries(${replay} PRIVATE ${library})
    add_test(NAME ${test} COMMAND ${replay} ${PROJECT_SOURCE_DIR}/tests/fuzz/${corpus})
  endif()
endfunction()

hulldemo_fuzz_target(script-parser-fuzz script_parser_replay script_parser_corpus corpus hull_platform
  ${PROJECT_SOURCE_DIR}/tests/fuzz/script_parser_fuzz.cpp
  ${PROJECT_SOURCE_DIR}/src/backends/script/parser.cpp)
hulldemo_fuzz_target(point-file-fuzz point_file_replay point_file_corpus points hull_points
  ${PROJECT_SOURCE_DIR}/tests/fuzz/point_file_fuzz.cpp)
