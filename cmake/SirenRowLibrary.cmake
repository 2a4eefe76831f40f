# sirenrow_library(<target> SOURCES ... DEPS ...)
# One library per folder of src/. Headers are included as
# "<folder>/<Header>.h" relative to src/, so every include names its layer.
# Sanitizer builds link the libraries shared: every test executable would
# otherwise carry its own instrumented copy of the whole engine (~400 MB each).
function(sirenrow_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(SIRENROW_SANITIZE)
    add_library(${target} SHARED ${ARG_SOURCES})
  else()
    add_library(${target} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()
