# Each module logger level is a build switch; a level that is off compiles
# away at the call site. All are on by default: the info lines of the
# analytics module are part of what it reports.
set(Q_LOG_MODULES EVENTS_MANAGER ANALYTICS USER_CONSENT)
foreach(module ${Q_LOG_MODULES})
  foreach(level LOG WARNING ERROR EXCEPTION)
    option(${module}_${level} "Enable the ${module} ${level} level" ON)
    if(${module}_${level})
      add_compile_definitions(${module}_${level})
    endif()
  endforeach()
endforeach()
