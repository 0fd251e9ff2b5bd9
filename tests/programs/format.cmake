# The tree follows one style, .clang-format at the top: every C++ source and
# header of src/, tests/, bench/ and tools/ is as clang-format leaves it.
find_program(CLANG_FORMAT NAMES clang-format-14 clang-format REQUIRED)
file(GLOB_RECURSE format_sources CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h
     ${PROJECT_SOURCE_DIR}/tests/*.cpp ${PROJECT_SOURCE_DIR}/tests/*.h
     ${PROJECT_SOURCE_DIR}/bench/*.cpp ${PROJECT_SOURCE_DIR}/bench/*.h
     ${PROJECT_SOURCE_DIR}/tools/*.cpp ${PROJECT_SOURCE_DIR}/tools/*.h)
list(FILTER format_sources EXCLUDE REGEX "/node_modules/")
add_test(NAME format COMMAND ${CLANG_FORMAT} --dry-run --Werror ${format_sources})
