# The rule of the core folders (src/core and src/<module>/core): their files
# build anywhere, so they include the C++ standard library and other core
# folders only; nothing of ui, of a module's window, or of a system's API
# (<windows.h> above all). The platform side of a core interface lives
# beside the windows (ui/Text_win32.cpp).
#
#   cmake -DSOURCE_DIR=<src> [-DSTAMP=<file>] -P CheckCoreIncludes.cmake
#
# Fails with one line per include that breaks the rule.

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckCoreIncludes: SOURCE_DIR (the src folder) is required")
endif()

set(STANDARD_HEADERS
    algorithm any array atomic bitset cassert cctype cerrno cfloat charconv chrono cinttypes
    climits clocale cmath codecvt compare complex condition_variable csetjmp csignal cstdarg
    cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque exception
    execution filesystem forward_list fstream functional future initializer_list iomanip ios
    iosfwd iostream istream iterator limits list locale map memory memory_resource mutex new
    numeric optional ostream queue random ratio regex scoped_allocator set shared_mutex
    sstream stack stdexcept streambuf string string_view system_error thread tuple
    type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector)

file(GLOB_RECURSE core_files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(FILTER core_files INCLUDE REGEX "^([^/]+/)?core/")

set(broken "")
foreach(rel ${core_files})
  file(STRINGS ${SOURCE_DIR}/${rel} lines REGEX "^[ \t]*#[ \t]*include")
  get_filename_component(dir ${rel} DIRECTORY)
  foreach(line ${lines})
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(kind ${CMAKE_MATCH_1})
    set(name ${CMAKE_MATCH_2})
    if(kind STREQUAL "<")
      list(FIND STANDARD_HEADERS ${name} found)
      if(found EQUAL -1)
        list(APPEND broken "${rel}: <${name}> is not of the C++ standard library")
      endif()
    elseif(name MATCHES "\\.\\.")
      list(APPEND broken "${rel}: \"${name}\" climbs out of its folder")
    elseif(name MATCHES "^(core|[^/]+/core)/")
      # Another core file.
    elseif(NOT name MATCHES "/" AND EXISTS ${SOURCE_DIR}/${dir}/${name})
      # A file of the same core folder.
    else()
      list(APPEND broken "${rel}: \"${name}\" is outside the core folders")
    endif()
  endforeach()
endforeach()

if(broken)
  list(JOIN broken "\n  " text)
  message(FATAL_ERROR "A core file includes what a core file may not:\n  ${text}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
