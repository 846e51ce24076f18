# The libraries of the package. Each one is the target QGame::<name>, the
# component <name> of find_package(QGame COMPONENTS ...) and the pkg-config
# module qgame-<name>. This table is the one place that says what a library
# is built on: the libraries of the package before the bar, the outside
# packages after it (see cmake/Packages.cmake). In dependency order.
set(q_library_table
  "engine_math     :                                                    |"
  "engine_core     : engine_math                                        | fmt Threads"
  "engine_routines : engine_core                                        |"
  "engine_tasks    : engine_core                                        |"
  "engine_di       : engine_core                                        |"
  "engine_storage  : engine_core                                        | fmt nlohmann_json SQLite3"
  "engine_tween    : engine_core                                        |"
  "engine_physics  : engine_core                                        | box2d"
  "engine_platform : engine_core                                        |"
  "engine_render   : engine_math engine_core engine_platform            | SDL2 SDL2_ttf PNG"
  "engine_input    : engine_core                                        | SDL2"
  "engine_ui       : engine_math engine_core engine_render engine_input engine_tween |"
  "engine_audio    : engine_core engine_storage                         | SDL2 SDL2_mixer DL"
  "engine_haptics  : engine_core engine_input                           |"
  "events          : engine_core                                        | fmt"
  "events_database : events engine_storage                              | fmt"
  "styles          : engine_core engine_ui                              |"
  "polygon_meshes  : engine_math                                        |"
  "polygons        : polygon_meshes styles engine_core engine_render engine_storage engine_ui | fmt"
  "safearea        : engine_core engine_render engine_ui                | fmt"
  "buttons         : styles polygons safearea engine_core engine_audio engine_haptics engine_input engine_render engine_storage engine_ui | fmt"
  "analytics       : engine_core engine_routines engine_storage engine_tasks | fmt nlohmann_json SQLite3 CURL Boost Threads"
  "consent         : analytics engine_core engine_platform engine_storage engine_tasks | fmt"
)

set(q_libraries "")
foreach(row IN LISTS q_library_table)
  string(REGEX MATCH "^([a-z_]+) *:([^|]*)\\|(.*)$" matched "${row}")
  if(NOT matched)
    message(FATAL_ERROR "cmake/Modules.cmake: cannot read the row \"${row}\"")
  endif()
  set(name "${CMAKE_MATCH_1}")
  separate_arguments(q_needs_${name} UNIX_COMMAND "${CMAKE_MATCH_2}")
  separate_arguments(q_packages_${name} UNIX_COMMAND "${CMAKE_MATCH_3}")
  list(APPEND q_libraries ${name})
endforeach()

# The libraries to build: QGAME_COMPONENTS and everything they are built on.
# "all" (the default) is every library; the game, the tests and the
# benchmarks need all of them.
set(QGAME_COMPONENTS "all" CACHE STRING "The libraries of the package to build (\"all\", or a list such as \"events;polygon_meshes\")")
if(Q_BUILD_GAME OR QGAME_COMPONENTS STREQUAL "all")
  set(q_wanted ${q_libraries})
else()
  set(q_wanted ${QGAME_COMPONENTS})
endif()
foreach(name IN LISTS q_wanted)
  if(NOT name IN_LIST q_libraries)
    message(FATAL_ERROR "QGAME_COMPONENTS: there is no library named \"${name}\" (there are: ${q_libraries})")
  endif()
endforeach()
# Walking the table backwards adds what each wanted library needs before
# that library's own needs are looked at.
set(q_built "")
set(reversed ${q_libraries})
list(REVERSE reversed)
foreach(name IN LISTS reversed)
  if(name IN_LIST q_wanted)
    list(APPEND q_wanted ${q_needs_${name}})
  endif()
endforeach()
foreach(name IN LISTS q_libraries)
  if(name IN_LIST q_wanted)
    list(APPEND q_built ${name})
  endif()
endforeach()

# Only the packages of the libraries built are looked for.
set(q_packages_built "")
foreach(name IN LISTS q_built)
  list(APPEND q_packages_built ${q_packages_${name}})
endforeach()
list(REMOVE_DUPLICATES q_packages_built)
foreach(package IN LISTS q_packages_built)
  q_find_package(${package})
endforeach()
