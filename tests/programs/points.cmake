# --points, --set and --hull in whole programs: refused files, the hull
# written out, a file's points in the chooser's session, the kinds
# of random set. Included by the build to register the test; run with
# cmake -P (RUNNER, WINDOW, SOURCE, WORK set) to perform it.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME points_options
           COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:hulldemo-script> -DWINDOW=$<TARGET_FILE:hulldemo>
                   -DSOURCE=${CMAKE_SOURCE_DIR} -DWORK=${CMAKE_BINARY_DIR}/points-test
                   -P ${CMAKE_CURRENT_LIST_FILE})
  return()
endif()

cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/run_in_work.cmake)

function(expect_ok what)
  run(r ${RUNNER} ${ARGN})
  if(NOT r_rc EQUAL 0)
    message(FATAL_ERROR "${what}: exit status ${r_rc} (${r_out}${r_err})")
  endif()
endfunction()

# The first view, left as the final picture.
file(WRITE ${WORK}/view.script "clock 77\nmove 400 300\nwait 100\nshot first_view\n")

# --- Bad input: FILE:LINE: message and status 2 before the program starts --
# (no output folder, no window: the window program without a display would
# otherwise end with 255).
function(expect_bad_points what content expected)
  file(WRITE ${WORK}/bad.txt "${content}")
  run(r ${RUNNER} --out bad-out --points bad.txt --hull bad.off view.script)
  if(NOT r_rc EQUAL 2 OR NOT r_err MATCHES "^bad.txt:${expected}\n$" OR EXISTS ${WORK}/bad-out OR EXISTS ${WORK}/bad.off)
    message(FATAL_ERROR "${what}: status ${r_rc}, stderr '${r_err}', expected 'bad.txt:${expected}'")
  endif()
  set(ENV{DISPLAY} "")
  set(ENV{SDL_VIDEODRIVER} "")
  run(w ${WINDOW} --points bad.txt)
  if(NOT w_rc EQUAL 2 OR NOT w_err STREQUAL r_err)
    message(FATAL_ERROR "${what} (window program): status ${w_rc}, stderr '${w_err}'")
  endif()
endfunction()
expect_bad_points("not three numbers" "0 0 0\n1 1 1\n\n# x\n2 2\n" "5: expected three numbers x y z, found '2 2'")
expect_bad_points("not a number" "1 2 three\n" "1: 'three' is not a number")
expect_bad_points("not finite" "1 2 3\n1 nan 4\n" "2: 'nan' is not a finite number")
expect_bad_points("OFF cut short" "OFF\n4 1 0\n0 0 0\n1 0 0\n" "4: the file ends after 2 of its 4 vertices")
expect_bad_points("too many points" "OFF 16777217 0\n" "1: more than 16777216 points")
expect_bad_points("empty file" "" " no points")
expect_bad_points("no points" "# nothing\n\n" " no points")
expect_bad_points("OFF without vertices" "OFF\n0 0 0\n" " no points")

run(m ${RUNNER} --points nowhere.txt view.script)
if(NOT m_rc EQUAL 2 OR NOT m_err STREQUAL "nowhere.txt: cannot open: No such file or directory\n")
  message(FATAL_ERROR "missing file: status ${m_rc}, stderr '${m_err}'")
endif()
run(m ${RUNNER} --points . view.script)
if(NOT m_rc EQUAL 2 OR NOT m_err STREQUAL ".: cannot read: Is a directory\n")
  message(FATAL_ERROR "a folder as points: status ${m_rc}, stderr '${m_err}'")
endif()
run(m ${RUNNER} --hull no/such/folder/h.off view.script)
if(NOT m_rc EQUAL 2 OR NOT m_err MATCHES "^hulldemo-script: cannot write the hull to no/such/folder/h.off: ")
  message(FATAL_ERROR "unwritable hull file: status ${m_rc}, stderr '${m_err}'")
endif()
run(m ${RUNNER} --set cylinder view.script)
if(NOT m_rc EQUAL 2 OR NOT m_err MATCHES "--set takes cube\\|ball\\|sphere\\|paraboloid\nusage")
  message(FATAL_ERROR "unknown --set kind: status ${m_rc}, stderr '${m_err}'")
endif()

# A long name that is legal in itself but too long for the temporary file it
# is first written as is refused before the program starts, not after.
string(REPEAT "h" 240 long_name)
run(m ${RUNNER} --out long-out --hull ${long_name}.off view.script)
if(NOT m_rc EQUAL 2 OR NOT m_err MATCHES "^hulldemo-script: cannot write the hull to h+\\.off: file name too long"
   OR EXISTS ${WORK}/long-out)
  message(FATAL_ERROR "hull file name too long for its temporary: status ${m_rc}, stderr '${m_err}'")
endif()

# A message shows every byte of a name that is not printable ASCII as '?'
# (0x9B starts a control sequence on some terminals, ESC on all).
string(ASCII 27 esc)
execute_process(COMMAND printf "\\233" OUTPUT_VARIABLE csi)
run(m ${RUNNER} --points "x${csi}${esc}c\ty.txt" view.script)
if(NOT m_rc EQUAL 2 OR NOT m_err STREQUAL "x??c?y.txt: cannot open: No such file or directory\n")
  message(FATAL_ERROR "a name with control bytes: status ${m_rc}, stderr '${m_err}'")
endif()

# --- Degenerate sets end as the engine ends them, and write no hull --------
file(WRITE ${WORK}/kept.off "kept\n")
# Decimals that lie on one line are the points' fault; a tetrahedron beside a
# point 1e12 away, or a slab 1e-5 thick, only the mapping's, which says so.
foreach(row "one line|0 0 0\n1 1 1\n2 2 2\n-5 -5 -5\n|All points are Collinear!"
            "one plane|0 0 0\n100 0 0\n0 100 0\n70 -20 0\n|All points are coplanar!"
            "decimals on one line|0.1 0.2 0.3\n0.2 0.4 0.6\n0.3 0.6 0.9\n|All points are Collinear!"
            "a far point|0 0 0\n1 0 0\n0 1 0\n0 0 1\n1e12 1e12 1e12\n|After mapping onto the grid (scale 1.04858e-06) the points lie on a line (the file's own points do not)."
            "a slab 1e-5 thick|0 0 0\n1000 0 0\n0 1000 0\n1000 1000 0\n500 500 0.00001\n|After mapping onto the grid (scale 1048.58) the points lie in a plane (the file's own points do not).")
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 what)
  list(GET row 1 content)
  list(GET row 2 message)
  string(REPLACE "\\n" "\n" content "${content}")
  file(WRITE ${WORK}/flat.txt "${content}")
  run(d ${RUNNER} --out flat-out --points flat.txt --hull kept.off view.script)
  file(READ ${WORK}/kept.off kept)
  if(NOT d_rc EQUAL 1 OR NOT d_out STREQUAL "${message}\n" OR NOT kept STREQUAL "kept\n" OR EXISTS ${WORK}/flat-out/final.png)
    message(FATAL_ERROR "${what}: status ${d_rc}, stdout '${d_out}', hull file '${kept}'")
  endif()
endforeach()

# A slab 0.001 thick keeps its thickness on the grid: it has a hull.
file(WRITE ${WORK}/slab.txt "0 0 0\n1000 0 0\n0 1000 0\n1000 1000 0\n500 500 0.001\n")
run(s ${RUNNER} --out slab-out --points slab.txt --hull slab.off view.script)
file(READ ${WORK}/slab.off slab_off)
if(NOT s_rc EQUAL 0 OR NOT slab_off MATCHES "^OFF\n5 6 9\n")
  message(FATAL_ERROR "a slab 0.001 thick: status ${s_rc}, stdout '${s_out}', hull '${slab_off}'")
endif()

# --- The cube written out exactly, chosen or read from a file --------------
set(cube_off "OFF\n8 12 18\n0 0 50\n0 50 50\n50 50 50\n50 0 50\n0 0 0\n0 50 0\n50 50 0\n50 0 0\n3 4 5 6\n3 5 4 0\n3 6 5 1\n3 5 0 1\n3 6 1 2\n3 1 0 2\n3 0 4 3\n3 6 2 3\n3 2 0 3\n3 4 6 7\n3 3 4 7\n3 6 3 7\n")
file(WRITE ${WORK}/choose-cube.script "clock 77\nmove 100 40\nwait 100\nclick\nwait 100\nmove 400 300\nwait 100\nshot first_view\n")
expect_ok("cube chosen" --out chosen --hull chosen.off choose-cube.script)
expect_ok("cube from a file" --out from-file --points ${SOURCE}/examples/cube.txt --hull from-file.off view.script)
foreach(f chosen.off from-file.off)
  file(READ ${WORK}/${f} text)
  if(NOT text STREQUAL cube_off)
    message(FATAL_ERROR "${f} is not the cube's hull:\n${text}")
  endif()
endforeach()
# With --steps the hull is written as soon as it is built, as steps.tsv is: a
# script that ends on the step screen keeps it.
file(WRITE ${WORK}/on-steps.script "clock 77\nmove 100 40\nwait 100\nclick\nwait 100\nmove 400 300\nwait 100\n")
expect_ok("cube, run ended on the step screen" --steps --out on-steps --hull on-steps.off on-steps.script)
file(READ ${WORK}/on-steps.off text)
if(NOT text STREQUAL cube_off OR NOT EXISTS ${WORK}/on-steps/steps.tsv)
  message(FATAL_ERROR "--hull with --steps, run ended on the step screen:\n${text}")
endif()
file(GLOB leftovers ${WORK}/*.off.*)
if(leftovers)
  message(FATAL_ERROR "temporary files left: ${leftovers}")
endif()
# Read back, the written hull gives the same vertices (in the order of the
# file, since none of them is removed).
expect_ok("hull read back" --out back --points chosen.off --hull back.off view.script)
# (The first line of three numbers is the counts.)
file(STRINGS ${WORK}/chosen.off a REGEX "^-?[0-9]+ -?[0-9]+ -?[0-9]+$")
file(STRINGS ${WORK}/back.off b REGEX "^-?[0-9]+ -?[0-9]+ -?[0-9]+$")
list(SORT a)
list(SORT b)
if(NOT a STREQUAL b)
  message(FATAL_ERROR "the hull read back has other vertices: ${a} / ${b}")
endif()

# --- Decimals: mapped onto the grid, said once, written back as given -----
# A cube of side 0.5 with a point inside: the hull is the eight corners in
# the file's own values.
file(WRITE ${WORK}/decimal.csv "0.25,0.25,0.25\n0,0,0\n0.5,0,0\n0,0.5,0\n0.5,0.5,0\n0,0,0.5\n0.5,0,0.5\n0,0.5,0.5\n0.5,0.5,0.5\n")
run(c ${RUNNER} --out decimal --points decimal.csv --hull decimal.off view.script)
if(NOT c_rc EQUAL 0 OR NOT c_err STREQUAL "decimal.csv: coordinates mapped onto the integer grid: scale 2.09715e+06 about the centre (0.25, 0.25, 0.25), the longest side 1048576 units\n")
  message(FATAL_ERROR "decimal cube: status ${c_rc}, stderr '${c_err}'")
endif()
file(STRINGS ${WORK}/decimal.off corners REGEX "^[0-9.]+ [0-9.]+ [0-9.]+$")
list(SORT corners)
if(NOT corners STREQUAL "0 0 0;0 0 0.5;0 0.5 0;0 0.5 0.5;0.5 0 0;0.5 0 0.5;0.5 0.5 0;0.5 0.5 0.5;8 12 18")
  message(FATAL_ERROR "decimal cube: the hull's vertices are not the file's corners: ${corners}")
endif()

# --- The cube from a file: the same session, its views fitted -------------
# The whole session after the choice makes the same shots; a file's points
# fill the drawing area (the views' fit is tested in test_view), so the
# pictures of the hull differ from the chosen cube's one pixel a unit.
file(STRINGS ${SOURCE}/tests/scripts/session.script session)
set(after "")
set(seen_click FALSE)
foreach(line IN LISTS session)
  if(seen_click)
    string(APPEND after "${line}\n")
  elseif(line STREQUAL "click")
    set(seen_click TRUE)
  elseif(line MATCHES "^clock ")
    set(clock_line "${line}\n")
  endif()
endforeach()
file(WRITE ${WORK}/after-choice.script "${clock_line}${after}")
expect_ok("session chosen" --out session-chosen ${SOURCE}/tests/scripts/session.script)
expect_ok("session from a file" --out session-file --points ${SOURCE}/examples/cube.txt after-choice.script)
file(GLOB shots RELATIVE ${WORK}/session-file ${WORK}/session-file/*.png)
file(GLOB chosen_shots RELATIVE ${WORK}/session-chosen ${WORK}/session-chosen/*.png)
list(REMOVE_ITEM chosen_shots chooser.png)
list(LENGTH shots count)
if(count LESS 10 OR NOT shots STREQUAL chosen_shots)
  message(FATAL_ERROR "the session from a file made the shots '${shots}', the chosen cube's '${chosen_shots}'")
endif()
file(SHA256 ${WORK}/session-file/first_view.png h1)
file(SHA256 ${WORK}/session-chosen/first_view.png h2)
if(h1 STREQUAL h2)
  message(FATAL_ERROR "the cube from a file is drawn one pixel a unit, as the chosen cube is")
endif()

# --- The example files: sound hulls, inside the views ----------------------
foreach(example all-on-hull coplanar)
  expect_ok("example ${example}" --out ex-${example} --points ${SOURCE}/examples/${example}.txt
            --hull ex-${example}.off view.script)
endforeach()

# --- The kinds of random set: their first views ---------------------------
# 300 points of each kind with the same clock; each view is its own, the same
# clock gives the same view again, and the hull's vertices have the kind's
# shape.
file(WRITE ${WORK}/random.script
  "clock 4242\nmove 400 40\nwait 100\nclick\ntype 300\nkey Enter\nwait 100\nmove 400 300\nwait 100\nshot first_view\n")
set(views "")
foreach(kind cube ball sphere paraboloid)
  expect_ok("--set ${kind}" --out set-${kind} --set ${kind} --hull set-${kind}.off random.script)
  expect_ok("--set ${kind} again" --out set-${kind}-again --set ${kind} random.script)
  file(SHA256 ${WORK}/set-${kind}/first_view.png h)
  file(SHA256 ${WORK}/set-${kind}-again/first_view.png h2)
  if(NOT h STREQUAL h2)
    message(FATAL_ERROR "--set ${kind}: the same clock gave another first view")
  endif()
  if(h IN_LIST views)
    message(FATAL_ERROR "--set ${kind}: the same first view as another kind")
  endif()
  list(APPEND views ${h})

  file(STRINGS ${WORK}/set-${kind}.off vs REGEX "^-?[0-9]+ -?[0-9]+ -?[0-9]+$")
  list(REMOVE_AT vs 0)  # the counts
  list(LENGTH vs nv)
  if(nv LESS 20)
    message(FATAL_ERROR "--set ${kind}: only ${nv} hull vertices")
  endif()
  foreach(v IN LISTS vs)
    string(REPLACE " " ";" c "${v}")
    list(GET c 0 x)
    list(GET c 1 y)
    list(GET c 2 z)
    math(EXPR d2 "(${x} - 25) * (${x} - 25) + (${y} - 25) * (${y} - 25) + (${z} - 25) * (${z} - 25)")
    math(EXPR pz "((${x} - 25) * (${x} - 25) + (${y} - 25) * (${y} - 25)) / 26")
    if((kind STREQUAL "cube" AND (x LESS 0 OR x GREATER 49 OR y LESS 0 OR y GREATER 49 OR z LESS 0 OR z GREATER 49))
       OR (kind STREQUAL "ball" AND d2 GREATER 576)
       OR (kind STREQUAL "sphere" AND (d2 LESS 536 OR d2 GREATER 620))
       OR (kind STREQUAL "paraboloid" AND NOT z EQUAL pz))
      message(FATAL_ERROR "--set ${kind}: hull vertex ${v} is not of its kind")
    endif()
  endforeach()
endforeach()
