# Run as `cmake -DSOURCE_DIR=... -P includes_stay_home.cmake`: fails, naming
# each line, when a source includes a file by a path that leaves its own
# folder. The layers are kept by the include directories each CMake target
# gives the ones above it, and an include such as "../draw/layout.h" would
# reach past them and still build. So a quoted include names a header by
# itself, found in the includer's folder or on its target's include path,
# or by a path down into a folder of the includer's own; no include, quoted
# or not, holds "..", and none is absolute.
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" LIST_DIRECTORIES false
     "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.hpp" "${SOURCE_DIR}/*.c" "${SOURCE_DIR}/*.cc"
     "${SOURCE_DIR}/*.cpp")
set(found "")
set(checked 0)
foreach(source IN LISTS sources)
  # The builds' own trees and anything hidden (.git, .ci) are not sources.
  if(source MATCHES "^(build[^/]*|\\.[^/]*)/" OR source MATCHES "/\\.")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  get_filename_component(folder "${SOURCE_DIR}/${source}" DIRECTORY)
  file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*([\"<])([^\">]*)[\">]")
      continue()
    endif()
    set(quote "${CMAKE_MATCH_1}")
    set(path "${CMAKE_MATCH_2}")
    set(wrong "")
    if(path MATCHES "(^|/)\\.\\.(/|$)")
      set(wrong "climbs out of its folder")
    elseif(path MATCHES "^/")
      set(wrong "is absolute")
    elseif(quote STREQUAL "\"" AND path MATCHES "/" AND NOT EXISTS "${folder}/${path}")
      set(wrong "names a folder that is not below its own")
    endif()
    if(wrong)
      string(APPEND found "${source}: ${line}: the path ${wrong}\n")
    endif()
  endforeach()
endforeach()
if(checked EQUAL 0)
  message(FATAL_ERROR "no sources found under ${SOURCE_DIR}")
endif()
if(found)
  message(FATAL_ERROR
          "An include that leaves its folder reaches past the layers; include the header "
          "by its name and link its target instead:\n${found}")
endif()
message(STATUS "${checked} sources, every include within its folder")
