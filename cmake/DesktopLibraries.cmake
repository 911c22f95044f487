# The libraries the desktop build links, found through pkg-config: FreeType
# and fontconfig for the text, libpng for the headless backend's
# screenshots and the icons, SDL2 for the windows, and Xlib for the handler
# of its protocol errors and the keyboard's layout.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)

# scripts/setup.sh run unpacks SDL's development files under build-deps/sdl2
# rather than install libsdl2-dev with all it pulls in; the system's own
# come first.
pkg_check_modules(SDL2 QUIET IMPORTED_TARGET sdl2)
set(sdl2_unpacked ${CMAKE_SOURCE_DIR}/build-deps/sdl2/usr)
set(sdl2_pc_dir ${sdl2_unpacked}/lib/${CMAKE_LIBRARY_ARCHITECTURE}/pkgconfig)
if(NOT SDL2_FOUND AND CMAKE_LIBRARY_ARCHITECTURE AND EXISTS ${sdl2_pc_dir}/sdl2.pc)
  set(ENV{PKG_CONFIG_PATH} "${sdl2_pc_dir}:$ENV{PKG_CONFIG_PATH}")
  set(PKG_CONFIG_ARGN "--define-variable=prefix=${sdl2_unpacked}")
  pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
  unset(PKG_CONFIG_ARGN)
  # The unpacked library is a link to the installed one, which the loader
  # finds by itself; a search path into the checkout would only leave the
  # checkout's name in the programs, and two checkouts would build two.
  set(CMAKE_SKIP_BUILD_RPATH ON)
  # Its configuration header lies under the machine's own multiarch folder,
  # which the compiler searches only in /usr/include.
  if(TARGET PkgConfig::SDL2)
    set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES
      ${sdl2_unpacked}/include/${CMAKE_LIBRARY_ARCHITECTURE})
  endif()
endif()
if(NOT SDL2_FOUND)
  message(FATAL_ERROR "Numbrio needs SDL2 to open its windows, and pkg-config finds no sdl2: "
    "install its development files (on Debian: apt-get install libsdl2-dev; scripts/run.sh does this).")
endif()
