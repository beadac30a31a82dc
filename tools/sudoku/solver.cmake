# The Sudoku solver and grader, one library (sudoku_solver) for the tools and the game (its hints
# explain themselves with the grader's techniques): no second copy anywhere. Included by this
# folder's CMakeLists.txt and by cmake/web.cmake (the browser build makes no tools, only this),
# so both build the same sources.
set(solver_names shape solver board technique grader)
set(solver_sources "")
foreach(n ${solver_names})
  list(APPEND solver_sources "${CMAKE_CURRENT_LIST_DIR}/src/${n}.cpp")
endforeach()
file(GLOB technique_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/src/techniques/*.cpp")
add_library(sudoku_solver STATIC ${solver_sources} ${technique_sources})
target_include_directories(sudoku_solver PUBLIC "${CMAKE_CURRENT_LIST_DIR}/src")
target_compile_features(sudoku_solver PUBLIC cxx_std_20)
target_link_libraries(sudoku_solver PUBLIC Threads::Threads)
# Search and grading are tight loops over bitsets; optimise them even in debug builds so the
# tests that grade every shipped puzzle stay quick under the sanitizers too.
target_compile_options(sudoku_solver PRIVATE -O2)
# Candidate sets are counted with popcount all the time; every x86-64 made since 2008 has the
# instruction, and without the flag each count is a library call.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64" AND NOT EMSCRIPTEN)
  target_compile_options(sudoku_solver PRIVATE -mpopcnt)
endif()
