# krov_area(<name> [DEPS <targets>...] [TEST_DEPS <targets>...])
#
# Declares the static library krov_<name> from the sources of the calling
# directory (src/<path>), and, when tests/<path> holds sources, the test
# executable test_<name> registered with CTest.
set(KROV_WARNINGS -Wall -Wextra)
if(KROV_WERROR)
  list(APPEND KROV_WARNINGS -Werror)
endif()
# Test code compiles at a light optimisation: it runs briefly, and most of the
# build's time is spent in it. The libraries under test keep the release level.
set(KROV_TEST_OPTIONS ${KROV_WARNINGS} -Og)
# Most of a source's compile time is spent on the headers it shares with its
# neighbours, so each area compiles its sources a few at a time in one unit.
# A batch stays small so that an edit recompiles only a few neighbours.
option(KROV_UNITY "Compile each area's sources in batches" ON)
set(KROV_UNITY_BATCH 8 CACHE STRING "Library sources compiled together in one unit")
set(KROV_TEST_UNITY_BATCH 8 CACHE STRING "Test sources compiled together in one unit")

# krov_unity(<target> <batch size>): batches the target's sources when KROV_UNITY is on.
# g++ takes the sources a batch includes for headers and warns that their types
# in unnamed namespaces could differ between units; each is included once.
# The batch files are written at the end of the calling directory, so that a
# source marked SKIP_UNITY_BUILD_INCLUSION there after the call still compiles
# on its own.
function(krov_unity target batch)
  if(KROV_UNITY)
    # A deferred call reads its arguments when it runs, so they are spelled out now.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL krov_write_batches ${target} ${batch})")
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# Touching an enumeration header rebuilds every batch that holds a source
# reaching it, so the sources that reach the most widely included ones sit
# together: an area's sources are ordered by the enumeration headers they
# reach, the one most sources of the tree reach first. The includes are read
# at configure time; an include added since then only makes the grouping
# less tight until CMake runs again.
set(KROV_ENUM_DIR "${PROJECT_SOURCE_DIR}/src/framework/enums")

# krov_enumerations_reached(<file> <out>): the enumeration headers <file>
# reaches through its quoted includes, remembered per file.
function(krov_enumerations_reached file out)
  get_property(known GLOBAL PROPERTY "KROV_ENUMS_REACHED_${file}" SET)
  if(known)
    get_property(reached GLOBAL PROPERTY "KROV_ENUMS_REACHED_${file}")
    set(${out} "${reached}" PARENT_SCOPE)
    return()
  endif()
  # Marked before the includes are followed, so that a cycle ends.
  set_property(GLOBAL PROPERTY "KROV_ENUMS_REACHED_${file}" "")
  get_filename_component(dir "${file}" DIRECTORY)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(reached)
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" name "${line}")
    foreach(base "${dir}" "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests" "${PROJECT_SOURCE_DIR}/app")
      if(EXISTS "${base}/${name}")
        get_filename_component(header "${base}/${name}" ABSOLUTE)
        string(FIND "${header}" "${KROV_ENUM_DIR}/" in_enums)
        if(in_enums EQUAL 0)
          list(APPEND reached "${header}")
        else()
          krov_enumerations_reached("${header}" below)
          list(APPEND reached ${below})
        endif()
        break()
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES reached)
  set_property(GLOBAL PROPERTY "KROV_ENUMS_REACHED_${file}" "${reached}")
  set(${out} "${reached}" PARENT_SCOPE)
endfunction()

# The enumeration headers, the one most sources of the tree reach first; read once.
function(krov_enumerations_by_reach out)
  get_property(order GLOBAL PROPERTY KROV_ENUMS_BY_REACH)
  if(NOT order)
    file(GLOB headers "${KROV_ENUM_DIR}/*.h")
    file(GLOB_RECURSE sources "${PROJECT_SOURCE_DIR}/src/*.cpp" "${PROJECT_SOURCE_DIR}/tests/*.cpp"
      "${PROJECT_SOURCE_DIR}/app/*.cpp")
    foreach(header ${headers})
      set(count_${header} 0)
    endforeach()
    foreach(source ${sources})
      krov_enumerations_reached("${source}" reached)
      foreach(header ${reached})
        math(EXPR count_${header} "${count_${header}} + 1")
      endforeach()
    endforeach()
    # Sorted by count, as zero-padded numbers, widest first.
    set(ranked)
    foreach(header ${headers})
      math(EXPR padded "100000 + ${count_${header}}")
      list(APPEND ranked "${padded}|${header}")
    endforeach()
    list(SORT ranked ORDER DESCENDING)
    set(order)
    foreach(entry ${ranked})
      string(REGEX REPLACE "^[0-9]+\\|" "" header "${entry}")
      list(APPEND order "${header}")
    endforeach()
    set_property(GLOBAL PROPERTY KROV_ENUMS_BY_REACH "${order}")
  endif()
  set(${out} "${order}" PARENT_SCOPE)
endfunction()

# krov_group_by_enumerations(<list variable>): orders the sources in place.
function(krov_group_by_enumerations var)
  krov_enumerations_by_reach(order)
  set(keyed)
  foreach(path ${${var}})
    krov_enumerations_reached("${path}" reached)
    set(key "")
    foreach(header ${order})
      if(header IN_LIST reached)
        string(APPEND key "0")
      else()
        string(APPEND key "1")
      endif()
    endforeach()
    list(APPEND keyed "${key}|${path}")
  endforeach()
  list(SORT keyed)
  set(sorted)
  foreach(entry ${keyed})
    string(REGEX REPLACE "^[01]*\\|" "" path "${entry}")
    list(APPEND sorted "${path}")
  endforeach()
  set(${var} "${sorted}" PARENT_SCOPE)
endfunction()

# Each batch includes its sources by a path relative to the batch file, so
# that the preprocessed text, and with it the compiler cache, is the same in
# every checkout (CMake's own batches name the sources by absolute path).
# Generated sources name the checkout's folders, so they compile on their own.
function(krov_write_batches target batch)
  get_target_property(sources ${target} SOURCES)
  get_target_property(target_dir ${target} SOURCE_DIR)
  set(batch_dir "${CMAKE_CURRENT_BINARY_DIR}/batches/${target}")
  set(kept)
  set(members)
  set(index 0)
  list(LENGTH sources count)
  foreach(source ${sources})
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${target_dir}")
    # A source with definitions or options of its own needs its own unit.
    set(skip OFF)
    foreach(own SKIP_UNITY_BUILD_INCLUSION COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
      get_source_file_property(value "${path}" ${own})
      if(value)
        set(skip ON)
      endif()
    endforeach()
    string(FIND "${path}" "${PROJECT_BINARY_DIR}/" in_build)
    if(skip OR NOT in_build EQUAL -1 OR NOT path MATCHES "\\.cpp$")
      list(APPEND kept "${source}")
    else()
      list(APPEND members "${path}")
    endif()
  endforeach()
  krov_group_by_enumerations(members)
  set(batches)
  list(LENGTH members member_count)
  set(start 0)
  while(start LESS member_count)
    list(SUBLIST members ${start} ${batch} group)
    set(content "/* Sources of ${target} compiled in one unit. */\n")
    foreach(path ${group})
      file(RELATIVE_PATH relative "${batch_dir}" "${path}")
      string(APPEND content "#include \"${relative}\"\n")
    endforeach()
    set(batch_file "${batch_dir}/batch_${index}.cpp")
    file(CONFIGURE OUTPUT "${batch_file}" CONTENT "${content}")
    list(APPEND batches "${batch_file}")
    math(EXPR index "${index} + 1")
    math(EXPR start "${start} + ${batch}")
  endwhile()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept} ${batches})
endfunction()

function(krov_area name)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  # A subfolder with a CMakeLists.txt of its own is an area of its own.
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(lists ${nested})
    get_filename_component(sub "${lists}" DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${sub}/")
  endforeach()
  set(target krov_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_compile_options(${target} PRIVATE ${KROV_WARNINGS})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    krov_unity(${target} ${KROV_UNITY_BATCH})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()

  set(test_dir "${PROJECT_SOURCE_DIR}/tests/${rel}")
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS "${test_dir}/*.cpp")
  foreach(lists ${nested})
    get_filename_component(sub "${lists}" DIRECTORY)
    file(RELATIVE_PATH subrel "${CMAKE_CURRENT_SOURCE_DIR}" "${sub}")
    list(FILTER test_sources EXCLUDE REGEX "^${test_dir}/${subrel}/")
  endforeach()
  if(KROV_BUILD_TESTS AND test_sources)
    # The source folders reach the tests through one generated file, not
    # through definitions on every test source, so the compiler cache is
    # shared between checkouts.
    set(paths_source "${CMAKE_CURRENT_BINARY_DIR}/test_${name}_paths.cpp")
    file(CONFIGURE OUTPUT "${paths_source}" CONTENT
"#include \"support/SourcePaths.h\"
const char* krov::testpaths::SourceDataDir() { return \"${PROJECT_SOURCE_DIR}/data\"; }
const char* krov::testpaths::TestSourceDir() { return \"${test_dir}\"; }
")
    add_executable(test_${name} ${test_sources} "${paths_source}")
    target_include_directories(test_${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    target_compile_options(test_${name} PRIVATE ${KROV_TEST_OPTIONS})
    krov_unity(test_${name} ${KROV_TEST_UNITY_BATCH})
    target_link_libraries(test_${name} PRIVATE ${target} krov_testsupport ${ARG_TEST_DEPS}
      GTest::gtest_main GTest::gmock)
    # Labelled by area: ctest -L '^<name>$' runs one area's tests.
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" PROPERTIES LABELS ${name})
  endif()
endfunction()
