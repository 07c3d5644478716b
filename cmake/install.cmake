# The program as a desktop program: its version, the install tree
# (GNUInstallDirs), the icon tool and the Debian package.
#
#   cmake --install build/release --prefix ~/.local   installs for one user
#   scripts/package.sh                                builds the .deb
#
# The install tree, under the prefix:
#   bin/mirazhul                                      (games/ in the package)
#   share/applications/ID.desktop
#   share/metainfo/ID.metainfo.xml
#   share/icons/hicolor/{scalable,16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/ID.{svg,png}
#   share/man/man6/mirazhul.6                         (.6.gz in the package)
#   share/xscreensaver/config/mirazhul.xml            the screensaver's description
#                                                     for xscreensaver's settings
# The package also links the program into xscreensaver's hack directory,
# libexec/xscreensaver/mirazhul -> ../../games/mirazhul.
# With MIRAZHUL_PACKAGE the package's own files join it: the manual page
# compressed, and share/doc/mirazhul/copyright, changelog.gz and README.md.gz
# (the README that the manual page points to).
include(GNUInstallDirs)

option(MIRAZHUL_PACKAGE "Install the way the Debian package lays its files out" OFF)
set(MIRAZHUL_DESKTOP_ID "invalid.mirazhul.Mirazhul")
target_compile_definitions(mirazhul_core PUBLIC MIRAZHUL_VERSION="${PROJECT_VERSION}")

# Draws the icon's SVG from the world code; scripts/make-icons.sh runs it,
# and a test checks that the committed SVG is what it draws today.
add_executable(mirazhul_make_icon EXCLUDE_FROM_ALL tools/make_icon.cpp)
target_link_libraries(mirazhul_make_icon PRIVATE mirazhul_core)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS mirazhul RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/${MIRAZHUL_DESKTOP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${MIRAZHUL_DESKTOP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY data/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES data/xscreensaver/mirazhul.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)

if(NOT MIRAZHUL_PACKAGE)
  install(FILES data/mirazhul.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  # Debian keeps manual pages and changelogs compressed, without timestamps.
  set(pkgdir ${CMAKE_CURRENT_BINARY_DIR}/package-files)
  add_custom_command(OUTPUT ${pkgdir}/mirazhul.6.gz ${pkgdir}/changelog.gz ${pkgdir}/README.md.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pkgdir}
    COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/data/mirazhul.6 > ${pkgdir}/mirazhul.6.gz
    COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog > ${pkgdir}/changelog.gz
    COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/README.md > ${pkgdir}/README.md.gz
    DEPENDS data/mirazhul.6 packaging/changelog README.md)
  add_custom_target(mirazhul_package_files ALL
    DEPENDS ${pkgdir}/mirazhul.6.gz ${pkgdir}/changelog.gz ${pkgdir}/README.md.gz)
  install(FILES ${pkgdir}/mirazhul.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES packaging/copyright ${pkgdir}/changelog.gz ${pkgdir}/README.md.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
  # xscreensaver runs its hacks from its own directory: a relative link
  # there to the program.
  set(hackdir ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver)
  file(RELATIVE_PATH hacklink ${hackdir} ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/mirazhul)
  file(MAKE_DIRECTORY ${pkgdir}/hack)
  file(CREATE_LINK ${hacklink} ${pkgdir}/hack/mirazhul SYMBOLIC)
  install(FILES ${pkgdir}/hack/mirazhul DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver)
endif()

# The Debian package (cpack -G DEB, run by scripts/package.sh).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mirazhul)
set(CPACK_PACKAGE_VENDOR "The mirazhul authors")
set(CPACK_PACKAGE_CONTACT "mirazhul maintainers <maintainers@mirazhul.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "flythrough over an endless wire-mesh desert")
set(CPACK_PACKAGE_DESCRIPTION
"mirazhul is a real-time flythrough over an endless, procedurally generated
desert drawn in coloured, anti-aliased, fogged lines: rolling ground crossed
by ridged mountain ranges and dotted with wire-frame cacti. Bombs dropped
ahead of the camera burst into mushroom clouds and leave craters.

Eleven world settings and the render distance change live from the
keyboard and are kept between runs; the same settings give the same world
on every run.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)

# What the tests of the install tree, the desktop files, the manual page and
# the package need to know of this build.
if(TARGET mirazhul_testsupport)
  target_compile_definitions(mirazhul_testsupport PUBLIC
    MIRAZHUL_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    MIRAZHUL_BUILD_DIR="${CMAKE_CURRENT_BINARY_DIR}"
    MIRAZHUL_CMAKE="${CMAKE_COMMAND}"
    MIRAZHUL_DESKTOP_ID="${MIRAZHUL_DESKTOP_ID}"
    MIRAZHUL_MAKE_ICON="$<TARGET_FILE:mirazhul_make_icon>")
  if(TARGET test_install)
    add_dependencies(test_install mirazhul mirazhul_make_icon)
  endif()
endif()
