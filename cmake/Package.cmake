# `cpack` in the build folder makes soundlab_<version>_<arch>.deb from what
# `cmake --install` installs; dpkg-shlibdeps finds the libraries it needs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME soundlab)
# The version has one source, project() in CMakeLists.txt; every release
# has its entry at the top of data/changelog, which is checked here.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
file(STRINGS ${PROJECT_SOURCE_DIR}/data/changelog _latest LIMIT_COUNT 1)
string(REPLACE "." "\\." _version_re ${PROJECT_VERSION})
if(NOT _latest MATCHES "^soundlab \\(${_version_re}\\) ")
    message(FATAL_ERROR "data/changelog does not start with an entry for version "
                        "${PROJECT_VERSION}: ${_latest}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/changelog)
set(CPACK_PACKAGE_VENDOR "Zvuková laboratoř")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "sound-card instruments for teaching oscillations and sound")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER
    "Soundlab maintainers <maintainers@users.noreply.c-seed-8d7c51f7.example>"
    CACHE STRING "Maintainer field of the package")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SOUNDLAB_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows are laid out for Wine's MS Sans Serif and Small Fonts, which no
# library pulls in; Liberation Sans is the fallback when they are missing.
# Qt's own dialogs and questions in Czech: its translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, fonts-liberation2, qt6-translations-l10n")
# The volume control the programs open from their menus and buttons.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS pavucontrol)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The extended description; CPack puts the summary above it. A line that
# starts with a blank is shown as it is.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Three small programs with a Czech user interface that turn a PC's sound card
into laboratory instruments for physics lessons:

 * duoscope: a two-channel oscilloscope on the line input with voltage and
   frequency readouts, and a two-sine generator on the output;
 * ovtone30: a synthesizer that builds a tone from thirty harmonics;
 * ovtone4: a synthesizer of four harmonics with phase shifts.

Each has a menu entry under Education.")
include(CPack)
