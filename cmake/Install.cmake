# Install rules of the package: per library its archive, its headers below
# include/qgame/, its CMake targets file and its pkg-config file; once, the
# QGameConfig.cmake that find_package(QGame COMPONENTS ...) reads.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
set(q_cmake_install_dir "${CMAKE_INSTALL_LIBDIR}/cmake/QGame")
set(q_pkgconfig_install_dir "${CMAKE_INSTALL_LIBDIR}/pkgconfig")

function(q_install_module name)
  set(target qgame_${name})
  set(header_sets FILE_SET HEADERS DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/qgame")
  get_target_property(sets ${target} INTERFACE_HEADER_SETS)
  if("generated" IN_LIST sets)
    list(APPEND header_sets FILE_SET generated DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/qgame")
  endif()
  install(TARGETS ${target} EXPORT QGame_${name} ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" ${header_sets})
  install(EXPORT QGame_${name} NAMESPACE QGame:: DESTINATION "${q_cmake_install_dir}"
          FILE QGame-${name}-targets.cmake)

  # pkg-config: what the library needs is required, not Requires.private,
  # because a static library leaves its own dependencies to the final link.
  set(requires "")
  foreach(need IN LISTS q_needs_${name})
    list(APPEND requires qgame-${need})
  endforeach()
  set(flags "")
  foreach(package IN LISTS q_packages_${name})
    set(module "${q_package_pkgconfig_${package}}")
    if(module MATCHES "^-")
      list(APPEND flags "${module}")
    elseif(module)
      list(APPEND requires "${module}")
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    list(PREPEND flags "-L\${libdir}" "-l${target}")
  endif()
  list(JOIN requires " " requires)
  list(JOIN flags " " flags)
  file(RELATIVE_PATH to_prefix "/prefix/${q_pkgconfig_install_dir}" "/prefix")
  string(REGEX REPLACE "/$" "" to_prefix "${to_prefix}")
  set(file "${PROJECT_BINARY_DIR}/pkgconfig/qgame-${name}.pc")
  file(WRITE "${file}"
    "prefix=\${pcfiledir}/${to_prefix}\n"
    "libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}\n"
    "includedir=\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}/qgame\n"
    "\n"
    "Name: qgame-${name}\n"
    "Description: The ${name} library of QGame's modules\n"
    "Version: ${PROJECT_VERSION}\n"
    "Requires: ${requires}\n"
    "Libs: ${flags}\n"
    "Cflags: -I\${includedir} -std=c++20\n")
  install(FILES "${file}" DESTINATION "${q_pkgconfig_install_dir}")
endfunction()

# After every library is declared: the table of what was built, for the
# config file, and the config and version files themselves.
function(q_install_package)
  set(table "")
  foreach(name IN LISTS q_built)
    string(APPEND table "set(_qgame_needs_${name} ${q_needs_${name}})\n")
    set(find "")
    foreach(package IN LISTS q_packages_${name})
      if(q_package_find_${package})
        list(APPEND find "\"${q_package_find_${package}}\"")
      endif()
    endforeach()
    list(JOIN find " " find)
    string(APPEND table "set(_qgame_packages_${name} ${find})\n")
  endforeach()
  set(QGAME_INSTALLED_LIBRARIES "${q_built}")
  set(QGAME_LIBRARY_TABLE "${table}")
  configure_package_config_file("${PROJECT_SOURCE_DIR}/cmake/templates/QGameConfig.cmake.in"
    "${PROJECT_BINARY_DIR}/QGameConfig.cmake" INSTALL_DESTINATION "${q_cmake_install_dir}")
  write_basic_package_version_file("${PROJECT_BINARY_DIR}/QGameConfigVersion.cmake"
    VERSION "${PROJECT_VERSION}" COMPATIBILITY SameMajorVersion)
  install(FILES "${PROJECT_BINARY_DIR}/QGameConfig.cmake" "${PROJECT_BINARY_DIR}/QGameConfigVersion.cmake"
          DESTINATION "${q_cmake_install_dir}")
  install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/qgame")
endfunction()
