# The scripted runner as a program: arguments, refused scripts, outputs and
# their determinism. Included by the build to register the test; run with
# cmake -P (RUNNER, WORK set) to perform it.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME script_runner
           COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:hulldemo-script>
                   -DWORK=${CMAKE_BINARY_DIR}/script-runner-test -DSANITIZED=${HULLDEMO_SANITIZE}
                   -P ${CMAKE_CURRENT_LIST_FILE})
  return()
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/run_in_work.cmake)

function(expect_refused what expected_err)
  run(r ${RUNNER} ${ARGN})
  if(NOT r_rc EQUAL 2)
    message(FATAL_ERROR "${what}: exit status ${r_rc}, expected 2 (${r_err})")
  endif()
  if(NOT r_err MATCHES "${expected_err}")
    message(FATAL_ERROR "${what}: stderr '${r_err}' does not match '${expected_err}'")
  endif()
endfunction()

# Arguments.
file(WRITE ${WORK}/empty.script "")
expect_refused("no script" "usage")
expect_refused("--out without a directory" "usage" --out)
expect_refused("two scripts" "usage" empty.script empty.script)
expect_refused("unknown option" "usage" --fast empty.script)
foreach(opt --help --version)
  run(h ${RUNNER} ${opt} --fast)
  if(NOT h_rc EQUAL 0 OR NOT h_out MATCHES "^hulldemo-script" OR NOT h_err STREQUAL "")
    message(FATAL_ERROR "${opt}: status ${h_rc}, stdout '${h_out}', stderr '${h_err}'")
  endif()
endforeach()
# An answer that cannot be written is a failure.
foreach(opt --help --version)
  execute_process(COMMAND ${RUNNER} ${opt} OUTPUT_FILE /dev/full ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(rc EQUAL 0 OR NOT err MATCHES "cannot write to standard output")
    message(FATAL_ERROR "${opt} into a full disk: status ${rc}, stderr '${err}'")
  endif()
endforeach()
if(NOT h_out MATCHES "^hulldemo-script [0-9]+\\.[0-9]+\\.[0-9]+\n$")
  message(FATAL_ERROR "--version: '${h_out}'")
endif()
expect_refused("missing script" "nowhere.script: cannot read" nowhere.script)

# A malformed line is refused with its line number before the program starts.
file(WRITE ${WORK}/bad.script "# fine\nmove 1 2\nshot ../outside\nclick\n")
expect_refused("escaping shot name" "bad.script:3: " --out never bad.script)
if(EXISTS ${WORK}/never)
  message(FATAL_ERROR "a refused script created its output directory")
endif()
file(WRITE ${WORK}/bad2.script "click\nclock 5\n")
expect_refused("late clock" "bad2.script:2: " bad2.script)
file(WRITE ${WORK}/final.script "move 1 1\nshot final\n")
expect_refused("shot named like the closing picture" "final.script:2: " final.script)
# A file that never ends is refused after a bounded read, not read whole.
expect_refused("endless script" "^/dev/zero:1: script longer than 16777216 bytes\n$" /dev/zero)
# Memory running out anywhere, here while the script is read under an
# address-space limit, ends with the engine's message and status 1 (the
# sanitizers' shadow memory does not fit such a limit).
if(NOT SANITIZED)
  execute_process(COMMAND sh -c "ulimit -v 40000 && exec \"$0\" /dev/zero" ${RUNNER}
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 1 OR NOT out STREQUAL "Memorie insuficienta!\n")
    message(FATAL_ERROR "out of memory: status '${rc}', stdout '${out}', stderr '${err}'")
  endif()
endif()

# Outputs go only into the output directory: a link or FIFO already there
# under an output's name is refused and left alone, and the run fails
# instead of writing through it or blocking.
file(WRITE ${WORK}/victim.txt "keep me")
file(WRITE ${WORK}/links.script "move 1 1\nshot evil\n")
file(WRITE ${WORK}/plain.script "move 1 1\n")
foreach(name evil.png final.png tones.tsv)
  file(REMOVE_RECURSE ${WORK}/trap)
  file(MAKE_DIRECTORY ${WORK}/trap)
  file(CREATE_LINK ../victim.txt ${WORK}/trap/${name} SYMBOLIC)
  if(name STREQUAL "evil.png")
    set(script links.script)
  else()
    set(script plain.script)
  endif()
  expect_refused("link named ${name}" "^hulldemo-script: cannot write trap/${name}: not a regular file[^\n]*\n$"
                 --out trap --gif trap/run.gif ${script})
  # Every output is checked before any is written: the run writes nothing,
  # no picture, no tones, no animation, no second line.
  file(GLOB written RELATIVE ${WORK}/trap ${WORK}/trap/* ${WORK}/trap/.*)
  if(NOT written STREQUAL name)
    message(FATAL_ERROR "link named ${name}: the failed run left ${written}")
  endif()
  file(READ ${WORK}/victim.txt victim)
  if(NOT victim STREQUAL "keep me" OR NOT IS_SYMLINK ${WORK}/trap/${name})
    message(FATAL_ERROR "link named ${name}: its target was written or the link replaced")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK}/trap)
file(MAKE_DIRECTORY ${WORK}/trap)
execute_process(COMMAND mkfifo ${WORK}/trap/evil.png RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "mkfifo failed")
endif()
execute_process(COMMAND ${RUNNER} --out trap links.script WORKING_DIRECTORY ${WORK} TIMEOUT 20
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "not a regular file")
  message(FATAL_ERROR "FIFO named like a shot: status '${rc}', stderr '${err}'")
endif()

# A run that fails writes nothing after its failure, and finds an output it
# cannot write before it writes any: a name in the output directory taken by
# a folder is found before --hull is written; a run that ends before its
# record start (collinear points) writes no tones.tsv and no animation.
file(WRITE ${WORK}/tetrahedron.txt "0 0 0\n10 0 0\n0 10 0\n0 0 10\n")
file(WRITE ${WORK}/collinear.txt "0 0 0\n1 1 1\n2 2 2\n")
file(WRITE ${WORK}/late-record.script "wait 100\nrecord start\nwait 100\n")
foreach(case "final.png;--points;tetrahedron.txt;plain.script;cannot write blocked/final.png: not a regular file"
              "evil.png;--points;tetrahedron.txt;links.script;cannot write blocked/evil.png: not a regular file"
              "-;--points;collinear.txt;late-record.script;blocked.gif: nothing was recorded")
  list(GET case 0 taken)
  list(SUBLIST case 1 3 arguments)
  list(GET case 4 expected)
  file(REMOVE_RECURSE ${WORK}/blocked ${WORK}/blocked.off ${WORK}/blocked.gif)
  file(MAKE_DIRECTORY ${WORK}/blocked)
  if(NOT taken STREQUAL "-")
    file(MAKE_DIRECTORY ${WORK}/blocked/${taken})
  endif()
  run(f ${RUNNER} --hull blocked.off --out blocked --gif blocked.gif ${arguments})
  if(NOT f_rc EQUAL 2 OR NOT f_err MATCHES "${expected}")
    message(FATAL_ERROR "${arguments}: status ${f_rc}, stderr '${f_err}'")
  endif()
  file(GLOB written RELATIVE ${WORK}/blocked ${WORK}/blocked/* ${WORK}/blocked/.*)
  if(taken STREQUAL "-")
    set(taken "")
  endif()
  if(NOT "${written}" STREQUAL "${taken}" OR EXISTS ${WORK}/blocked.off OR EXISTS ${WORK}/blocked.gif)
    message(FATAL_ERROR "${arguments}: the failed run wrote '${written}' (or the hull or the animation)")
  endif()
endforeach()

# Script used up in the main menu: final.png and tones.tsv, exit 0, and the
# same files byte for byte on a second run.
file(WRITE ${WORK}/menu.script
  "clock 77\nmove 100 40\nwait 100\nclick\nwait 100\nmove 400 300\nwait 100\nshot hull\n")
foreach(n 1 2)
  run(m ${RUNNER} --out out${n}/nested menu.script)
  if(NOT m_rc EQUAL 0)
    message(FATAL_ERROR "menu session: exit status ${m_rc} (${m_err})")
  endif()
  foreach(f hull.png final.png tones.tsv)
    if(NOT EXISTS ${WORK}/out${n}/nested/${f})
      message(FATAL_ERROR "menu session: ${f} missing")
    endif()
  endforeach()
endforeach()
foreach(f hull.png final.png tones.tsv)
  file(SHA256 ${WORK}/out1/nested/${f} h1)
  file(SHA256 ${WORK}/out2/nested/${f} h2)
  if(NOT h1 STREQUAL h2)
    message(FATAL_ERROR "${f} differs between two runs of the same script")
  endif()
endforeach()
file(READ ${WORK}/out1/nested/tones.tsv tones)
if(NOT tones STREQUAL "start_ms\tduration_ms\thz\n")
  message(FATAL_ERROR "menu session should sound no tone: '${tones}'")
endif()

# The program ends by itself (EXIT, farewell, a key): its own status, the
# tones of the farewell in tones.tsv, and no final.png.
file(WRITE ${WORK}/end.script
  "move 100 40\nwait 100\nclick\nwait 100\nmove 100 430\nwait 100\nclick\nwait 100\nmove 400 300\nwait 60000\nkey q\n")
run(e ${RUNNER} --out end end.script)
if(NOT e_rc EQUAL 0)
  message(FATAL_ERROR "ending session: exit status ${e_rc} (${e_err})")
endif()
if(EXISTS ${WORK}/end/final.png)
  message(FATAL_ERROR "ending session: final.png written although the program ended by itself")
endif()
file(STRINGS ${WORK}/end/tones.tsv lines)
list(LENGTH lines count)
list(GET lines 0 header)
if(count LESS 2 OR NOT header STREQUAL "start_ms\tduration_ms\thz")
  message(FATAL_ERROR "ending session: tones.tsv has ${count} lines, header '${header}'")
endif()
foreach(line IN LISTS lines)
  if(NOT line STREQUAL header AND NOT line MATCHES "^[0-9]+\t[0-9]+\t[0-9]+$")
    message(FATAL_ERROR "ending session: malformed tone line '${line}'")
  endif()
endforeach()

# --steps: the runner writes steps.tsv whole before the first step is shown,
# so a script that ends on the step screen still has every visit. The cube
# adds its points in the order 4, 5, 6, 7, 3.
file(WRITE ${WORK}/cube.script "move 100 40\nwait 100\nclick\nwait 100\nmove 400 300\nwait 100\n")
run(s ${RUNNER} --steps --out steps cube.script)
if(NOT s_rc EQUAL 0)
  message(FATAL_ERROR "steps session: exit status ${s_rc} (${s_err})")
endif()
file(READ ${WORK}/steps/steps.tsv steps)
set(expected_steps "k\tvnum\tx\ty\tz\tseen\tadded\tvertices\tedges\tfaces\n")
string(APPEND expected_steps "1\t4\t0\t0\t50\t1\t3\t4\t6\t4\n" "2\t5\t0\t50\t50\t1\t3\t5\t9\t6\n"
       "3\t6\t50\t50\t50\t1\t3\t6\t12\t8\n" "4\t7\t50\t0\t50\t2\t4\t7\t15\t10\n" "5\t3\t50\t0\t0\t1\t3\t8\t18\t12\n")
if(NOT steps STREQUAL expected_steps)
  message(FATAL_ERROR "steps.tsv of the cube:\n${steps}")
endif()
file(GLOB written RELATIVE ${WORK}/steps ${WORK}/steps/* ${WORK}/steps/.*)
list(SORT written)
if(NOT written STREQUAL "final.png;steps.tsv;tones.tsv")
  message(FATAL_ERROR "steps session wrote ${written}")
endif()
if(EXISTS ${WORK}/out1/nested/steps.tsv)
  message(FATAL_ERROR "steps.tsv written without --steps")
endif()

# Going on from the step screen gives the plain program's first view, pixel
# for pixel, for a random set.
set(random_choice "clock 1234\nmove 400 40\nwait 100\nclick\nwait 100\ntype 300\nkey Enter\nwait 100\nmove 400 300\nwait 100\n")
file(WRITE ${WORK}/plain.script "${random_choice}shot first\n")
file(WRITE ${WORK}/going-on.script "${random_choice}key End\nwait 100\nkey Enter\nwait 100\nshot first\n")
run(p ${RUNNER} --out plain plain.script)
run(g ${RUNNER} --steps --out going-on going-on.script)
if(NOT p_rc EQUAL 0 OR NOT g_rc EQUAL 0)
  message(FATAL_ERROR "first view sessions: exit status ${p_rc} and ${g_rc} (${p_err}${g_err})")
endif()
file(SHA256 ${WORK}/plain/first.png h1)
file(SHA256 ${WORK}/going-on/first.png h2)
if(NOT h1 STREQUAL h2)
  message(FATAL_ERROR "the first view after the step screen differs from the plain program's")
endif()

# lists NAME writes the engine's lists at the step shown as DIR/NAME.tsv:
# the double triangle's at the start (8 vertices, 3 edges, 2 faces), the
# cube's at its last point's cone (8, 18, 13: the face it saw is still
# there, marked to go, as the engine holds it until its clean-up); without
# the step screen there are none, and the run says so with status 2. The
# page's controls go to the same steps: a jump past the last to the last, a
# jump to 0 back to the start.
file(WRITE ${WORK}/lists.script "move 100 40\nwait 100\nclick\nwait 100\nmove 400 300\nwait 100\nlists start\n"
     "page jump 99\nwait 100\nlists jumped\npage jump 0\nwait 100\nlists back\n"
     "page lists on\npage shown\npage highlight face 0\npage highlight none\nwait 100\n"
     "key End\nwait 100\nlists end\n")
run(l ${RUNNER} --steps --out lists lists.script)
if(NOT l_rc EQUAL 0)
  message(FATAL_ERROR "lists session: exit status ${l_rc} (${l_err})")
endif()
foreach(case "start;8;3;2" "jumped;8;18;13" "back;8;3;2" "end;8;18;13")
  list(GET case 0 name)
  file(STRINGS ${WORK}/lists/${name}.tsv rows)
  foreach(kind vertex edge face)
    set(n 0)
    foreach(row IN LISTS rows)
      if(row MATCHES "^${kind}\t")
        math(EXPR n "${n} + 1")
      endif()
    endforeach()
    list(APPEND counts ${n})
  endforeach()
  list(SUBLIST case 1 3 expected)
  if(NOT counts STREQUAL expected)
    message(FATAL_ERROR "lists ${name}: ${counts} records, not ${expected}")
  endif()
  unset(counts)
endforeach()
file(WRITE ${WORK}/no-lists.script "move 100 40\nwait 100\nclick\nwait 100\nlists none\n")
run(n ${RUNNER} --out no-lists no-lists.script)
if(NOT n_rc EQUAL 2 OR NOT n_err MATCHES "no lists on this screen")
  message(FATAL_ERROR "lists without the step screen: exit status ${n_rc}, stderr '${n_err}'")
endif()

# steps.tsv that cannot be written ends the run with the reason, status 2.
file(MAKE_DIRECTORY ${WORK}/blocked/steps.tsv)
run(b ${RUNNER} --steps --out blocked cube.script)
if(NOT b_rc EQUAL 2 OR NOT b_err MATCHES "cannot write .*steps.tsv")
  message(FATAL_ERROR "unwritable steps.tsv: exit status ${b_rc}, stderr '${b_err}'")
endif()
