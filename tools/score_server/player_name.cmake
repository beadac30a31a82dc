# The player-name rule (score_player_name), header-only: the score server and the game's rename
# box use it. Its character table is generated from the Unicode Character Database (Debian's
# unicode-data package). Included by this folder's CMakeLists.txt and by cmake/web.cmake (the
# browser build makes no tools, only this), so both make it the same way.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(TESSERA_UCD_DIR "/usr/share/unicode" CACHE PATH "The Unicode Character Database's files")
set(name_classes_ucd
  "${TESSERA_UCD_DIR}/extracted/DerivedGeneralCategory.txt" "${TESSERA_UCD_DIR}/PropList.txt"
  "${TESSERA_UCD_DIR}/DerivedCoreProperties.txt" "${TESSERA_UCD_DIR}/StandardizedVariants.txt"
  "${TESSERA_UCD_DIR}/emoji/emoji-variation-sequences.txt")
foreach(f ${name_classes_ucd})
  if(NOT EXISTS "${f}")
    message(FATAL_ERROR "${f} is missing: install Debian's unicode-data (scripts/setup)")
  endif()
endforeach()
set(name_classes_hpp "${CMAKE_CURRENT_BINARY_DIR}/generated/score_server/name_classes.hpp")
add_custom_command(OUTPUT "${name_classes_hpp}"
  COMMAND Python3::Interpreter "${CMAKE_CURRENT_LIST_DIR}/gen/name_classes.py" "${TESSERA_UCD_DIR}"
    "${name_classes_hpp}"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/gen/name_classes.py" ${name_classes_ucd}
  COMMENT "Name rule: character classes from the Unicode Character Database")
add_custom_target(score_name_classes DEPENDS "${name_classes_hpp}")
add_library(score_player_name INTERFACE)
target_include_directories(score_player_name INTERFACE "${CMAKE_CURRENT_LIST_DIR}/include"
  "${CMAKE_CURRENT_BINARY_DIR}/generated")
add_dependencies(score_player_name score_name_classes)
