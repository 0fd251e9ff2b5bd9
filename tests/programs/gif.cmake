# The runner's GIF recording, decoded and checked against its PNG shots.
add_executable(test_gif ${CMAKE_CURRENT_LIST_DIR}/gif_test.cpp)
target_link_libraries(test_gif PRIVATE PNG::PNG GIF::GIF GTest::gtest GTest::gtest_main)
target_include_directories(test_gif PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(test_gif PRIVATE
  HULLDEMO_BINARY_DIR="${PROJECT_BINARY_DIR}"
  HULLDEMO_RUNNER="$<TARGET_FILE:hulldemo-script>")
add_dependencies(test_gif hulldemo-script)
gtest_discover_tests(test_gif DISCOVERY_TIMEOUT 60)
