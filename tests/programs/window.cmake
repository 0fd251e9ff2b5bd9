# The window backend under a private X server, driven by a real pointer and
# keyboard (xdotool). Skipped when Xvfb or xdotool is missing.
find_program(XVFB_EXECUTABLE Xvfb)
find_program(XDOTOOL_EXECUTABLE xdotool)
find_package(X11)
add_executable(window_probe ${CMAKE_CURRENT_LIST_DIR}/window_probe.cpp)
target_link_libraries(window_probe PRIVATE hull_backend_sdl)
target_include_directories(window_probe PRIVATE ${PROJECT_SOURCE_DIR}/tests)
if(XVFB_EXECUTABLE AND XDOTOOL_EXECUTABLE AND X11_FOUND)
  # Launch to first picture, memory and idle use of the real program.
  add_executable(x_screen ${CMAKE_CURRENT_LIST_DIR}/x_screen.cpp)
  target_link_libraries(x_screen PRIVATE X11::X11)
  add_test(NAME window_backend
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/window_test.sh $<TARGET_FILE:window_probe>
                   ${CMAKE_BINARY_DIR}/window_test ${Python3_EXECUTABLE}
                   $<TARGET_FILE:x_screen> $<TARGET_FILE:hulldemo> $<BOOL:${HULLDEMO_SANITIZE}>)
  # Leaks are checked; those of system libraries are suppressed by name.
  set(window_env "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan-suppressions.txt:print_suppressions=0")
  if(HULLDEMO_SANITIZE)
    list(APPEND window_env "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1")
  endif()
  set_tests_properties(window_backend PROPERTIES TIMEOUT 180 ENVIRONMENT "${window_env}")
  add_test(NAME window_steps
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/window_steps_test.sh $<TARGET_FILE:hulldemo>
                   ${CMAKE_BINARY_DIR}/window_steps_test $<TARGET_FILE:x_screen>)
  set_tests_properties(window_steps PROPERTIES TIMEOUT 120 ENVIRONMENT "${window_env}")
  add_test(NAME window_edit
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/window_edit_test.sh $<TARGET_FILE:hulldemo>
                   ${CMAKE_BINARY_DIR}/window_edit_test $<TARGET_FILE:x_screen>)
  set_tests_properties(window_edit PROPERTIES TIMEOUT 120 ENVIRONMENT "${window_env}")
  add_test(NAME window_message
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/window_message_test.sh $<TARGET_FILE:hulldemo>
                   ${CMAKE_BINARY_DIR}/window_message_test)
  set_tests_properties(window_message PROPERTIES TIMEOUT 60 ENVIRONMENT "${window_env}")
  add_test(NAME window_stop
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/window_stop_test.sh $<TARGET_FILE:hulldemo>
                   ${CMAKE_BINARY_DIR}/window_stop_test $<BOOL:${HULLDEMO_SANITIZE}>)
  set_tests_properties(window_stop PROPERTIES TIMEOUT 240 ENVIRONMENT "${window_env}")
else()
  message(STATUS "Xvfb, xdotool or Xlib not found: the window test is not run")
endif()
