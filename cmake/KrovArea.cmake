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
function(krov_unity target batch)
  if(KROV_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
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
