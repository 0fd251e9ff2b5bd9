# The program as a web page: index.html, hulldemo.js and hulldemo.wasm in the
# build folder, a static folder that any web server can serve.
add_executable(hulldemo-web)
set_target_properties(hulldemo-web PROPERTIES OUTPUT_NAME hulldemo SUFFIX ".js")
target_link_libraries(hulldemo-web PRIVATE hull_driver hull_backend_web)
# Asyncify lets the program's blocking loops yield to the browser; the
# runtime exits with the program so the page can say that it ended.
target_link_options(hulldemo-web PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web)

add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html
  DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html
  COMMENT "Copying the web page"
  VERBATIM)
add_custom_target(hulldemo-web-page ALL DEPENDS ${CMAKE_BINARY_DIR}/index.html)
add_dependencies(hulldemo-web hulldemo-web-page)
