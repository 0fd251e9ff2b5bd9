# Installing and packaging the two programs: man pages, a desktop entry with
# icons cut from the program's own screen, and a Debian package (CPack).
#   cmake --install build --prefix PREFIX      (make install)
#   cpack -G DEB                               (make deb, in build/)
include(GNUInstallDirs)

set(PACKAGING_SOURCE ${CMAKE_CURRENT_LIST_DIR})
set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
set(HULLDEMO_ICON_SIZES 48 64 128)

# --- Icons: the filled cube as the runner draws it, cropped and scaled -----
# The crop is the square around the cube on that screen.
set(icon_shot_dir ${PACKAGING_OUT}/icon-shot)
set(icon_args)
set(icon_files)
foreach(n IN LISTS HULLDEMO_ICON_SIZES)
  list(APPEND icon_args --size ${n} ${PACKAGING_OUT}/icon-${n}.png)
  list(APPEND icon_files ${PACKAGING_OUT}/icon-${n}.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_files} ${icon_shot_dir}/cube.png
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:hulldemo-script> --out ${icon_shot_dir} ${PACKAGING_SOURCE}/icon.script
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_icon.py ${icon_shot_dir}/cube.png
          --crop 326 157 150 ${icon_args}
  DEPENDS hulldemo-script ${PACKAGING_SOURCE}/icon.script ${CMAKE_SOURCE_DIR}/tools/make_icon.py
  COMMENT "Making the desktop icons"
  VERBATIM)

# --- Man pages, with the version filled in and compressed as installed -----
set(man_files)
foreach(page hulldemo hulldemo-script)
  configure_file(${PACKAGING_SOURCE}/man/${page}.6 ${PACKAGING_OUT}/man/${page}.6 @ONLY)
  add_custom_command(
    OUTPUT ${PACKAGING_OUT}/man/${page}.6.gz
    COMMAND gzip -9nkf ${PACKAGING_OUT}/man/${page}.6
    DEPENDS ${PACKAGING_OUT}/man/${page}.6
    VERBATIM)
  list(APPEND man_files ${PACKAGING_OUT}/man/${page}.6.gz)
endforeach()

# --- The changelog, compressed as a Debian package keeps it -----------------
set(changelog_file ${PACKAGING_OUT}/changelog.gz)
add_custom_command(
  OUTPUT ${changelog_file}
  COMMAND gzip -9nc ${PACKAGING_SOURCE}/changelog > ${changelog_file}
  DEPENDS ${PACKAGING_SOURCE}/changelog)

add_custom_target(hulldemo-packaging ALL DEPENDS ${icon_files} ${man_files} ${changelog_file})

# --- What is installed ------------------------------------------------------
install(TARGETS hulldemo hulldemo-script RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${man_files} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PACKAGING_SOURCE}/hulldemo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(n IN LISTS HULLDEMO_ICON_SIZES)
  install(FILES ${PACKAGING_OUT}/icon-${n}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${n}x${n}/apps
          RENAME hulldemo.png)
endforeach()
# The README as installed, its links made to work there: the documents and
# pictures it links to are installed beside it under docs/, the scripts are
# under scripts/, and the man page is read with man.
file(READ ${CMAKE_SOURCE_DIR}/README.md readme)
string(REPLACE "](docs/session.script)" "](scripts/session.script)" readme "${readme}")
string(REPLACE "([`packaging/man/hulldemo.6`](packaging/man/hulldemo.6))" "(`man hulldemo`)" readme "${readme}")
file(CONFIGURE OUTPUT ${PACKAGING_OUT}/README.md CONTENT "${readme}" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/README.md)
install(FILES ${PACKAGING_OUT}/README.md ${PACKAGING_SOURCE}/copyright ${changelog_file}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
file(GLOB document_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.md)
file(GLOB screenshot_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/screenshots/*)
install(FILES ${document_files} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
install(FILES ${screenshot_files} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs/screenshots)
# The example point files and the scripts the README's pictures are made with,
# which the man pages' examples use.
file(GLOB example_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/*)
file(GLOB script_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.script)
install(FILES ${example_files} DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES ${script_files} DESTINATION ${CMAKE_INSTALL_DOCDIR}/scripts)

# Installing builds nothing by itself: make install and make deb build the
# programs and these files first, so a build with tests need not build them.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# --- The Debian package -------------------------------------------------------
set(HULLDEMO_MAINTAINER "hulldemo developers <hulldemo@example.org>" CACHE STRING
    "Maintainer field of the Debian package")
# A build tree configured before kept the old default, whose mail host is no host.
if(HULLDEMO_MAINTAINER STREQUAL "hulldemo developers <hulldemo@localhost>")
  set(HULLDEMO_MAINTAINER "hulldemo developers <hulldemo@example.org>" CACHE STRING
      "Maintainer field of the Debian package" FORCE)
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hulldemo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${HULLDEMO_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive demonstrator of the three-dimensional convex hull")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
Builds the convex hull of a cube, of random points or of the points of a
file (text, CSV, OFF, PLY, OBJ, STL) incrementally and shows it in the look
of a 640 x 480, 16-colour PC program: projections, rotations, filled visible
faces and a continuous rotation, driven by the mouse in a window. The
construction can be watched step by step (--steps), built by other
algorithms (--algorithm: gift wrapping, QuickHull, divide and conquer,
randomized incremental) and two algorithms compared side by side on the
same points (--compare). hulldemo-script runs the same program from a
script of inputs in virtual time and writes screenshots.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies from the libraries the programs link (the SDL2 and libpng
# runtime packages, the C and C++ libraries), never the -dev packages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
