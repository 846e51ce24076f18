# The outside packages the libraries are built on, all from Debian and
# installed by scripts/setup: how CMake finds each, the target a library
# links, and the pkg-config module (or flags) a build without CMake uses.
#   package       find_package arguments   link target                  pkg-config
set(q_package_table
  "fmt         | fmt                     | fmt::fmt                      | fmt"
  "Threads     | Threads                 | Threads::Threads              | -pthread"
  "nlohmann_json | nlohmann_json 3.10    | nlohmann_json::nlohmann_json  | nlohmann_json"
  "SQLite3     | SQLite3                 | SQLite::SQLite3               | sqlite3"
  "box2d       | box2d                   | box2d::box2d                  | box2d"
  "SDL2        | SDL2                    | SDL2::SDL2                    | sdl2"
  "SDL2_ttf    | SDL2_ttf                | SDL2_ttf::SDL2_ttf            | SDL2_ttf"
  "SDL2_mixer  | SDL2_mixer              | SDL2_mixer::SDL2_mixer        | SDL2_mixer"
  "PNG         | PNG                     | PNG::PNG                      | libpng"
  "CURL        | CURL                    | CURL::libcurl                 | libcurl"
  "Boost       | Boost 1.74              | Boost::headers                |"
  # The system's loader library, part of the C library's installation.
  "DL          |                         | ${CMAKE_DL_LIBS}              | -ldl"
)
foreach(row IN LISTS q_package_table)
  string(REPLACE "|" ";" cells "${row}")
  list(TRANSFORM cells STRIP)
  list(GET cells 0 package)
  list(GET cells 1 q_package_find_${package})
  list(GET cells 2 q_package_target_${package})
  list(GET cells 3 q_package_pkgconfig_${package})
endforeach()

# Finds one package of the table (one without find_package arguments needs
# no finding); its targets are visible to the whole tree.
macro(q_find_package package)
  if(NOT DEFINED q_package_find_${package})
    message(FATAL_ERROR "cmake/Packages.cmake lists no package named ${package}")
  endif()
  if(q_package_find_${package})
    separate_arguments(q_find_arguments UNIX_COMMAND "${q_package_find_${package}}")
    find_package(${q_find_arguments} REQUIRED)
  endif()
endmacro()
