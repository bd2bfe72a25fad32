# Install layout and the Debian package, as Debian lays out its games: games/tractor-race,
# its data under share/games/tractor-race (found from the binary's own place at run time),
# the menu entry and AppStream metainfo in every shipped language, hicolor icons rendered
# from our own icon art, the man page (in those languages too), and in share/doc the
# machine-readable copyright and the package's changelog.
include(GNUInstallDirs)

set(TRACTOR_SCREENSHOTS_URL "${SOCIAL_PAGE_URL}/screenshots" CACHE STRING
  "Where docs/title.png and docs/race.png are published, for the metainfo's screenshots")
set(TRACTOR_PACKAGE_RELEASE 2 CACHE STRING "Debian revision of the package")
set(CPACK_PACKAGE_CONTACT "${PUBLISHER_NAME} <games@example.com>" CACHE STRING "Maintainer of the package")
set(DIST_OUT ${CMAKE_BINARY_DIR}/dist)

# The menu entry and the metainfo in English, then with every language's texts merged in
# from po/ (msgfmt takes the languages from po/LINGUAS).
set(DIST_TEMPLATES ${DIST_OUT}/english)
configure_file(${CMAKE_SOURCE_DIR}/dist/tractor-race.desktop.in ${DIST_TEMPLATES}/${TRACTOR_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/tractor-race.metainfo.xml.in
  ${DIST_TEMPLATES}/${TRACTOR_APP_ID}.metainfo.xml @ONLY)
file(STRINGS ${CMAKE_SOURCE_DIR}/po/LINGUAS linguas REGEX "^[^#]")
set(po_langs)
foreach(po ${PO_FILES})
  get_filename_component(lang ${po} NAME_WE)
  list(APPEND po_langs ${lang})
endforeach()
list(SORT linguas)
list(SORT po_langs)
if(NOT linguas STREQUAL po_langs)
  message(FATAL_ERROR "po/LINGUAS (${linguas}) does not list the languages in po/ (${po_langs})")
endif()
set(DIST_OUTPUTS)
foreach(mode desktop xml)
  if(mode STREQUAL desktop)
    set(name ${TRACTOR_APP_ID}.desktop)
  else()
    set(name ${TRACTOR_APP_ID}.metainfo.xml)
  endif()
  add_custom_command(OUTPUT ${DIST_OUT}/${name}
    COMMAND ${MSGFMT} --${mode} --template=${DIST_TEMPLATES}/${name} -d ${CMAKE_SOURCE_DIR}/po
            --output-file=${DIST_OUT}/${name}
    DEPENDS ${DIST_TEMPLATES}/${name} ${PO_FILES} ${CMAKE_SOURCE_DIR}/po/LINGUAS VERBATIM)
  list(APPEND DIST_OUTPUTS ${DIST_OUT}/${name})
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/dist/tractor-race.6 ${DIST_OUT}/tractor-race.6 @ONLY)

set(ICON_SVG ${CMAKE_SOURCE_DIR}/assets/icon/tractor-race.svg)
set(ICON_SIZES 16 32 48 64 128 256 512)
foreach(size ${ICON_SIZES})
  set(out ${DIST_OUT}/icons/${size}/${TRACTOR_APP_ID}.png)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DIST_OUT}/icons/${size}
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --format=png --output=${out} ${ICON_SVG}
    DEPENDS ${ICON_SVG} VERBATIM)
  list(APPEND DIST_OUTPUTS ${out})
endforeach()
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${DIST_OUT}/tractor-race.6.gz
  COMMAND ${GZIP} -9nf -k ${DIST_OUT}/tractor-race.6
  DEPENDS ${DIST_OUT}/tractor-race.6 VERBATIM)
list(APPEND DIST_OUTPUTS ${DIST_OUT}/tractor-race.6.gz)
# The man page in each language of po/man (po4a): translated from dist/tractor-race.6 into
# man/LL/ here, its version filled in and compressed; paragraphs a po file lacks stay English.
find_program(PO4A po4a REQUIRED)
file(STRINGS ${CMAKE_SOURCE_DIR}/po/man/po4a.cfg man_langs REGEX "^\\[po4a_langs\\]")
string(REGEX REPLACE "^\\[po4a_langs\\] *" "" man_langs "${man_langs}")
separate_arguments(man_langs)
list(SORT man_langs)
if(NOT man_langs STREQUAL linguas)
  message(FATAL_ERROR "po/man/po4a.cfg's languages (${man_langs}) are not those of po/LINGUAS (${linguas})")
endif()
file(GLOB MAN_PO_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/man/*.po)
set(man_pages)
set(man_steps)
foreach(lang ${man_langs})
  set(page ${DIST_OUT}/man/${lang}/tractor-race.6)
  list(APPEND man_steps
    COMMAND ${CMAKE_COMMAND} -DIN=${page}.in -DOUT=${page} -DPROJECT_VERSION=${PROJECT_VERSION}
            -P ${CMAKE_SOURCE_DIR}/cmake/ConfigureManPage.cmake
    COMMAND ${GZIP} -9nf -k ${page})
  list(APPEND man_pages ${page} ${page}.gz)
endforeach()
add_custom_command(OUTPUT ${man_pages}
  COMMAND ${PO4A} --no-update --force --srcdir ${CMAKE_SOURCE_DIR} --destdir ${DIST_OUT} ${CMAKE_SOURCE_DIR}/po/man/po4a.cfg
  ${man_steps}
  WORKING_DIRECTORY ${DIST_OUT}
  DEPENDS ${CMAKE_SOURCE_DIR}/dist/tractor-race.6 ${CMAKE_SOURCE_DIR}/po/man/po4a.cfg ${MAN_PO_FILES}
          ${CMAKE_SOURCE_DIR}/cmake/ConfigureManPage.cmake
  VERBATIM)
list(APPEND DIST_OUTPUTS ${man_pages})
configure_file(${CMAKE_SOURCE_DIR}/dist/changelog ${DIST_OUT}/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${DIST_OUT}/changelog.Debian.gz
  COMMAND ${GZIP} -9nf -k ${DIST_OUT}/changelog.Debian
  DEPENDS ${DIST_OUT}/changelog.Debian VERBATIM)
list(APPEND DIST_OUTPUTS ${DIST_OUT}/changelog.Debian.gz)
# Cabin's licence as Debian's fonts-cabin states it, for the lettering in our pictures.
set(CABIN_COPYRIGHT /usr/share/doc/fonts-cabin/copyright)
if(NOT EXISTS ${CABIN_COPYRIGHT})
  message(FATAL_ERROR "${CABIN_COPYRIGHT} is missing: scripts/setup installs fonts-cabin")
endif()
file(READ ${CABIN_COPYRIGHT} cabin)
string(FIND "${cabin}" "\nLicense: OFL-1.1\n" at)
string(SUBSTRING "${cabin}" ${at} -1 CABIN_LICENSE)
string(STRIP "${CABIN_LICENSE}" CABIN_LICENSE)
configure_file(${CMAKE_SOURCE_DIR}/dist/copyright ${DIST_OUT}/copyright @ONLY)
add_custom_target(dist ALL DEPENDS ${DIST_OUTPUTS})

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS tractor-race RUNTIME DESTINATION games)
# The build's asset folder as it is: 1x/2x/3x pictures, sounds, the catalogue, the icon.
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/games/tractor-race)
install(FILES ${DIST_OUT}/copyright ${DIST_OUT}/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tractor-race)
install(FILES ${DIST_OUT}/${TRACTOR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DIST_OUT}/${TRACTOR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${ICON_SIZES})
  install(FILES ${DIST_OUT}/icons/${size}/${TRACTOR_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${TRACTOR_APP_ID}.svg)
install(FILES ${DIST_OUT}/tractor-race.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(lang ${man_langs})
  install(FILES ${DIST_OUT}/man/${lang}/tractor-race.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${lang}/man6)
endforeach()

set(CPACK_PACKAGE_NAME tractor-race)
set(CPACK_PACKAGE_VENDOR "${PUBLISHER_NAME}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "landscape physics racing game with farm tractors")
set(CPACK_PACKAGE_DESCRIPTION
  "Drive a bouncy farm tractor along side-scrolling courses of planks and beat two\nrival tractors to the finish flag over twenty courses: ten to unlock one after\nthe other, then the ten of the Harvest. Wins earn stars and new tractors for\nthe garage. The game contacts the internet only when the player allows it.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${SOCIAL_PAGE_URL}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TRACTOR_PACKAGE_RELEASE})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Libraries come from shlibdeps; the fonts are opened by path, so they are named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-cabin, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ca-certificates")
include(CPack)
