# Seeded random sessions through the scripted runner (in the sanitized build
# they run under ASan and UBSan): each must end with status 0, or 1 with one
# of the engine's messages. Three tests of 100 seeds each, to run side by side.
add_executable(random_sessions ${CMAKE_CURRENT_LIST_DIR}/random_sessions.cpp)
foreach(first 0 100 200)
  add_test(NAME random_sessions_${first}
           COMMAND random_sessions $<TARGET_FILE:hulldemo-script> ${CMAKE_BINARY_DIR}/random-sessions-${first} ${first} 100)
  set_tests_properties(random_sessions_${first} PROPERTIES TIMEOUT 600)
endforeach()
