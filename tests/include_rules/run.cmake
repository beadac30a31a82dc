# Runs the include checker on the small tree beside this file, where module "low" may see
# only platform/ and "high" may see "low": the allowed module passes, and the forbidden
# include, the raw library headers and each way around the rule (angle brackets, a macro, a
# .hpp or .inl file, a path with "..", a header reached through platform/) are each reported
# by file and name.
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
                 "low/raw_library.cpp: includes <SDL.h>" "low/raw_library.cpp: includes <nlohmann/json.hpp>"
                 "low/angle_bracket.cpp: includes <high/user.h>, a project header in angle brackets"
                 "low/through_macro.cpp: \"#include LOW_UPWARD\" names its header through a macro"
                 "low/inline_part.inl: includes \"high/user.h\" of high/"
                 "low/table.hpp: includes \"high/user.h\" of high/"
                 "low/uses_hpp.cpp: includes \"low/table.hpp\"; project headers are .h files"
                 "low/climbs_out.cpp: includes \"../high/user.h\"; a project header is named from src/")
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

# platform/ is a module of its own that sees nothing: a module header it includes is refused,
# and its plain standard headers are not.
check(platform "platform" "" "" rc text)
string(FIND "${text}" "platform/leak.h: includes \"low/helper.h\" of low/" at)
if(rc EQUAL 0 OR at EQUAL -1)
  string(APPEND failures "a module header reached through platform/ was not reported:\n${text}\n")
endif()
string(FIND "${text}" "thing.h" at)
if(NOT at EQUAL -1)
  string(APPEND failures "an allowed platform header was reported:\n${text}\n")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
