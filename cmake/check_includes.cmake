# Include rules of one module, run as a build step (cmake -P). A file of the module may include
# the headers of its own folders and of the folders it is allowed to see, nothing else; the
# raw library headers (SDL, curl, nlohmann, httplib, emscripten) only where the module says it may.
#
# Every file of the module's folders is read, whatever its extension (a .hpp or .inl is code
# too; only *.md and dot files are skipped), and every preprocessor include in it, so none of
# these slips through:
#   - a project header named in angle brackets (<block/manager.h>): project headers are named
#     in quotes, and the rule reads them there;
#   - an include through a macro (#include SOME_HEADER): the rule cannot see what it names;
#   - a project header that is not a .h file, or a path that climbs out with "..";
#   - a header of a folder the module may not see, whichever folder it is reached from.
# platform/ is checked as a module of its own (standard library only), so nothing reaches a
# module through it. The build gives each module only its own and its allowed folders as
# include paths, so the compiler refuses the same includes.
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
  file(GLOB_RECURSE files "${SRC_DIR}/${folder}/*")
  foreach(file ${files})
    get_filename_component(name "${file}" NAME)
    if(name MATCHES "^\\." OR name MATCHES "\\.md$")
      continue()
    endif()
    # A nested folder that is a module of its own is checked as that module.
    file(RELATIVE_PATH rel "${SRC_DIR}" "${file}")
    owner_of("${rel}" file_owner)
    if(NOT file_owner IN_LIST FOLDERS)
      continue()
    endif()
    get_filename_component(dir "${file}" DIRECTORY)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*(include|include_next|import)([^A-Za-z0-9_]|$)")
    foreach(line ${lines})
      if(line MATCHES "#[ \t]*[a-z_]+[ \t]*\"([^\"]+)\"")
        set(inc "${CMAKE_MATCH_1}")
        owner_of("${inc}" owner)
        if(inc MATCHES "(^|/)\\.\\.(/|$)")
          string(APPEND errors "  ${rel}: includes \"${inc}\"; a project header is named from src/, without ..\n")
        elseif(owner STREQUAL "")
          if(inc MATCHES "/")
            string(APPEND errors "  ${rel}: includes \"${inc}\", which belongs to no module\n")
          elseif(NOT inc MATCHES "\\.h$")
            string(APPEND errors "  ${rel}: includes \"${inc}\"; project headers are .h files\n")
          endif()
        elseif(NOT owner IN_LIST allowed)
          string(APPEND errors "  ${rel}: includes \"${inc}\" of ${owner}/, which ${MODULE} may not see\n")
        elseif(NOT inc MATCHES "\\.h$")
          string(APPEND errors "  ${rel}: includes \"${inc}\"; project headers are .h files\n")
        endif()
      elseif(line MATCHES "#[ \t]*[a-z_]+[ \t]*<([^>]+)>")
        set(inc "${CMAKE_MATCH_1}")
        owner_of("${inc}" owner)
        if(NOT owner STREQUAL "" OR EXISTS "${SRC_DIR}/${inc}" OR EXISTS "${dir}/${inc}")
          string(APPEND errors "  ${rel}: includes <${inc}>, a project header in angle brackets; name it in quotes\n")
        endif()
        foreach(lib ${all_libs})
          if(inc MATCHES "${lib_${lib}}" AND NOT lib IN_LIST LIBS)
            string(APPEND errors "  ${rel}: includes <${inc}>; ${MODULE} reaches ${lib} only through platform/\n")
          endif()
        endforeach()
      else()
        string(STRIP "${line}" shown)
        string(APPEND errors "  ${rel}: \"${shown}\" names its header through a macro, which the rule cannot check\n")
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
