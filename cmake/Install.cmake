# Installing the game as Linux games are installed: the GNUInstallDirs layout
# (program in bin, data in share/quorvel), a desktop entry, an icon and a
# manual page; and a .deb made by CPack whose library dependencies are
# computed from the program itself. Tests, benchmarks, tools and the asset
# generator stay out of the install. The version comes from project().

include(GNUInstallDirs)

# The game looks for its installed data relative to its own folder, so an
# installed tree still works after it is moved.
file(RELATIVE_PATH QUORVEL_INSTALLED_DATA "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/quorvel")
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/app/start/DataFolder.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS QUORVEL_INSTALLED_DATA="${QUORVEL_INSTALLED_DATA}")

# Resolve every library symbol at start and keep the relocation tables
# read-only afterwards, as Debian builds programs (linking only; nothing is
# compiled differently).
target_link_options(quorvel PRIVATE -Wl,-z,relro -Wl,-z,now)

set(QUORVEL_PACKAGE_MAINTAINER "quorvel maintainers <maintainers@quorvel.example.org>"
  CACHE STRING "Name and e-mail address for the package's Maintainer field")

configure_file(${CMAKE_SOURCE_DIR}/packaging/quorvel.6 ${CMAKE_BINARY_DIR}/packaging/quorvel.6 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)

install(TARGETS quorvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/Models ${CMAKE_SOURCE_DIR}/Shader ${CMAKE_SOURCE_DIR}/Sound
  DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvel)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/quorvel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/quorvel.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${CMAKE_BINARY_DIR}/packaging/quorvel.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- The Debian package: cpack -G DEB in the build folder ---
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR "quorvel")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "free-fall game from near space to the Earth")
set(CPACK_PACKAGE_DESCRIPTION
  "An astronaut jumps from near space and falls towards the Earth. The player\n"
  "steers past asteroids and satellites, keeps the fall speed in hand, gets\n"
  "out of flat spins and lands between 10000 and 1500 feet. A 3D game drawn\n"
  "with OpenGL, with music, spoken instructions and a keyboard, mouse and\n"
  "gamepad to play with.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "${QUORVEL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUORVEL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # quorvel_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)   # Depends from the libraries the program links
# The HUD's font, found at run time (src/render/FontFile.h); added to the
# libraries' packages.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation | fonts-liberation2")
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debian wants the manual page and the changelog compressed in the package.
set(CPACK_QUORVEL_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebianFinish.cmake)
include(CPack)
