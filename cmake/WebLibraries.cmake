# The libraries the platform links, as the web build has them: FreeType
# built by scripts/web.sh from Debian's source package, and no fontconfig,
# since the web build's faces lie at a fixed place in its own files.
set(NUMBRIO_WEB_FREETYPE "${CMAKE_SOURCE_DIR}/build-deps/web/freetype" CACHE PATH
  "Where scripts/web.sh installed FreeType built for the web")
if(NOT EXISTS ${NUMBRIO_WEB_FREETYPE}/lib/libfreetype.a)
  message(FATAL_ERROR "No FreeType built for the web in ${NUMBRIO_WEB_FREETYPE}: scripts/web.sh builds it.")
endif()
add_library(PkgConfig::FREETYPE INTERFACE IMPORTED)
set_target_properties(PkgConfig::FREETYPE PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${NUMBRIO_WEB_FREETYPE}/include/freetype2
  INTERFACE_LINK_LIBRARIES ${NUMBRIO_WEB_FREETYPE}/lib/libfreetype.a)
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED)
add_library(PkgConfig::PNG INTERFACE IMPORTED)
