# The program as a web page: index.html, hulldemo.js and hulldemo.wasm, and
# nothing else, in build-web/site/, a static folder that any web server can
# serve as it is (the rest of build-web/ is the build's own).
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

add_custom_command(
  OUTPUT ${HULLDEMO_SITE_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${HULLDEMO_SITE_DIR}/index.html
  DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html
  COMMENT "Copying the web page"
  VERBATIM)
add_custom_target(hulldemo-web-page ALL DEPENDS ${HULLDEMO_SITE_DIR}/index.html)
add_dependencies(hulldemo-web hulldemo-web-page)

# The backend contract's probe as a page of its own, contract/ in the build
# folder, for tests/web/contract_test.mjs.
add_executable(hulldemo-contract-probe ${PROJECT_SOURCE_DIR}/tests/programs/web_probe.cpp)
set_target_properties(hulldemo-contract-probe PROPERTIES OUTPUT_NAME probe SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/contract)
target_link_libraries(hulldemo-contract-probe PRIVATE hull_backend_web)
target_include_directories(hulldemo-contract-probe PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_options(hulldemo-contract-probe PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/contract/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/tests/web/contract_page.html
          ${CMAKE_BINARY_DIR}/contract/index.html
  DEPENDS ${PROJECT_SOURCE_DIR}/tests/web/contract_page.html
  COMMENT "Copying the contract probe's page"
  VERBATIM)
add_custom_target(hulldemo-contract-page ALL DEPENDS ${CMAKE_BINARY_DIR}/contract/index.html)
add_dependencies(hulldemo-contract-probe hulldemo-contract-page)

# The point file reader of this build as a page of its own, points/ in the
# build folder, for tests/web/points_test.mjs (which compares it with the
# program's build of the same reader).
add_executable(hulldemo-points-probe ${PROJECT_SOURCE_DIR}/tests/web/points_probe.cpp)
set_target_properties(hulldemo-points-probe PROPERTIES OUTPUT_NAME probe SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/points)
target_link_libraries(hulldemo-points-probe PRIVATE hull_points)
target_include_directories(hulldemo-points-probe PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_options(hulldemo-points-probe PRIVATE -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_probe_listing,_malloc,_free -sEXPORTED_RUNTIME_METHODS=ccall)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/points/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/tests/web/points_page.html
          ${CMAKE_BINARY_DIR}/points/index.html
  DEPENDS ${PROJECT_SOURCE_DIR}/tests/web/points_page.html
  COMMENT "Copying the point reader probe's page"
  VERBATIM)
add_custom_target(hulldemo-points-page ALL DEPENDS ${CMAKE_BINARY_DIR}/points/index.html)
add_dependencies(hulldemo-points-probe hulldemo-points-page)
