# The browser page: tractor-race.js/.wasm, its data packages and the page's own files, all
# in TRACTOR_WEB_PAGE. The art and sounds come from a desktop build's assets folder
# (TRACTOR_WEB_ASSETS), as the same tools made them; the font is the system's.
set(TRACTOR_WEB_ASSETS "" CACHE PATH "A desktop build's assets folder (library.xml, 1x/, 2x/, sounds/)")
set(TRACTOR_WEB_PAGE "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page is written")
if(NOT EXISTS "${TRACTOR_WEB_ASSETS}/library.xml")
  message(FATAL_ERROR "TRACTOR_WEB_ASSETS (${TRACTOR_WEB_ASSETS}) holds no assets: run scripts/web")
endif()

# The class registry is the app layer's; the browser's entry point is an app of its own.
# What the build makes goes into a folder of its own (raw/); web/publish.py turns it into
# the page: files named by their content, compressed copies, the service worker.
set(raw "${CMAKE_BINARY_DIR}/raw")
add_executable(tractor-race web/main.cpp web/FrameStats.cpp web/ButtonsView.cpp app/GameClasses.cpp)
target_link_libraries(tractor-race PRIVATE tractor_core)
set_target_properties(tractor-race PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${raw}")
target_link_options(tractor-race PRIVATE
  # The game's files come in packages of their own (below), loaded by the page.
  "SHELL:-s FORCE_FILESYSTEM=1"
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
set_property(TARGET tractor-race APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)

# The game's files, in packages the page picks from at start: what every screen needs (the
# catalogue, the sounds, the fonts) and one package of pictures per display density, so a
# phone downloads only the set its screen draws with. Phones draw at 1x or 2x; the sharper
# 3x set would only make the download heavier.
find_program(PYTHON3 python3 REQUIRED)
find_program(OPTIPNG optipng REQUIRED)
find_program(FILE_PACKAGER file_packager.py HINTS "${EMSCRIPTEN_ROOT_PATH}/tools" /usr/share/emscripten/tools REQUIRED)
file(GLOB_RECURSE art_pngs CONFIGURE_DEPENDS ${TRACTOR_WEB_ASSETS}/1x/*.png ${TRACTOR_WEB_ASSETS}/2x/*.png)
file(GLOB sound_files CONFIGURE_DEPENDS ${TRACTOR_WEB_ASSETS}/sounds/*.wav)
set(stage "${CMAKE_BINARY_DIR}/packed")
# The effects at four bits a sample, the music as it is (web/adpcm.py says why).
add_custom_command(OUTPUT ${stage}/sounds.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}/sounds
  COMMAND ${PYTHON3} ${CMAKE_SOURCE_DIR}/web/adpcm.py ${TRACTOR_WEB_ASSETS}/sounds ${stage}/sounds --keep _music.wav
  COMMAND ${CMAKE_COMMAND} -E touch ${stage}/sounds.stamp
  DEPENDS ${sound_files} ${CMAKE_SOURCE_DIR}/web/adpcm.py VERBATIM)
set(common_args --preload ${TRACTOR_WEB_ASSETS}/library.xml@/assets/library.xml ${stage}/sounds@/assets/sounds
                ${TRACTOR_WEB_ASSETS}/locale@/assets/locale ${TRACTOR_WEB_ASSETS}/courses@/assets/courses)
# The game looks for its fonts where Debian puts them; they go into the page at the same place.
foreach(font /usr/share/fonts/opentype/cabin/Cabin-Bold.otf /usr/share/fonts/opentype/cabin/Cabin-SemiBold.otf
             /usr/share/fonts/opentype/cabin/Cabin-Regular.otf
             /usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf
             /usr/share/fonts/truetype/open-sans/OpenSans-Semibold.ttf)
  if(EXISTS ${font})
    list(APPEND common_args ${font}@${font})
  endif()
endforeach()
add_custom_command(OUTPUT ${raw}/game-common.data ${raw}/game-common.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${raw}
  COMMAND ${PYTHON3} ${FILE_PACKAGER} ${raw}/game-common.data ${common_args} --js-output=${raw}/game-common.js
  DEPENDS ${stage}/sounds.stamp ${TRACTOR_WEB_ASSETS}/library.xml VERBATIM)
set(packages ${raw}/game-common.data ${raw}/game-common.js)
foreach(density 1 2)
  # The pictures losslessly squeezed: the same pixels in fewer bytes.
  add_custom_command(OUTPUT ${stage}/${density}x.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}/${density}x
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${TRACTOR_WEB_ASSETS}/${density}x ${stage}/${density}x
    COMMAND ${PYTHON3} ${CMAKE_SOURCE_DIR}/web/squeeze.py ${OPTIPNG} ${stage}/${density}x
    COMMAND ${CMAKE_COMMAND} -E touch ${stage}/${density}x.stamp
    DEPENDS ${art_pngs} ${CMAKE_SOURCE_DIR}/web/squeeze.py VERBATIM)
  add_custom_command(OUTPUT ${raw}/game-art-${density}x.data ${raw}/game-art-${density}x.js
    COMMAND ${CMAKE_COMMAND} -E make_directory ${raw}
    COMMAND ${PYTHON3} ${FILE_PACKAGER} ${raw}/game-art-${density}x.data
            --preload ${stage}/${density}x@/assets/${density}x --js-output=${raw}/game-art-${density}x.js
    DEPENDS ${stage}/${density}x.stamp VERBATIM)
  list(APPEND packages ${raw}/game-art-${density}x.data ${raw}/game-art-${density}x.js)
endforeach()
add_custom_target(web-packages ALL DEPENDS ${packages})

# The page around the game: the document, its manifest, the icons (a plain one, and one
# made for the masks a phone's home screen cuts), the rotate picture and the service worker.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(page_files)
foreach(f index.html manifest.webmanifest rotate.svg sw.js)
  add_custom_command(OUTPUT ${raw}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${f} ${raw}/${f}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${f} VERBATIM)
  list(APPEND page_files ${raw}/${f})
endforeach()
foreach(icon icon icon-maskable)
  foreach(size 192 512)
    add_custom_command(OUTPUT ${raw}/${icon}-${size}.png
      COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --format=png
              --output=${raw}/${icon}-${size}.png ${CMAKE_SOURCE_DIR}/web/${icon}.svg
      DEPENDS ${CMAKE_SOURCE_DIR}/web/${icon}.svg VERBATIM)
    list(APPEND page_files ${raw}/${icon}-${size}.png)
  endforeach()
endforeach()
add_custom_target(web-page-files ALL DEPENDS ${page_files})

# The page itself, from all of the above and the store pictures scripts/web made.
set(TRACTOR_WEB_SHOTS "" CACHE PATH "The store pictures for the manifest (*.png), made by scripts/web")
set(shots_args)
if(TRACTOR_WEB_SHOTS)
  set(shots_args --shots ${TRACTOR_WEB_SHOTS})
endif()
add_custom_target(web-page ALL
  COMMAND ${PYTHON3} ${CMAKE_SOURCE_DIR}/web/publish.py ${raw} ${TRACTOR_WEB_PAGE} ${shots_args}
  DEPENDS ${CMAKE_SOURCE_DIR}/web/publish.py VERBATIM)
add_dependencies(web-page tractor-race web-packages web-page-files)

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
