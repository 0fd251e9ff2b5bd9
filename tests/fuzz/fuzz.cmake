# The fuzz targets of the script parser and of the point file reader. Built
# with clang's libFuzzer by "make fuzz" (HULLDEMO_FUZZ); the ordinary test
# build replays their corpora through a plain driver, so every test run (and
# the sanitized one) feeds the parsers the inputs that once mattered.
set(SCRIPT_PARSER_SOURCES
    ${PROJECT_SOURCE_DIR}/tests/fuzz/script_parser_fuzz.cpp
    ${PROJECT_SOURCE_DIR}/src/backends/script/parser.cpp)

if(HULLDEMO_FUZZ)
  add_executable(script-parser-fuzz ${SCRIPT_PARSER_SOURCES})
  target_link_libraries(script-parser-fuzz PRIVATE hull_platform)
  target_compile_options(script-parser-fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(script-parser-fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
endif()

if(HULLDEMO_TESTS)
  add_executable(script_parser_replay ${PROJECT_SOURCE_DIR}/tests/fuzz/replay_main.cpp ${SCRIPT_PARSER_SOURCES})
  target_link_libraries(script_parser_replay PRIVATE hull_platform)
  add_test(NAME script_parser_corpus COMMAND script_parser_replay ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus)
endif()

set(POINT_FILE_SOURCES ${PROJECT_SOURCE_DIR}/tests/fuzz/point_file_fuzz.cpp)
if(HULLDEMO_FUZZ)
  add_executable(point-file-fuzz ${POINT_FILE_SOURCES})
  target_link_libraries(point-file-fuzz PRIVATE hull_engine)
  target_compile_options(point-file-fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(point-file-fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
endif()
if(HULLDEMO_TESTS)
  add_executable(point_file_replay ${PROJECT_SOURCE_DIR}/tests/fuzz/replay_main.cpp ${POINT_FILE_SOURCES})
  target_link_libraries(point_file_replay PRIVATE hull_engine)
  add_test(NAME point_file_corpus COMMAND point_file_replay ${PROJECT_SOURCE_DIR}/tests/fuzz/points)
endif()
