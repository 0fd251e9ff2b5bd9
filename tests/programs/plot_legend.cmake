# The committed plot of the algorithms' work (make screenshots draws it).
add_executable(plot_legend_test ${CMAKE_CURRENT_LIST_DIR}/plot_legend_test.cpp)
target_compile_definitions(plot_legend_test PRIVATE PLOT_PNG="${CMAKE_SOURCE_DIR}/docs/screenshots/algorithm-tests.png")
target_link_libraries(plot_legend_test PRIVATE PNG::PNG GTest::gtest GTest::gtest_main)
gtest_discover_tests(plot_legend_test)
