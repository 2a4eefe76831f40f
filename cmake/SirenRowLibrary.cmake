# sirenrow_library(<target> SOURCES ... DEPS ...)
# One static library per folder of src/. Headers are included as
# "<folder>/<Header>.h" relative to src/, so every include names its layer.
function(sirenrow_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()
