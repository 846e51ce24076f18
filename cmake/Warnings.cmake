# -Wshadow=local is GCC's alone (clang builds the fuzz targets).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor)
else()
  add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor)
endif()
# GCC 12 reports impossible overlaps in inlined std::string assignments at
# -O2 and above (GCC bug 105651); the warning is noise on this compiler.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()
if(Q_WERROR)
  add_compile_options(-Werror)
endif()
if(Q_FUZZ)
  # Everything instrumented for coverage and checked; only the fuzz targets
  # link libFuzzer's main. Clang 14's function-type check cannot compile
  # coroutines ("cannot represent a difference across sections"), so it is
  # the one undefined-behaviour check left out.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(Q_SANITIZE)
  # At -O1 with line tables only: the checks are the same, the build takes
  # about half as long as at -O2 -g, and a report still names file and line.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -O1 -g1)
  add_link_options(-fsanitize=address,undefined)
endif()
