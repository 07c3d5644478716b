# The program as a desktop program: its version, the install tree
# (GNUInstallDirs), the icon tool and the Debian package.
#
#   cmake --install build/release --prefix ~/.local   installs for one user
#   scripts/package.sh                                builds the .deb
#
# The desktop id names the desktop entry, the AppStream file and the icons.
include(GNUInstallDirs)

set(MIRAZHUL_DESKTOP_ID "invalid.mirazhul.Mirazhul")
target_compile_definitions(mirazhul_core PUBLIC MIRAZHUL_VERSION="${PROJECT_VERSION}")

# Draws the icon's SVG from the world code; scripts/make-icons.sh runs it.
add_executable(mirazhul_make_icon tools/make_icon.cpp)
target_link_libraries(mirazhul_make_icon PRIVATE mirazhul_core)
