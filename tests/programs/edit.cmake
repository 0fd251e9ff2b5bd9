# The edit screen under the runner: each change's hull against qconvex's,
# the saved points read back (edit_test.sh).
add_test(NAME program_edit
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/edit_test.sh $<TARGET_FILE:hulldemo-script> ${CMAKE_BINARY_DIR}/edit-test)
set_tests_properties(program_edit PROPERTIES TIMEOUT 300)
