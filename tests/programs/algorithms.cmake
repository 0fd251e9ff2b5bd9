# --algorithm in whole programs: each algorithm's hull written with --hull,
# its steps.tsv with --steps, a bad name refused, flat sets ended as the
# engine ends them. Included by the build to register the test; run with
# cmake -P (RUNNER, WINDOW, SOURCE, WORK set) to perform it.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME algorithm_option
           COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:hulldemo-script> -DWINDOW=$<TARGET_FILE:hulldemo>
                   -DSOURCE=${CMAKE_SOURCE_DIR} -DWORK=${CMAKE_BINARY_DIR}/algorithm-test
                   -P ${CMAKE_CURRENT_LIST_FILE})
  return()
endif()

cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/run_in_work.cmake)

file(WRITE ${WORK}/view.script "clock 77\nmove 400 300\nwait 100\nshot first_view\n")
# Past a step screen or a comparison (Enter goes on), then the first view.
file(WRITE ${WORK}/go-on.script "clock 77\nmove 400 300\nwait 100\nkey Enter\nwait 100\nshot first_view\n")
set(algorithms incremental giftwrap quickhull divide randomized)

# The vertex lines of an OFF file, sorted, and its three counts.
function(off_vertices file out counts)
  file(STRINGS ${file} lines REGEX "^-?[0-9]+ -?[0-9]+ -?[0-9]+$")
  list(POP_FRONT lines first)
  list(SORT lines)
  set(${out} "${lines}" PARENT_SCOPE)
  set(${counts} "${first}" PARENT_SCOPE)
endfunction()

# --- A bad name: the choices and status 2, in both programs ----------------
run(b ${RUNNER} --algorithm bubble view.script)
if(NOT b_rc EQUAL 2 OR NOT b_err MATCHES "--algorithm takes incremental\\|giftwrap\\|quickhull\\|divide\\|randomized\nusage")
  message(FATAL_ERROR "unknown algorithm: status ${b_rc}, stderr '${b_err}'")
endif()
set(ENV{DISPLAY} "")
set(ENV{SDL_VIDEODRIVER} "")
run(w ${WINDOW} --algorithm bubble)
if(NOT w_rc EQUAL 2 OR NOT w_err MATCHES "^hulldemo: --algorithm takes incremental\\|giftwrap\\|")
  message(FATAL_ERROR "unknown algorithm (window program): status ${w_rc}, stderr '${w_err}'")
endif()

# --- Flat sets end every algorithm as they end the program -----------------
file(WRITE ${WORK}/flat.txt "0 0 0\n100 0 0\n0 100 0\n70 -20 0\n")
foreach(a IN LISTS algorithms)
  run(f ${RUNNER} --out flat-${a} --points flat.txt --algorithm ${a} --hull flat.off view.script)
  if(NOT f_rc EQUAL 1 OR NOT f_out STREQUAL "All points are coplanar!\n" OR EXISTS ${WORK}/flat.off)
    message(FATAL_ERROR "${a} on a flat set: status ${f_rc}, stdout '${f_out}'")
  endif()
endforeach()

# --- The same hull from each, and steps.tsv --------------------------------
# On points that are all corners every algorithm writes the same vertices;
# on the coplanar example the corner-only algorithms agree with each other.
foreach(example all-on-hull coplanar)
  foreach(a IN LISTS algorithms)
    run(r ${RUNNER} --out ${example}-${a} --points ${SOURCE}/examples/${example}.txt --algorithm ${a}
          --hull ${example}-${a}.off view.script)
    if(NOT r_rc EQUAL 0 OR NOT EXISTS ${WORK}/${example}-${a}/first_view.png)
      message(FATAL_ERROR "${a} on ${example}: status ${r_rc} (${r_out}${r_err})")
    endif()
    off_vertices(${WORK}/${example}-${a}.off v_${a} counts_${a})
  endforeach()
  set(same giftwrap quickhull divide)
  if(example STREQUAL "all-on-hull")
    list(APPEND same randomized)
  endif()
  foreach(a IN LISTS same)
    if(NOT v_${a} STREQUAL v_giftwrap)
      message(FATAL_ERROR "${example}: ${a} has other vertices than giftwrap")
    endif()
  endforeach()
  if(example STREQUAL "all-on-hull" AND NOT v_incremental STREQUAL v_giftwrap)
    message(FATAL_ERROR "${example}: giftwrap has other vertices than the program's own construction")
  endif()
endforeach()

foreach(a giftwrap quickhull divide randomized)
  run(s ${RUNNER} --out steps-${a} --points ${SOURCE}/examples/all-on-hull.txt --algorithm ${a} --steps
        --hull steps-${a}.off go-on.script)
  set(tsv ${WORK}/steps-${a}/steps.tsv)
  # Both are written before the steps are shown: a run left in them keeps them.
  if(NOT EXISTS ${tsv} OR NOT EXISTS ${WORK}/steps-${a}.off OR NOT EXISTS ${WORK}/steps-${a}/first_view.png)
    message(FATAL_ERROR "${a} --steps: no steps.tsv or no hull file (status ${s_rc}, ${s_out}${s_err})")
  endif()
  file(STRINGS ${tsv} rows)
  list(POP_FRONT rows header)
  if(NOT header STREQUAL "k\twhat\tpoint\tmade\tdeleted\ttests\tvertices\tedges\tfaces")
    message(FATAL_ERROR "${a}: steps.tsv header '${header}'")
  endif()
  list(GET rows -1 last)
  string(REPLACE "\t" ";" last "${last}")
  list(LENGTH last fields)
  list(SUBLIST last 6 3 vef)
  list(GET vef 0 v)
  list(GET vef 1 e)
  list(GET vef 2 f)
  off_vertices(${WORK}/all-on-hull-${a}.off unused counts)
  if(NOT fields EQUAL 9 OR NOT counts STREQUAL "${v} ${f} ${e}")
    message(FATAL_ERROR "${a}: the last step (${last}) is not the hull written (${counts})")
  endif()
endforeach()

# --- --compare A B: compare.tsv, the lists with A's hull -------------------
run(c ${RUNNER} --out compare --points ${SOURCE}/examples/coplanar.txt --compare quickhull divide --hull compare.off
      go-on.script)
if(NOT c_rc EQUAL 0 OR NOT EXISTS ${WORK}/compare/compare.tsv OR NOT EXISTS ${WORK}/compare/first_view.png)
  message(FATAL_ERROR "--compare: status ${c_rc} (${c_out}${c_err})")
endif()
file(STRINGS ${WORK}/compare/compare.tsv rows)
list(LENGTH rows n)
list(GET rows 0 header)
if(NOT n EQUAL 3 OR NOT header STREQUAL "algorithm\tsteps\ttests\tmade\tdeleted\tvertices\tcorners\tedges\tfaces")
  message(FATAL_ERROR "compare.tsv: ${rows}")
endif()
foreach(i 1 2)
  list(GET rows ${i} row)
  string(REPLACE "\t" ";" row "${row}")
  list(GET row 0 name)
  list(GET row 6 corners)
  # The coplanar example's corners: the cube's eight.
  if(NOT corners EQUAL 8)
    message(FATAL_ERROR "compare.tsv: ${name} has ${corners} corners")
  endif()
endforeach()
off_vertices(${WORK}/compare.off v_compare counts_compare)
if(NOT v_compare STREQUAL v_quickhull)
  message(FATAL_ERROR "--compare quickhull divide: the hull written is not quickhull's")
endif()
foreach(bad "quickhull;bubble" "quickhull;divide;--algorithm;giftwrap")
  run(b ${RUNNER} --compare ${bad} view.script)
  if(NOT b_rc EQUAL 2 OR NOT b_err MATCHES "--compare (takes two of incremental|and --algorithm do not go together)")
    message(FATAL_ERROR "--compare ${bad}: status ${b_rc}, stderr '${b_err}'")
  endif()
endforeach()
# One name, then another option: the message is about --compare's two names,
# not about the operand the parser would find left over.
foreach(bad "giftwrap;--out;${WORK}/one" "quickhull;--algorithm;divide")
  run(b ${RUNNER} --compare ${bad} view.script)
  if(NOT b_rc EQUAL 2 OR NOT b_err MATCHES "--compare takes two of incremental" OR b_err MATCHES "operand")
    message(FATAL_ERROR "--compare ${bad}: status ${b_rc}, stderr '${b_err}'")
  endif()
endforeach()

# --- --compare A B --steps: each one's steps as --steps writes them ---------
run(cs ${RUNNER} --out compare-steps --points ${SOURCE}/examples/coplanar.txt --compare incremental divide --steps
       go-on.script)
run(si ${RUNNER} --out steps-alone-incremental --points ${SOURCE}/examples/coplanar.txt --steps go-on.script)
run(sd ${RUNNER} --out steps-alone-divide --points ${SOURCE}/examples/coplanar.txt --algorithm divide --steps
       go-on.script)
foreach(a incremental divide)
  set(pair ${WORK}/compare-steps/steps-${a}.tsv)
  set(alone ${WORK}/steps-alone-${a}/steps.tsv)
  if(NOT cs_rc EQUAL 0 OR NOT EXISTS ${pair} OR NOT EXISTS ${alone})
    message(FATAL_ERROR "--compare --steps: status ${cs_rc}, no steps-${a}.tsv or no steps.tsv (${cs_out}${cs_err})")
  endif()
  file(READ ${pair} pair_text)
  file(READ ${alone} alone_text)
  if(NOT pair_text STREQUAL alone_text)
    message(FATAL_ERROR "--compare --steps: steps-${a}.tsv is not the steps.tsv of ${a} --steps")
  endif()
endforeach()
if(EXISTS ${WORK}/compare-steps/steps.tsv)
  message(FATAL_ERROR "--compare --steps wrote a steps.tsv beside the two")
endif()
