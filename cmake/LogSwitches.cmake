# Each module logger level is a build switch; a level that is off compiles
# away at the call site. All are on by default: the info lines of the
# analytics module are part of what it reports.
#
# The switches reach the code through a header the build writes (and
# installs with the module), never through compile definitions: a program
# that includes a module's headers sees the levels the library was built
# with, so both always agree.
set(q_generated_dir "${PROJECT_BINARY_DIR}/include")

# q_log_switches(<header> <PREFIX>): writes <header> below q_generated_dir,
# defining PREFIX_LOG, PREFIX_WARNING, PREFIX_ERROR and PREFIX_EXCEPTION for
# the levels switched on (options of the same names).
function(q_log_switches header prefix)
  set(lines "#pragma once\n// Written by the build from its ${prefix}_* options: the levels this module's logger keeps.\n")
  foreach(level LOG WARNING ERROR EXCEPTION)
    option(${prefix}_${level} "Enable the ${prefix} ${level} level" ON)
    if(${prefix}_${level})
      string(APPEND lines "#define ${prefix}_${level}\n")
    endif()
  endforeach()
  # Rewritten only when it changes, so that a configure rebuilds nothing.
  file(CONFIGURE OUTPUT "${q_generated_dir}/${header}" CONTENT "${lines}" @ONLY)
endfunction()
