# Installation and the Debian package: the binary, the content beside it under share/, the
# desktop entry, the AppStream metainfo, the icons the game draws of itself
# (tools/make-icon.sh), the manual page made from --help, and the copyright and changelog.
# tools/package.sh builds the package with Debian's flags and the binary in games/.
include(GNUInstallDirs)

# Who answers for the package and where the project lives. The project has no mail domain or
# web site of its own yet: both use the reserved .invalid name until it has them.
set(LANEHOLD_CONTACT "The Lanehold developers <packages@lanehold.invalid>" CACHE STRING
    "Maintainer of the Debian package: a name and an address, never a person's")
set(LANEHOLD_HOMEPAGE "https://lanehold.invalid" CACHE STRING "The project's web site (screenshots under docs/)")
set(LANEHOLD_APP_ID "com.lanehold.game")  # the same id the services' settings use

set(LH_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(LH_GENERATED ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${LH_GENERATED})

install(TARGETS lanehold RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lanehold/content)
install(FILES ${LH_PACKAGING}/lanehold.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 64 128 256 512)
  install(FILES ${LH_PACKAGING}/icons/${size}x${size}/lanehold.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
configure_file(${LH_PACKAGING}/lanehold.metainfo.xml.in ${LH_GENERATED}/${LANEHOLD_APP_ID}.metainfo.xml @ONLY)
install(FILES ${LH_GENERATED}/${LANEHOLD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
configure_file(${LH_PACKAGING}/copyright ${LH_GENERATED}/copyright @ONLY)
install(FILES ${LH_GENERATED}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Compressed as Debian wants them: gzip -9 with no name or time inside, so the same sources give
# the same bytes.
find_program(GZIP_PROGRAM gzip REQUIRED)
configure_file(${LH_PACKAGING}/changelog ${LH_GENERATED}/changelog @ONLY)
add_custom_command(OUTPUT ${LH_GENERATED}/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9nf -k ${LH_GENERATED}/changelog
  DEPENDS ${LH_GENERATED}/changelog VERBATIM)
set(LH_PACKAGE_FILES ${LH_GENERATED}/changelog.gz)
install(FILES ${LH_GENERATED}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual page is the program's own --help and --version, with the sections --help has no
# room for. help2man is a build-time tool only; without it no page is made.
find_program(HELP2MAN_PROGRAM help2man)
if(HELP2MAN_PROGRAM)
  add_custom_command(OUTPUT ${LH_GENERATED}/lanehold.6.gz
    COMMAND ${HELP2MAN_PROGRAM} --no-info --section=6 --include=${LH_PACKAGING}/lanehold.h2m
            --output=${LH_GENERATED}/lanehold.6 $<TARGET_FILE:lanehold>
    COMMAND ${GZIP_PROGRAM} -9nf ${LH_GENERATED}/lanehold.6
    DEPENDS lanehold ${LH_PACKAGING}/lanehold.h2m VERBATIM)
  list(APPEND LH_PACKAGE_FILES ${LH_GENERATED}/lanehold.6.gz)
  install(FILES ${LH_GENERATED}/lanehold.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(STATUS "help2man not found: no manual page (tools/package.sh installs it)")
endif()
add_custom_target(lanehold_package_files ALL DEPENDS ${LH_PACKAGE_FILES})

set(CPACK_PACKAGE_NAME lanehold)
set(CPACK_PACKAGE_VENDOR "The Lanehold developers")
set(CPACK_PACKAGE_CONTACT "${LANEHOLD_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LANEHOLD_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lane-defence battle game")
# CPack puts the summary above this long description.
set(CPACK_PACKAGE_DESCRIPTION "Waves of enemies leave their portals and march down the lane on your turret.
Place units on the battlefield with the mouse, each costing energy that
refills over time, and hold the lane until the last wave falls.
.
Three maps of seven levels each lead into generated levels that grow harder
one by one. Between battles the prize wheel, the shop, unit upgrades and daily
rewards build up the squad. A bot can play the game headless from the command
line, and any screen can be drawn into a picture with no display.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY lanehold)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
# The shared libraries the program links are found by dpkg-shlibdeps. What is opened at run
# time is named here: the font, and the GL and EGL libraries SDL loads with their Mesa drivers
# (software rendering included, for the offscreen pictures).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-dejavu-core, libgl1, libegl1, libgl1-mesa-dri, libegl-mesa0, libglx-mesa0")
set(CPACK_SET_DESTDIR OFF)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
