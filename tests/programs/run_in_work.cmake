# For the program tests run with cmake -P, which include it:
#   run(VAR COMMAND...)  runs COMMAND in WORK and sets VAR_rc, VAR_out, VAR_err.
include_guard(GLOBAL)

function(run out_var)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_var}_rc "${rc}" PARENT_SCOPE)
  set(${out_var}_out "${out}" PARENT_SCOPE)
  set(${out_var}_err "${err}" PARENT_SCOPE)
endfunction()
