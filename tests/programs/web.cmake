# The web page in Chromium: tests/web/page_test.mjs serves the page folder
# built by "make web" and plays one use of the program in it. The page is not
# built with the sanitizers, so the sanitized build does not run it again.
if(NOT HULLDEMO_SANITIZE)
  find_program(NODE_EXECUTABLE node)
  # The web build folder; "make web" puts the page in its site/ and the
  # contract probe in its contract/, the point reader's probe in its points/.
  set(HULLDEMO_WEB_DIR ${CMAKE_SOURCE_DIR}/build-web CACHE PATH "Web build folder (make web) for the browser tests")
  if(NODE_EXECUTABLE)
    add_test(NAME web_page
      COMMAND ${NODE_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/web/page_test.mjs ${HULLDEMO_WEB_DIR}/site
              --screenshots ${CMAKE_BINARY_DIR}/web-screenshots)
    # Exit status 77: no built page or no browser. The test measures the
    # page's idle CPU use, so it runs alone.
    set_tests_properties(web_page PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240 RUN_SERIAL TRUE)
    # The comparison (?compare=A,B) with its two panels in canvases of their own.
    add_test(NAME web_compare
      COMMAND ${NODE_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/web/compare_test.mjs ${HULLDEMO_WEB_DIR}/site)
    set_tests_properties(web_compare PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
    # Each shape of screen in each state (no sideways scroll, no control over
    # another, readable text, axe-core), and the start, the keys and the page
    # off the network.
    add_test(NAME web_layout
      COMMAND ${NODE_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/web/layout_test.mjs ${HULLDEMO_WEB_DIR}/site)
    set_tests_properties(web_layout PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
    # A long build on the page: asked for, its Stop control, the page's turns,
    # Stop and Escape.
    add_test(NAME web_stop
      COMMAND ${NODE_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/web/stop_test.mjs ${HULLDEMO_WEB_DIR}/site)
    set_tests_properties(web_stop PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
    add_test(NAME web_start
      COMMAND ${NODE_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/web/start_test.mjs ${HULLDEMO_WEB_DIR}/site)
    set_tests_properties(web_start PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240)
    # The edit screen (?edit) by mouse and touch, its saved points downloaded.
    add_test(NAME web_edit
      COMMAND ${NODE_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/web/edit_test.mjs ${HULLDEMO_WEB_DIR}/site)
    set_tests_properties(web_edit PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
    # The backend contract's table on the web backend, through the probe
    # page that "make web" builds beside the program (contract/).
    add_test(NAME web_contract
      COMMAND ${NODE_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/web/contract_test.mjs ${HULLDEMO_WEB_DIR}/contract
              ${CMAKE_SOURCE_DIR}/tests/programs/backend_contract.tsv)
    set_tests_properties(web_contract PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
    # The point file reader of the page against the program's: every file of
    # tests/web/points read by both, the listings compared.
    add_executable(point_listing ${CMAKE_SOURCE_DIR}/tests/web/point_listing.cpp)
    target_link_libraries(point_listing PRIVATE hull_points)
    target_include_directories(point_listing PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    add_test(NAME web_points
      COMMAND ${NODE_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/web/points_test.mjs ${HULLDEMO_WEB_DIR}/points
              $<TARGET_FILE:point_listing> ${CMAKE_SOURCE_DIR}/tests/web/points)
    set_tests_properties(web_points PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
  endif()
endif()
