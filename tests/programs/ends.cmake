# How the programs end when something outside fails them: a signal during a
# recording leaves no temporary file, the window program without an audio
# thread runs silently, every allocation failure ends with the out-of-memory
# line. The checks are in ends_test.sh.
add_library(failing_new MODULE ${CMAKE_CURRENT_LIST_DIR}/failing_new.cpp)
add_test(NAME program_ends
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/ends_test.sh $<TARGET_FILE:hulldemo-script> $<TARGET_FILE:hulldemo>
                 $<TARGET_FILE:failing_new> ${CMAKE_BINARY_DIR}/ends-test $<BOOL:${HULLDEMO_SANITIZE}>)
set_tests_properties(program_ends PROPERTIES TIMEOUT 300)
