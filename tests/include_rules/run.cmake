# Runs the include checker on the small tree beside this file, where module "low" may see
# only platform/ and "high" may see "low": the allowed module passes, and the forbidden
# include and the raw library headers are each reported by file and name.
cmake_minimum_required(VERSION 3.25)
set(tree "${CMAKE_CURRENT_LIST_DIR}/src")

function(check module folders sees libs out_rc out_text)
  execute_process(
    COMMAND ${CMAKE_COMMAND} "-DSRC_DIR=${tree}" "-DMODULE=${module}" "-DFOLDERS=${folders}" "-DSEES=${sees}"
            "-DALL_FOLDERS=low|high|platform" "-DLIBS=${libs}" -P "${CHECKER}"
    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  set(${out_rc} "${rc}" PARENT_SCOPE)
  set(${out_text} "${out}${err}" PARENT_SCOPE)
endfunction()

set(failures "")
check(high "high" "platform|low" "" rc text)
if(NOT rc EQUAL 0)
  string(APPEND failures "a module including what it sees was refused:\n${text}\n")
endif()

check(low "low" "platform" "" rc text)
if(rc EQUAL 0)
  string(APPEND failures "a module including one above it passed\n")
endif()
foreach(expected "low/reaches_up.cpp: includes \"high/user.h\" of high/"
                 "low/raw_library.cpp: includes <SDL.h>" "low/raw_library.cpp: includes <nlohmann/json.hpp>")
  string(FIND "${text}" "${expected}" at)
  if(at EQUAL -1)
    string(APPEND failures "not reported: ${expected}\n${text}\n")
  endif()
endforeach()
string(FIND "${text}" "helper.h" at)
if(NOT at EQUAL -1)
  string(APPEND failures "an allowed file was reported:\n${text}\n")
endif()

# A module allowed the raw headers is not told off for them (it still is for the upward one).
check(low "low" "platform" "SDL|nlohmann" rc text)
string(FIND "${text}" "raw_library.cpp" at)
if(NOT at EQUAL -1 OR rc EQUAL 0)
  string(APPEND failures "LIBS did not allow the raw headers, or dropped the upward include:\n${text}\n")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
