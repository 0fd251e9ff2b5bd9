# One whole session of the scripted runner, its shots and tones checked.
add_executable(session_check ${CMAKE_CURRENT_LIST_DIR}/session_check.cpp)
# The layout's tables are constants: nothing of the program is linked in.
target_link_libraries(session_check PRIVATE hull_layout hull_platform PNG::PNG)

set(SESSION_OUT ${CMAKE_BINARY_DIR}/session-out)
add_test(NAME session_clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${SESSION_OUT})
add_test(NAME session_run
         COMMAND hulldemo-script --out ${SESSION_OUT} ${CMAKE_SOURCE_DIR}/tests/scripts/session.script)
add_test(NAME session_check COMMAND session_check ${SESSION_OUT})
set_tests_properties(session_clean PROPERTIES FIXTURES_SETUP session_clean)
set_tests_properties(session_run PROPERTIES FIXTURES_REQUIRED session_clean FIXTURES_SETUP session_out)
set_tests_properties(session_check PROPERTIES FIXTURES_REQUIRED session_out)
