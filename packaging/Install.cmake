# Installation and the Debian package: the binary, the content beside it under share/, the
# desktop entry and the icon the game draws of itself (tools/make-icon.sh).
include(GNUInstallDirs)

install(TARGETS lanehold RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lanehold/content)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lanehold.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lanehold.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME lanehold)
set(CPACK_PACKAGE_VENDOR "The Lanehold developers")
set(CPACK_PACKAGE_CONTACT "The Lanehold developers <lanehold@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Lane-defence battle game: place heroes, stop the waves, guard the turret")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY lanehold)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries are found by dpkg-shlibdeps; the font, the GL drivers (software
# rendering included) are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri, libegl-mesa0, libglx-mesa0")
set(CPACK_SET_DESTDIR OFF)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
