# A static library of `sources`, or one of headers only without any; sets
# `scope` to the keyword of its usage requirements.
macro(q_add_library target sources)
  if(NOT "${sources}" STREQUAL "")
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
endmacro()

# q_module(<name> [FILES <file>...] [EXCLUDE <file or folder/>...] [GENERATED <header>...])
#   A library of the package (cmake/Modules.cmake): the target qgame_<name>,
#   linked as QGame::<name>. Built, and its packages looked for, only when
#   it is among the libraries to build. Its files are every .cpp and .h below
#   the calling folder, or the FILES named (relative to it), less what
#   EXCLUDE names; a library without a .cpp is headers only. GENERATED
#   headers are written by the build below q_generated_dir. Headers are
#   included by their path from the project root ("events/EventBus.h"), in
#   the tree and installed below include/qgame/ alike.
function(q_module name)
  cmake_parse_arguments(ARG "" "" "FILES;EXCLUDE;GENERATED" ${ARGN})
  if(NOT name IN_LIST q_built)
    return()
  endif()
  set(dir "${CMAKE_CURRENT_SOURCE_DIR}")
  if(ARG_FILES)
    list(TRANSFORM ARG_FILES PREPEND "${dir}/" OUTPUT_VARIABLE files)
  else()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  endif()
  foreach(excluded IN LISTS ARG_EXCLUDE)
    set(kept "")
    foreach(file IN LISTS files)
      string(FIND "${file}" "${dir}/${excluded}" at)
      if(NOT (at EQUAL 0 AND (excluded MATCHES "/$" OR file STREQUAL "${dir}/${excluded}")))
        list(APPEND kept "${file}")
      endif()
    endforeach()
    set(files ${kept})
  endforeach()
  set(sources ${files})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  set(headers ${files})
  list(FILTER headers INCLUDE REGEX "\\.h$")
  list(TRANSFORM ARG_GENERATED PREPEND "${q_generated_dir}/")

  set(target qgame_${name})
  q_add_library(${target} "${sources}")
  add_library(QGame::${name} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name} OUTPUT_NAME qgame_${name})
  target_compile_features(${target} ${scope} cxx_std_20)
  target_sources(${target} ${scope} FILE_SET HEADERS BASE_DIRS "${PROJECT_SOURCE_DIR}" FILES ${headers})
  # A second set: the build tree may lie inside the source tree, and the
  # base folders of one set cannot contain each other.
  if(ARG_GENERATED)
    target_sources(${target} ${scope} FILE_SET generated TYPE HEADERS BASE_DIRS "${q_generated_dir}"
                   FILES ${ARG_GENERATED})
  endif()
  set(links "")
  foreach(need IN LISTS q_needs_${name})
    list(APPEND links QGame::${need})
  endforeach()
  foreach(package IN LISTS q_packages_${name})
    list(APPEND links ${q_package_target_${package}})
  endforeach()
  target_link_libraries(${target} ${scope} ${links})
  if(Q_INSTALL)
    q_install_module(${name})
  endif()
endfunction()

# q_library(<target> [DEPS <libs>...])
#   One static library of the game (not part of the package) per folder,
#   built from every .cpp below the calling folder; without any, headers only.
function(q_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  q_add_library(${target} "${sources}")
  target_include_directories(${target} ${scope} "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${target} ${scope} ${ARG_DEPS})
endfunction()

# q_test(<target> [DEPS <libs>...])
#   One GoogleTest program per test folder, built from every .cpp in it.
function(q_test target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} q_testing GTest::gtest GTest::gmock)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# q_bench(<name> <source> [DEPS <libs>...]) -> build/bin/bench_<name>
function(q_bench name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(bench_${name} ${source})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
