# --delaunay in whole programs: every 3-D algorithm's run on the plane's
# example writing delaunay.tsv, a pick's shot and a voronoi NAME table; the
# lifted hull with --hull; wide coordinates fitted with a note; sets without
# area ended with their line; mixes and misplaced commands refused.
# Included by the build to register the test; run with cmake -P (RUNNER,
# SOURCE, WORK set) to perform it.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME delaunay_option
           COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:hulldemo-script> -DSOURCE=${CMAKE_SOURCE_DIR}
                   -DWORK=${CMAKE_BINARY_DIR}/delaunay-test -P ${CMAKE_CURRENT_LIST_FILE})
  return()
endif()

cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/run_in_work.cmake)

set(example ${SOURCE}/examples/plane.txt)
file(WRITE ${WORK}/pick.script
     "clock 77\nmove 400 300\nwait 100\nkey End\nwait 100\npick 6 6\nwait 100\nshot picked\nvoronoi cells\nkey Enter\nwait 100\n")
file(WRITE ${WORK}/go-on.script "clock 77\nmove 400 300\nwait 100\nkey End\nwait 100\nkey Enter\nwait 100\n")

# --- Every algorithm: the same triangulation, a shot, the Voronoi table -----
# The example's 12 points, one repeated: 11 distinct, 7 on the hull and one
# on its edge, so 2 * 11 - 2 - 8 = 12 triangles.
foreach(a incremental giftwrap quickhull divide randomized)
  run(r ${RUNNER} --out ${a} --delaunay --algorithm ${a} --points ${example} pick.script)
  file(STRINGS ${WORK}/${a}/delaunay.tsv rows)
  list(LENGTH rows n)
  list(GET rows 0 header)
  file(STRINGS ${WORK}/${a}/cells.tsv cells)
  list(GET cells 0 cells_header)
  if(NOT r_rc EQUAL 0 OR NOT r_err STREQUAL "" OR NOT header STREQUAL "a\tb\tc" OR NOT n EQUAL 13
     OR NOT cells_header STREQUAL "kind\tleft\tright\tp\tq\tx1\ty1\tx2\ty2" OR NOT EXISTS ${WORK}/${a}/picked.png)
    message(FATAL_ERROR "${a}: status ${r_rc}, stderr '${r_err}', ${n} rows, header '${header}', cells '${cells_header}'")
  endif()
  file(READ ${WORK}/${a}/delaunay.tsv triangles)
  if(DEFINED first_triangles AND NOT triangles STREQUAL first_triangles)
    message(FATAL_ERROR "${a}: delaunay.tsv differs from incremental's")
  endif()
  set(first_triangles "${triangles}")
endforeach()

# A voronoi name that cannot be written is found before the program starts.
file(MAKE_DIRECTORY ${WORK}/taken/cells.tsv)
run(k ${RUNNER} --out taken --delaunay --points ${example} pick.script)
if(NOT k_rc EQUAL 2 OR NOT k_err MATCHES "cannot write .*cells.tsv" OR EXISTS ${WORK}/taken/delaunay.tsv)
  message(FATAL_ERROR "a voronoi name taken by a folder: status ${k_rc}, stderr '${k_err}'")
endif()

# --- --hull writes the lifted hull: 11 vertices on the paraboloid -----------
run(h ${RUNNER} --out hull --delaunay --points ${example} --hull ${WORK}/lifted.off go-on.script)
file(STRINGS ${WORK}/lifted.off off LIMIT_COUNT 2)
list(GET off 1 counts)
if(NOT h_rc EQUAL 0 OR NOT counts MATCHES "^11 18 27$")
  message(FATAL_ERROR "--hull: status ${h_rc}, stderr '${h_err}', counts '${counts}'")
endif()

# Points on one circle lift into a plane: triangulated, but no hull to write.
file(WRITE ${WORK}/circle.txt "5 0\n0 5\n-5 0\n0 -5\n3 4\n")
run(o ${RUNNER} --out circle --delaunay --points circle.txt go-on.script)
file(STRINGS ${WORK}/circle/delaunay.tsv circle_rows)
list(LENGTH circle_rows circle_n)
run(oh ${RUNNER} --out circle-hull --delaunay --points circle.txt --hull ${WORK}/circle.off go-on.script)
if(NOT o_rc EQUAL 0 OR NOT circle_n EQUAL 4 OR NOT oh_rc EQUAL 1 OR NOT oh_out MATCHES "lift is flat"
   OR EXISTS ${WORK}/circle.off)
  message(FATAL_ERROR "on one circle: status ${o_rc}, ${circle_n} rows; with --hull status ${oh_rc}, '${oh_out}'")
endif()

# --- Wide coordinates are fitted onto the lift's grid, said once ------------
file(WRITE ${WORK}/wide.txt "0 0\n100000 0\n0 100000\n100000 100000\n50000.5 40000\n")
run(w ${RUNNER} --out wide --delaunay --points wide.txt go-on.script)
file(STRINGS ${WORK}/wide/delaunay.tsv wide_rows)
list(LENGTH wide_rows wide_n)
if(NOT w_rc EQUAL 0 OR NOT w_err MATCHES "points mapped onto the lift's grid of \\+-724" OR NOT wide_n EQUAL 5)
  message(FATAL_ERROR "wide file: status ${w_rc}, stderr '${w_err}', ${wide_n} rows")
endif()

# A thin set the fit flattens is blamed on the fit.
file(WRITE ${WORK}/thin.txt "-100000 0\n100000 1\n0 3\n")
run(t ${RUNNER} --out thin --delaunay --points thin.txt go-on.script)
if(NOT t_rc EQUAL 1 OR NOT t_out MATCHES "^After mapping onto the lift's grid of \\+-724 the points have no area")
  message(FATAL_ERROR "thin file: status ${t_rc}, stdout '${t_out}'")
endif()

# --- Sets without area end with their line and status 1 ---------------------
file(WRITE ${WORK}/line.txt "0 0\n1 1\n2 2\n5 5\n")
file(WRITE ${WORK}/point.txt "3 3\n3 3\n")
foreach(name line point)
  run(f ${RUNNER} --out ${name} --delaunay --points ${name}.txt go-on.script)
  if(NOT f_rc EQUAL 1 OR NOT f_out MATCHES "^All points (are collinear|coincide)!" OR EXISTS ${WORK}/${name}/delaunay.tsv)
    message(FATAL_ERROR "${name}: status ${f_rc}, stdout '${f_out}'")
  endif()
endforeach()

# --- Mixes refused; the Delaunay commands only on the Delaunay screen -------
foreach(other "--plane" "--compare;incremental;giftwrap" "--set;ball" "--edit")
  run(m ${RUNNER} --delaunay ${other} go-on.script)
  if(NOT m_rc EQUAL 2 OR NOT m_err MATCHES "does not go with --delaunay")
    message(FATAL_ERROR "--delaunay ${other}: status ${m_rc}, stderr '${m_err}'")
  endif()
endforeach()
file(WRITE ${WORK}/misplaced.script "clock 77\nwait 100\npick 1 1\nwait 100\n")
run(p ${RUNNER} --out misplaced --plane --points ${example} misplaced.script)
if(NOT p_rc EQUAL 2 OR NOT p_err MATCHES "pick: no triangles on this screen")
  message(FATAL_ERROR "pick off the Delaunay screen: status ${p_rc}, stderr '${p_err}'")
endif()
