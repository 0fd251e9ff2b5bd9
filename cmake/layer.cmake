# Source lists are written out by hand in each folder. This check makes a
# file that exists but is on no list fail the configure step, so a new file
# is never silently left out of the build.
#   hulldemo_check_listed(file...)  in the folder's own CMakeLists.txt
function(hulldemo_check_listed)
  file(GLOB present RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.cmake)
  foreach(f IN LISTS present)
    if(NOT f IN_LIST ARGN)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${f} is on no list in its folder's CMakeLists.txt")
    endif()
  endforeach()
endfunction()

# One folder of src/ as one library. Its headers are included by folder and
# name ("view/view.h"), so the include root is src/; which folders a layer may
# include is what it LINKS (checked by the layers test).
#   hulldemo_layer(TARGET STATIC|OBJECT SOURCES file... [GENERATED file...] [LINKS target...])
function(hulldemo_layer target kind)
  cmake_parse_arguments(L "" "" "SOURCES;GENERATED;LINKS" ${ARGN})
  hulldemo_check_listed(${L_SOURCES})
  add_library(${target} ${kind} ${L_SOURCES} ${L_GENERATED})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${L_LINKS})
endfunction()
