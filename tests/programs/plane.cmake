# --plane in whole programs: each algorithm's steps.tsv ending in the same
# corners, a file of x y lines and one of x y z (z ignored after a note)
# giving the same steps, the chooser's example the same as its file, two
# side by side with compare.tsv, sets without area ended with their line,
# bad files, names and mixes refused.
# Included by the build to register the test; run with cmake -P (RUNNER,
# SOURCE, WORK set) to perform it.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME plane_option
           COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:hulldemo-script> -DSOURCE=${CMAKE_SOURCE_DIR}
                   -DWORK=${CMAKE_BINARY_DIR}/plane-test -P ${CMAKE_CURRENT_LIST_FILE})
  return()
endif()

cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/run_in_work.cmake)

# Past the step screen (Enter goes on), then the farewell's key.
file(WRITE ${WORK}/go-on.script "clock 77\nmove 400 300\nwait 100\nkey End\nwait 100\nshot last\nkey Enter\nwait 100\n")
set(example ${SOURCE}/examples/plane.txt)

# --- Every algorithm: status 0, its steps ending in the example's corners ---
foreach(a graham andrew jarvis quickhull divide incremental chan)
  run(r ${RUNNER} --out ${a} --plane --algorithm ${a} --points ${example} go-on.script)
  file(STRINGS ${WORK}/${a}/steps.tsv rows)
  list(GET rows 0 header)
  list(GET rows -1 last)
  if(NOT r_rc EQUAL 0 OR NOT r_err STREQUAL "" OR NOT header STREQUAL "k\twhat\tpoint\tstack_or_chain\ttests"
     OR NOT last MATCHES "^[0-9]+\thull\t-\t6 0 (1|11) 10 3 8 4\t[0-9]+$" OR NOT EXISTS ${WORK}/${a}/last.png)
    message(FATAL_ERROR "${a}: status ${r_rc}, stderr '${r_err}', last row '${last}'")
  endif()
endforeach()

# --- x y z: z ignored after a note, the same steps --------------------------
file(STRINGS ${example} lines REGEX "^[0-9]")
list(TRANSFORM lines APPEND " 5")
list(JOIN lines "\n" xyz)
file(WRITE ${WORK}/example-xyz.txt "${xyz}\n")
run(z ${RUNNER} --out xyz --plane --points example-xyz.txt go-on.script)
file(READ ${WORK}/xyz/steps.tsv xyz_steps)
file(READ ${WORK}/graham/steps.tsv xy_steps)
if(NOT z_rc EQUAL 0 OR NOT z_err STREQUAL "example-xyz.txt: the points are taken in the plane: z is ignored\n"
   OR NOT xyz_steps STREQUAL xy_steps)
  message(FATAL_ERROR "x y z file: status ${z_rc}, stderr '${z_err}', steps differ: ${xyz_steps}")
endif()

# --- The chooser's example is the file's --------------------------------------
file(WRITE ${WORK}/example.script "clock 77\nmove 150 45\nwait 100\nclick\nwait 100\nkey Enter\nwait 100\n")
run(c ${RUNNER} --out chooser --plane example.script)
file(READ ${WORK}/chooser/steps.tsv chooser_steps)
if(NOT c_rc EQUAL 0 OR NOT chooser_steps STREQUAL xy_steps)
  message(FATAL_ERROR "the chooser's example: status ${c_rc}, steps '${chooser_steps}'")
endif()
# Random points: 30 in a thin strip.
file(WRITE ${WORK}/random.script
     "clock 77\nmove 450 45\nwait 100\nclick\nwait 100\ntype 30\nkey Enter\nwait 100\nmove 100 305\nwait 100\nclick\nwait 100\nkey End\nwait 100\nshot strip\n")
run(s ${RUNNER} --out random --plane --algorithm quickhull random.script)
file(STRINGS ${WORK}/random/steps.tsv random_rows)
list(GET random_rows -1 random_last)
if(NOT s_rc EQUAL 0 OR NOT random_last MATCHES "\thull\t-\t[0-9 ]+\t[0-9]+$" OR NOT EXISTS ${WORK}/random/strip.png)
  message(FATAL_ERROR "random points in a strip: status ${s_rc}, last row '${random_last}'")
endif()

# --- Sets without area: their line on standard output, status 1 ------------
foreach(case "collinear|0 0\n2 2\n1 1\n5 5\n|All points are collinear!"
             "coincide|3 4\n3 4\n|All points coincide!")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 content)
  list(GET parts 2 message)
  string(REPLACE "\\n" "\n" content "${content}")
  file(WRITE ${WORK}/${name}.txt "${content}")
  run(f ${RUNNER} --out ${name} --plane --points ${name}.txt go-on.script)
  if(NOT f_rc EQUAL 1 OR NOT f_out STREQUAL "${message}\n")
    message(FATAL_ERROR "${name}: status ${f_rc}, stdout '${f_out}'")
  endif()
endforeach()

# --- Two side by side: compare.tsv, the same corners -------------------------
run(p ${RUNNER} --out compare --plane --compare andrew jarvis --points ${example} go-on.script)
file(READ ${WORK}/compare/compare.tsv compare_tsv)
if(NOT p_rc EQUAL 0 OR NOT compare_tsv MATCHES "^algorithm\tsteps\ttests\tcorners\nandrew\t42\t34\t7\njarvis\t[0-9]+\t69\t7\n$")
  message(FATAL_ERROR "--plane --compare: status ${p_rc}, compare.tsv '${compare_tsv}'")
endif()
foreach(second giftwrap bubble)
  run(q ${RUNNER} --plane --compare andrew ${second} go-on.script)
  if(NOT q_rc EQUAL 2 OR NOT q_err MATCHES "--compare with --plane takes two of graham\\|andrew")
    message(FATAL_ERROR "--plane --compare andrew ${second}: status ${q_rc}, stderr '${q_err}'")
  endif()
endforeach()

# --- Refused: a bad line, an unknown name, options that do not go with it ---
file(WRITE ${WORK}/bad.txt "1 2\n3 x\n")
run(b ${RUNNER} --out bad --plane --points bad.txt go-on.script)
if(NOT b_rc EQUAL 2 OR NOT b_err MATCHES "^bad.txt:2: " OR EXISTS ${WORK}/bad)
  message(FATAL_ERROR "a bad line: status ${b_rc}, stderr '${b_err}'")
endif()
run(n ${RUNNER} --plane --algorithm giftwrap go-on.script)
if(NOT n_rc EQUAL 2 OR NOT n_err MATCHES
   "--algorithm with --plane takes graham\\|andrew\\|jarvis\\|quickhull\\|divide\\|incremental\\|chan\nusage")
  message(FATAL_ERROR "an unknown plane algorithm: status ${n_rc}, stderr '${n_err}'")
endif()
foreach(mix "--hull;x.off" "--set;ball")
  run(m ${RUNNER} --plane ${mix} go-on.script)
  list(GET mix 0 option)
  if(NOT m_rc EQUAL 2 OR NOT m_err MATCHES "${option} does not go with --plane")
    message(FATAL_ERROR "--plane ${mix}: status ${m_rc}, stderr '${m_err}'")
  endif()
endforeach()
