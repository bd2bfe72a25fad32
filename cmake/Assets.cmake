# Turns every SVG under assets/art into PNGs at 1x, 2x and 3x display density,
# and copies the symbol catalogue and sounds next to them.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
file(GLOB_RECURSE ART_SVGS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*.svg)
set(ASSET_OUTPUTS)
foreach(svg ${ART_SVGS})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets/art ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" rel_png ${rel})
  foreach(density 1 2 3)
    set(out ${CMAKE_BINARY_DIR}/assets/${density}x/${rel_png})
    get_filename_component(out_dir ${out} DIRECTORY)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND ${RSVG_CONVERT} --zoom=${density} --format=png --output=${out} ${svg}
      DEPENDS ${svg}
      VERBATIM)
    list(APPEND ASSET_OUTPUTS ${out})
  endforeach()
endforeach()
file(GLOB CATALOGUE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.xml)
foreach(f ${CATALOGUE_FILES})
  get_filename_component(fname ${f} NAME)
  set(out ${CMAKE_BINARY_DIR}/assets/${fname})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${f} ${out}
    DEPENDS ${f} VERBATIM)
  list(APPEND ASSET_OUTPUTS ${out})
endforeach()
# The window's icon, from the same art as the menu's.
set(out ${CMAKE_BINARY_DIR}/assets/icon.png)
add_custom_command(OUTPUT ${out}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/assets
  COMMAND ${RSVG_CONVERT} --width=64 --height=64 --format=png --output=${out}
          ${CMAKE_SOURCE_DIR}/assets/icon/tractor-race.svg
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/icon/tractor-race.svg VERBATIM)
list(APPEND ASSET_OUTPUTS ${out})
# The built-in courses, read as files as a player's own are.
file(GLOB COURSE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/courses/*.xml)
foreach(f ${COURSE_FILES})
  get_filename_component(fname ${f} NAME)
  set(out ${CMAKE_BINARY_DIR}/assets/courses/${fname})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${f} ${out}
    DEPENDS ${f} VERBATIM)
  list(APPEND ASSET_OUTPUTS ${out})
endforeach()
add_custom_target(assets ALL DEPENDS ${ASSET_OUTPUTS})
# Each language's translations (po/LL.po, as translators edit them) compiled into the
# catalogue the game reads (assets/locale/LL.mo). --check refuses a translation whose
# placeholders do not match its English text's.
find_program(MSGFMT msgfmt REQUIRED)
file(GLOB PO_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
set(LOCALE_OUTPUTS)
foreach(po ${PO_FILES})
  get_filename_component(lang ${po} NAME_WE)
  set(out ${CMAKE_BINARY_DIR}/assets/locale/${lang}.mo)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/assets/locale
    COMMAND ${MSGFMT} --check --output-file=${out} ${po}
    DEPENDS ${po} VERBATIM)
  list(APPEND LOCALE_OUTPUTS ${out})
endforeach()
add_custom_target(locales ALL DEPENDS ${LOCALE_OUTPUTS})
add_dependencies(assets locales)
