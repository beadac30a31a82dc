# Include rules of one module, run as a build step (cmake -P). A file of the module may include
# the headers of its own folders and of the folders it is allowed to see, nothing else; the
# raw library headers (SDL, curl, nlohmann, httplib, emscripten) only where the module says it may.
#
#   -DSRC_DIR=     root of the sources (src/)
#   -DMODULE=      module name, for the messages
#   -DFOLDERS=     the module's folders, separated by |
#   -DSEES=        folders it may include besides its own, separated by |
#   -DALL_FOLDERS= every module folder, separated by | (to tell whose header an include is)
#   -DLIBS=        raw library headers it may include (SDL, curl, nlohmann, httplib, emscripten), by |
#   -DSTAMP=       file touched when every include is allowed
cmake_minimum_required(VERSION 3.25)

foreach(v SRC_DIR MODULE FOLDERS ALL_FOLDERS)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "check_includes: ${v} is not set")
  endif()
endforeach()
foreach(v FOLDERS SEES ALL_FOLDERS LIBS)
  string(REPLACE "|" ";" ${v} "${${v}}")
endforeach()

# The raw library headers, by the name given in the include.
set(lib_SDL "^SDL")
set(lib_curl "^curl/")
set(lib_nlohmann "^nlohmann/")
set(lib_httplib "^httplib\\.h$")
set(lib_emscripten "^emscripten[/.]")
set(all_libs SDL curl nlohmann httplib emscripten)

# The module folder that owns an include path: the longest folder that prefixes it.
function(owner_of path out)
  set(best "")
  foreach(f ${ALL_FOLDERS})
    string(LENGTH "${f}" n)
    string(LENGTH "${best}" nb)
    if(path MATCHES "^${f}/" AND n GREATER nb)
      set(best "${f}")
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(allowed ${FOLDERS} ${SEES})
set(errors "")
foreach(folder ${FOLDERS})
  file(GLOB_RECURSE files "${SRC_DIR}/${folder}/*.h" "${SRC_DIR}/${folder}/*.cpp")
  foreach(file ${files})
    # A nested folder that is a module of its own is checked as that module.
    file(RELATIVE_PATH rel "${SRC_DIR}" "${file}")
    owner_of("${rel}" file_owner)
    if(NOT file_owner IN_LIST FOLDERS)
      continue()
    endif()
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${lines})
      if(line MATCHES "include[ \t]*\"([^\"]+)\"")
        set(inc "${CMAKE_MATCH_1}")
        owner_of("${inc}" owner)
        if(owner STREQUAL "")
          if(inc MATCHES "/")
            string(APPEND errors "  ${rel}: includes \"${inc}\", which belongs to no module\n")
          endif()
        elseif(NOT owner IN_LIST allowed)
          string(APPEND errors "  ${rel}: includes \"${inc}\" of ${owner}/, which ${MODULE} may not see\n")
        endif()
      elseif(line MATCHES "include[ \t]*<([^>]+)>")
        set(inc "${CMAKE_MATCH_1}")
        foreach(lib ${all_libs})
          if(inc MATCHES "${lib_${lib}}" AND NOT lib IN_LIST LIBS)
            string(APPEND errors "  ${rel}: includes <${inc}>; ${MODULE} reaches ${lib} only through platform/\n")
          endif()
        endforeach()
      endif()
    endforeach()
  endforeach()
endforeach()

if(errors)
  message(FATAL_ERROR "Forbidden includes in module ${MODULE} (see the module table in CMakeLists.txt):\n${errors}")
endif()
if(DEFINED STAMP)
  file(TOUCH "${STAMP}")
endif()
