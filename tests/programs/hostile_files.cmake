# Files that would make the program hold more than they hold, inputs that
# never end or never come, outputs over inputs, names that would drive the
# terminal. Included by the build to register the test; run with cmake -P
# (RUNNER, WORK, SANITIZED set) to perform it.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME hostile_files
           COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:hulldemo-script> -DWORK=${CMAKE_BINARY_DIR}/hostile-test
                   -DSANITIZED=${HULLDEMO_SANITIZE} -P ${CMAKE_CURRENT_LIST_FILE})
  return()
endif()

cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/run_in_work.cmake)
file(WRITE ${WORK}/wait.script "wait 100\n")

function(expect_refusal what expected)
  run(r ${ARGN})
  if(NOT r_rc EQUAL 2 OR NOT r_err STREQUAL "${expected}\n" OR EXISTS ${WORK}/out)
    message(FATAL_ERROR "${what}: status ${r_rc}, stderr '${r_err}', expected '${expected}'")
  endif()
endfunction()

# --- Counts that lie, read under a memory cap of 200 MB ---------------------
# (The sanitizers reserve far more address space than any cap allows: there
# the files are read without it.)
set(header_vertices "element vertex 4\nproperty float x\nproperty float y\nproperty float z\n")
set(header "ply\nformat ascii 1.0\n${header_vertices}")
set(tetra "0 0 0\n1 0 0\n0 1 0\n0 0 1\n")
set(face "element face 1\nproperty list uchar int vertex_indices\nend_header\n")
file(WRITE ${WORK}/list.ply "${header}${face}${tetra}200000000 0 1 2\n")
file(WRITE ${WORK}/list-g.ply "${header}${face}${tetra}1000000000 0 1 2\n")
file(WRITE ${WORK}/faces.ply "${header}element face 4000000000\nproperty list uchar int vertex_indices\nend_header\n${tetra}3 0 1 2\n")
file(WRITE ${WORK}/vertices.ply "ply\nformat ascii 1.0\nelement vertex 16000000\nproperty double x\nproperty double y\nproperty double z\nend_header\n${tetra}")
set(capped sh -c "ulimit -v 200000 && exec \"$0\" \"$@\"" ${RUNNER})
if(SANITIZED)
  set(capped ${RUNNER})
endif()
expect_refusal("an ASCII PLY list of 2e8 items" "list.ply:14: a list of 200000000 items, the line holds 3"
               ${capped} --out out --points list.ply wait.script)
expect_refusal("an ASCII PLY list of 1e9 items" "list-g.ply:14: a list of 1000000000 items, the line holds 3"
               ${capped} --out out --points list-g.ply wait.script)
expect_refusal("4e9 faces in a few bytes"
               "faces.ply:9: the header declares 4000000004 lines, more than the 32 bytes after it can hold"
               ${capped} --out out --points faces.ply wait.script)
expect_refusal("16 M vertices in a few bytes"
               "vertices.ply:7: the header declares 16000000 lines, more than the 24 bytes after it can hold"
               ${capped} --out out --points vertices.ply wait.script)

# --- Inputs that never end or never come ------------------------------------
expect_refusal("a device" "/dev/zero: cannot read: a device or socket, not a file"
               ${RUNNER} --out out --points /dev/zero wait.script)
execute_process(COMMAND mkfifo ${WORK}/fifo)
execute_process(COMMAND ${RUNNER} --out out --points fifo wait.script WORKING_DIRECTORY ${WORK} TIMEOUT 2
                RESULT_VARIABLE f_rc ERROR_VARIABLE f_err)
if(NOT f_err STREQUAL "fifo: waiting for data from the FIFO (Ctrl+C ends the program)\n")
  message(FATAL_ERROR "a FIFO without a writer: status '${f_rc}', stderr '${f_err}'")
endif()
# A pipe with a writer is read as a file is.
run(p sh -c "printf '${tetra}' | \"$0\" --out piped --points /dev/stdin wait.script" ${RUNNER})
if(NOT p_rc EQUAL 0)
  message(FATAL_ERROR "points from a pipe: status ${p_rc}, stderr '${p_err}'")
endif()

# --- An output may not be one of the inputs, through any link ---------------
file(WRITE ${WORK}/mine.txt "${tetra}")
file(CREATE_LINK mine.txt ${WORK}/soft.txt SYMBOLIC)
file(CREATE_LINK ${WORK}/mine.txt ${WORK}/hard.txt)
file(COPY_FILE ${WORK}/wait.script ${WORK}/my.script)
foreach(row "--points mine.txt --hull mine.txt|--hull mine.txt would overwrite --points mine.txt"
            "--points soft.txt --hull mine.txt|--hull mine.txt would overwrite --points soft.txt"
            "--points mine.txt --hull hard.txt|--hull hard.txt would overwrite --points mine.txt"
            "--gif my.script|--gif my.script would overwrite the script my.script")
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 args)
  list(GET row 1 said)
  separate_arguments(args)
  expect_refusal("${args}" "hulldemo-script: ${said}: an output may not be one of the run's inputs"
                 ${RUNNER} --out out ${args} my.script)
endforeach()
expect_refusal("two outputs in one file" "hulldemo-script: --gif ./h.gif and --hull h.gif are one file: each output needs its own"
               ${RUNNER} --out out --hull h.gif --gif ./h.gif my.script)
file(READ ${WORK}/mine.txt kept)
file(READ ${WORK}/my.script kept_script)
if(NOT kept STREQUAL "${tetra}" OR NOT kept_script STREQUAL "wait 100\n" OR EXISTS ${WORK}/h.gif)
  message(FATAL_ERROR "an input was written over")
endif()

# --- A PLY header line that is no keyword is read as a comment, and said ----
file(WRITE ${WORK}/modeller.ply "ply\nformat ascii 1.0\nCreated by a modeller\n${header_vertices}end_header\n${tetra}")
run(n ${RUNNER} --out noted --points modeller.ply wait.script)
if(NOT n_rc EQUAL 0 OR NOT n_err STREQUAL
   "modeller.ply:3: 'Created' is no PLY header keyword: the line is taken as a comment\n")
  message(FATAL_ERROR "a header line that is no keyword: status ${n_rc}, stderr '${n_err}'")
endif()

# --- A name's control bytes never reach the terminal; UTF-8 is shown --------
string(ASCII 27 esc)
string(ASCII 7 bel)
set(name "${esc}]0;X${bel}${esc}[31mrouge-é.txt")
file(WRITE "${WORK}/${name}" "0 0 0\n1.5 0 0\n0 1 0\n0 0 1\n")
run(m ${RUNNER} --out named --points "${name}" wait.script)
if(NOT m_rc EQUAL 0 OR NOT m_err MATCHES "^\\?]0;X\\?\\?\\[31mrouge-é\\.txt: coordinates mapped onto the integer grid")
  message(FATAL_ERROR "the mapping note of a name with control bytes: status ${m_rc}, stderr '${m_err}'")
endif()
