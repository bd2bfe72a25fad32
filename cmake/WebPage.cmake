# The browser page: tractor-race.js/.wasm, its preload data and the page's own files, all
# in TRACTOR_WEB_PAGE. The art and sounds come from a desktop build's assets folder
# (TRACTOR_WEB_ASSETS), as the same tools made them; the font is the system's.
set(TRACTOR_WEB_ASSETS "" CACHE PATH "A desktop build's assets folder (library.xml, 1x/, 2x/, sounds/)")
set(TRACTOR_WEB_PAGE "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page is written")
if(NOT EXISTS "${TRACTOR_WEB_ASSETS}/library.xml")
  message(FATAL_ERROR "TRACTOR_WEB_ASSETS (${TRACTOR_WEB_ASSETS}) holds no assets: run scripts/web")
endif()

# The class registry is the app layer's; the browser's entry point is an app of its own.
add_executable(tractor-race web/main.cpp web/FrameStats.cpp app/GameClasses.cpp)
target_link_libraries(tractor-race PRIVATE tractor_core)
set_target_properties(tractor-race PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${TRACTOR_WEB_PAGE}")

# Phones draw at 1x or 2x; the sharper 3x set would only make the download heavier.
set(packed "SHELL:--preload-file ${TRACTOR_WEB_ASSETS}/library.xml@/assets/library.xml"
           "SHELL:--preload-file ${TRACTOR_WEB_ASSETS}/1x@/assets/1x"
           "SHELL:--preload-file ${TRACTOR_WEB_ASSETS}/2x@/assets/2x"
           "SHELL:--preload-file ${TRACTOR_WEB_ASSETS}/sounds@/assets/sounds"
           "SHELL:--preload-file ${TRACTOR_WEB_ASSETS}/locale@/assets/locale"
           "SHELL:--preload-file ${TRACTOR_WEB_ASSETS}/courses@/assets/courses")
# The game looks for its fonts where Debian puts them; they go into the page at the same place.
foreach(font /usr/share/fonts/opentype/cabin/Cabin-Bold.otf /usr/share/fonts/opentype/cabin/Cabin-SemiBold.otf
             /usr/share/fonts/opentype/cabin/Cabin-Regular.otf
             /usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf
             /usr/share/fonts/truetype/open-sans/OpenSans-Semibold.ttf)
  if(EXISTS ${font})
    list(APPEND packed "SHELL:--preload-file ${font}@${font}")
  endif()
endforeach()

target_link_options(tractor-race PRIVATE
  ${packed}
  "SHELL:-s FETCH=1"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s INITIAL_MEMORY=67108864"
  "SHELL:-s EXIT_RUNTIME=0"
  "SHELL:-s MIN_WEBGL_VERSION=1"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['UTF8ToString','stringToUTF8']"
  # What SDL's browser code calls from Emscripten's library, as Emscripten's own SDL does.
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-library-functions.json"
  -lidbfs.js
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js")
set_property(TARGET tractor-race APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/pre.js ${TRACTOR_WEB_ASSETS}/library.xml)

# The page around the game: the document, its manifest, the icons and the rotate picture.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(page_files)
foreach(f index.html manifest.webmanifest rotate.svg)
  add_custom_command(OUTPUT ${TRACTOR_WEB_PAGE}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${f} ${TRACTOR_WEB_PAGE}/${f}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${f} VERBATIM)
  list(APPEND page_files ${TRACTOR_WEB_PAGE}/${f})
endforeach()
foreach(size 192 512)
  add_custom_command(OUTPUT ${TRACTOR_WEB_PAGE}/icon-${size}.png
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --format=png
            --output=${TRACTOR_WEB_PAGE}/icon-${size}.png ${CMAKE_SOURCE_DIR}/web/icon.svg
    DEPENDS ${CMAKE_SOURCE_DIR}/web/icon.svg VERBATIM)
  list(APPEND page_files ${TRACTOR_WEB_PAGE}/icon-${size}.png)
endforeach()
add_custom_target(web-page ALL DEPENDS ${page_files})

# The network check that tests/web runs in the browser: WebHttp against the page's server.
add_executable(web-http-check web/checks/HttpCheck.cpp)
target_link_libraries(web-http-check PRIVATE platform)
set_target_properties(web-http-check PROPERTIES OUTPUT_NAME http-check SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY "${TRACTOR_WEB_PAGE}/checks")
target_link_options(web-http-check PRIVATE "SHELL:-s FETCH=1" "SHELL:-s EXIT_RUNTIME=0")
add_custom_command(OUTPUT ${TRACTOR_WEB_PAGE}/checks/http-check.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/checks/http-check.html
          ${TRACTOR_WEB_PAGE}/checks/http-check.html
  DEPENDS ${CMAKE_SOURCE_DIR}/web/checks/http-check.html VERBATIM)
add_custom_target(web-checks ALL DEPENDS ${TRACTOR_WEB_PAGE}/checks/http-check.html)
