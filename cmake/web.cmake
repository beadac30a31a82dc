# The browser build (emscripten, the `web` preset; ./scripts/web drives it). The C libraries come
# from build/web-libs (scripts/web-libs builds them from Debian's source packages); the game's
# assets, the sounds synthesised by the native build and the two fonts are packed into one data
# file the page loads before the game starts, at the same paths the game asks for.
set(TESSERA_WEB_LIBS "${CMAKE_SOURCE_DIR}/build/web-libs" CACHE PATH "Prefix of the browser's C libraries")
set(TESSERA_WEB_SOUNDS "${CMAKE_SOURCE_DIR}/build/dev/assets" CACHE PATH
    "The native build's generated assets (its Sounds folder is packed)")
set(TESSERA_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page is written")

if(NOT EXISTS "${TESSERA_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in ${TESSERA_WEB_LIBS}: run ./scripts/web-libs (./scripts/web does)")
endif()
if(NOT IS_DIRECTORY "${TESSERA_WEB_SOUNDS}/Sounds")
  message(FATAL_ERROR "No generated sounds in ${TESSERA_WEB_SOUNDS}: build the native `sounds` target first")
endif()

# The packed files' paths inside the page's file system.
set(TESSERA_ASSETS_DIR "/assets")
set(TESSERA_GENERATED_ASSETS_DIR "/generated")

# Emscripten without threads: std::thread cannot start, and the code that uses threads on the
# desktop runs on one (the raster workers in backend/render/art_textures.cpp; the raster disk cache is off). C++ exceptions are the game's error path
# for parsing, so they are on (WebAssembly's own exception handling).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${TESSERA_WEB_LIBS}/include/SDL2" "${TESSERA_WEB_LIBS}/include")
# Order matters for static libraries: users first.
target_link_libraries(PkgConfig::SDL2 INTERFACE
  "${TESSERA_WEB_LIBS}/lib/libSDL2_ttf.a" "${TESSERA_WEB_LIBS}/lib/libfreetype.a"
  "${TESSERA_WEB_LIBS}/lib/libSDL2_image.a" "${TESSERA_WEB_LIBS}/lib/libSDL2_mixer.a"
  "${TESSERA_WEB_LIBS}/lib/libSDL2.a")

# nlohmann's JSON is header-only; the emscripten sysroot must not see the rest of /usr/include.
find_path(TESSERA_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(nlohmann_only "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${nlohmann_only}")
file(CREATE_LINK "${TESSERA_NLOHMANN_DIR}/nlohmann" "${nlohmann_only}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${nlohmann_only}")

# tools/ is not built for the browser (its servers and generators need the desktop's
# libraries); the two parts of it the game links are made by the same files the tools' own
# CMakeLists.txt include: the player-name rule the rename box shares with the score server, and
# the Sudoku solver and grader (the game's hints explain themselves with its techniques).
include("${CMAKE_SOURCE_DIR}/tools/score_server/player_name.cmake")
include("${CMAKE_SOURCE_DIR}/tools/sudoku/solver.cmake")


# Links `target` as the page's script and writes the page beside it in TESSERA_WEB_OUT.
function(tessera_web_page target)
  set(page "${CMAKE_SOURCE_DIR}/src/backend/web/page")
  set(fonts /usr/share/fonts/truetype/dejavu)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${TESSERA_WEB_OUT}")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,lengthBytesUTF8,stringToUTF8
    -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web
    # SDL's Web Audio code calls these two of emscripten's helpers without asking for them.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page}/sdl_js_helpers.txt"
    "--js-library=${page}/page_library.js" "--js-library=${CMAKE_SOURCE_DIR}/src/engine/http_web.js"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
    "--preload-file=${TESSERA_WEB_SOUNDS}/Sounds@/generated/Sounds"
    "--preload-file=${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "--preload-file=${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
    # The asset folder's own notes are not needed in the page.
    "--exclude-file=*.md")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${page}/page_library.js"
    "${CMAKE_SOURCE_DIR}/src/engine/http_web.js" "${page}/sdl_js_helpers.txt")
  # The deployment's settings (docs/settings.md), read by the page before the game starts: an
  # empty object until the one who serves the page writes theirs (a rebuild keeps it).
  if(NOT EXISTS "${TESSERA_WEB_OUT}/settings.json")
    file(WRITE "${TESSERA_WEB_OUT}/settings.json" "{}\n")
  endif()
  # The page and its own script (storage.js runs before the program's, so the store is read
  # while the program downloads), copied whenever they change.
  set(page_files "")
  foreach(f index.html storage.js)
    add_custom_command(OUTPUT "${TESSERA_WEB_OUT}/${f}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${page}/${f}" "${TESSERA_WEB_OUT}/${f}"
      DEPENDS "${page}/${f}" VERBATIM)
    list(APPEND page_files "${TESSERA_WEB_OUT}/${f}")
  endforeach()
  add_custom_target(${target}_page DEPENDS ${page_files})
  add_dependencies(${target} ${target}_page)
endfunction()
