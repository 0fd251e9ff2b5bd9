# The program as a web page: index.html, hulldemo.js and hulldemo.wasm, the
# manifest, the icon and the service worker, and nothing else, in
# build-web/site/, a static folder that any web server can serve as it is
# (the rest of build-web/ is the build's own).
set(HULLDEMO_SITE_DIR ${CMAKE_BINARY_DIR}/site)
add_executable(hulldemo-web)
set_target_properties(hulldemo-web PROPERTIES OUTPUT_NAME hulldemo SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${HULLDEMO_SITE_DIR})
target_link_libraries(hulldemo-web PRIVATE hull_driver hull_backend_web)
# Asyncify lets the program's blocking loops yield to the browser; the
# runtime exits with the program so the page can say that it ended.
target_link_options(hulldemo-web PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  # The page writes a loaded points file into the file system before main.
  -sEXPORTED_RUNTIME_METHODS=FS)

# The page and what makes it installable: its manifest and icon.
set(HULLDEMO_PAGE_FILES index.html manifest.webmanifest icon.svg)
set(HULLDEMO_PAGE_OUTPUTS "")
foreach(f IN LISTS HULLDEMO_PAGE_FILES)
  add_custom_command(
    OUTPUT ${HULLDEMO_SITE_DIR}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${f} ${HULLDEMO_SITE_DIR}/${f}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${f}
    COMMENT "Copying web/${f}"
    VERBATIM)
  list(APPEND HULLDEMO_PAGE_OUTPUTS ${HULLDEMO_SITE_DIR}/${f})
endforeach()
add_custom_target(hulldemo-web-page ALL DEPENDS ${HULLDEMO_PAGE_OUTPUTS})
add_dependencies(hulldemo-web hulldemo-web-page)

# The service worker that keeps the site for use off the network, named by
# the build it keeps, so that every new build replaces the kept one.
add_custom_command(
  OUTPUT ${HULLDEMO_SITE_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${HULLDEMO_SITE_DIR} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js
          -P ${CMAKE_SOURCE_DIR}/web/service_worker.cmake
  DEPENDS hulldemo-web ${HULLDEMO_PAGE_OUTPUTS} ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/web/service_worker.cmake
  COMMENT "Writing the service worker"
  VERBATIM)
add_custom_target(hulldemo-web-worker ALL DEPENDS ${HULLDEMO_SITE_DIR}/sw.js)

# A test's probe as a page of its own, DIR/ in the build folder: its program
# probe.js (from SOURCE, linked with LINK) beside PAGE copied as index.html.
#   hulldemo_probe_page(TARGET DIR SOURCE PAGE LINK [link options...])
function(hulldemo_probe_page target dir source page link)
  add_executable(${target} ${source})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME probe SUFFIX ".js"
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${dir})
  target_link_libraries(${target} PRIVATE ${link})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_options(${target} PRIVATE -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web ${ARGN})
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/${dir}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${page} ${CMAKE_BINARY_DIR}/${dir}/index.html
    DEPENDS ${page}
    COMMENT "Copying the page of ${target}"
    VERBATIM)
  add_custom_target(${target}-page ALL DEPENDS ${CMAKE_BINARY_DIR}/${dir}/index.html)
  add_dependencies(${target} ${target}-page)
endfunction()

# The backend contract's probe, contract/, for tests/web/contract_test.mjs.
hulldemo_probe_page(hulldemo-contract-probe contract ${PROJECT_SOURCE_DIR}/tests/programs/web_probe.cpp
  ${PROJECT_SOURCE_DIR}/tests/web/contract_page.html hull_backend_web -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536)

# The point file reader of this build, points/, for tests/web/points_test.mjs
# (which compares it with the program's build of the same reader).
hulldemo_probe_page(hulldemo-points-probe points ${PROJECT_SOURCE_DIR}/tests/web/points_probe.cpp
  ${PROJECT_SOURCE_DIR}/tests/web/points_page.html hull_points
  -sEXPORTED_FUNCTIONS=_main,_probe_listing,_malloc,_free -sEXPORTED_RUNTIME_METHODS=ccall)
