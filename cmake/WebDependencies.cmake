# The libraries of the browser build, under the same target names as the desktop's, from
# the folder scripts/web-deps fills (its prefix/: include/ and lib/).
set(TRACTOR_WEB_DEPS "" CACHE PATH "Folder with the browser build's libraries (include/, lib/)")
if(NOT EXISTS "${TRACTOR_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "TRACTOR_WEB_DEPS (${TRACTOR_WEB_DEPS}) holds no browser libraries: run scripts/web")
endif()

function(web_library target)
  add_library(${target} INTERFACE IMPORTED)
  set(libs)
  foreach(name ${ARGN})
    list(APPEND libs "${TRACTOR_WEB_DEPS}/lib/lib${name}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${TRACTOR_WEB_DEPS}/include;${TRACTOR_WEB_DEPS}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

# Order matters to the static linker: users before what they use.
web_library(PkgConfig::SDL2 SDL2_image SDL2_ttf SDL2_mixer SDL2 freetype png16 z)
web_library(PkgConfig::SODIUM sodium)
web_library(PkgConfig::SPNG spng_static z)
web_library(pugixml::pugixml pugixml)
web_library(box2d::box2d box2d)
