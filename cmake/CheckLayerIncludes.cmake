# Run by the test layer_exports: cmake -DSOURCE_DIR=... -DEXPORTED=a/B.h,c/D.h -P CheckLayerIncludes.cmake
#
# A layer (a folder of src/ and its CMake target) offers other layers only the headers it exports
# (verdanis_export_headers in its CMakeLists.txt). This fails when a file of src/ or tests/ includes
# another layer's header that is not exported. A layer's own files and its own tests may include any
# of its headers; the test tooling (tests/support) and bench/ measure and build internals on purpose
# and are not checked.
cmake_minimum_required(VERSION 3.25)

set(layers platform archive project exchange memory cli ui)
string(REPLACE "," ";" exported "${EXPORTED}")

set(failed FALSE)
foreach(header IN LISTS exported)
  if(NOT EXISTS "${SOURCE_DIR}/src/${header}")
    message(SEND_ERROR "exported header src/${header} does not exist")
    set(failed TRUE)
  endif()
endforeach()

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/tests/*.h" "${SOURCE_DIR}/tests/*.cpp")
foreach(file IN LISTS files)
  if(NOT file MATCHES "^(src|tests)/([^/]+)/")
    continue()
  endif()
  set(own "${CMAKE_MATCH_2}")
  if(NOT own IN_LIST layers)
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "\"(([a-z]+)/[^\"]+)\"" ignored "${line}")
    set(header "${CMAKE_MATCH_1}")
    set(layer "${CMAKE_MATCH_2}")
    if(layer IN_LIST layers AND NOT layer STREQUAL own AND NOT header IN_LIST exported)
      message(SEND_ERROR "${file} includes ${header}, which the ${layer} layer does not export")
      set(failed TRUE)
    endif()
  endforeach()
endforeach()

if(failed)
  message(FATAL_ERROR "a layer reaches into another layer's private headers")
endif()
