# The core folders' rule (cmake/CheckCoreIncludes.cmake), held by the build in
# two ways:
# - the check runs before dabnhue_core builds, on both presets, whenever a
#   core file changes, and fails the build on an include that breaks it;
# - dabnhue_core's own sources compile against a folder that holds the core
#   folders only, so "ui/Win.h" or "Main/MainForm.h" is not even found there.
# What links dabnhue_core sees all of src.
set(DABNHUE_CORE_INCLUDE ${CMAKE_BINARY_DIR}/core-include)
file(GLOB core_dirs LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/src
     ${CMAKE_SOURCE_DIR}/src/core ${CMAKE_SOURCE_DIR}/src/*/core)
file(REMOVE_RECURSE ${DABNHUE_CORE_INCLUDE})
foreach(entry ${core_dirs})
  get_filename_component(parent ${DABNHUE_CORE_INCLUDE}/${entry} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${entry} ${DABNHUE_CORE_INCLUDE}/${entry} SYMBOLIC)
endforeach()
target_include_directories(dabnhue_core PRIVATE ${DABNHUE_CORE_INCLUDE})

file(GLOB_RECURSE core_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/core/*
     ${CMAKE_SOURCE_DIR}/src/*/core/*)
set(stamp ${CMAKE_BINARY_DIR}/core_includes.stamp)
add_custom_command(
  OUTPUT ${stamp}
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/src -DSTAMP=${stamp}
          -P ${CMAKE_SOURCE_DIR}/cmake/CheckCoreIncludes.cmake
  DEPENDS ${core_files} ${CMAKE_SOURCE_DIR}/cmake/CheckCoreIncludes.cmake
  COMMENT "Checking what the core folders include"
  VERBATIM)
add_custom_target(core_includes ALL DEPENDS ${stamp})
add_dependencies(dabnhue_core core_includes)
