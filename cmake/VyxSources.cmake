# Source lists come from the folders themselves: a file dropped into a folder joins its
# target on the next configure. Tests are the files ending in _test.cpp.

# vyx_collect_sources(<out> <folder>...): library sources under the folders, tests excluded.
function(vyx_collect_sources out)
  set(result)
  foreach(folder ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(FILTER found EXCLUDE REGEX "_test\\.cpp$")
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Translation units that include Boost.Asio/Beast are heavy: they must not be batched, they
# carry no debug information (it more than doubles their memory and time, and nobody steps
# through Beast), and Asio's TLS layer still calls OpenSSL functions that
# OPENSSL_NO_DEPRECATED hides, so those units alone are built without it.
set(VYX_HEAVY_SOURCE_PATTERN "(Beast|Asio)[A-Za-z]*(_test)?\\.cpp$")

function(vyx_mark_heavy_sources)
  foreach(src ${ARGN})
    if(src MATCHES "${VYX_HEAVY_SOURCE_PATTERN}")
      set_source_files_properties(${src} PROPERTIES
        SKIP_UNITY_BUILD_INCLUSION ON
        COMPILE_OPTIONS "-UOPENSSL_NO_DEPRECATED;-g0")
    endif()
  endforeach()
endfunction()

# vyx_serialize_heavy_sources(<target>): the target's heavy units compile one after another,
# each waiting for the object of the one before (any generator), because two side by side
# can exhaust a small machine's memory.
function(vyx_serialize_heavy_sources target)
  get_target_property(sources ${target} SOURCES)
  set(previous)
  foreach(src ${sources})
    if(src MATCHES "${VYX_HEAVY_SOURCE_PATTERN}")
      if(previous)
        file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR} ${previous})
        set_property(SOURCE ${src} APPEND PROPERTY OBJECT_DEPENDS
          "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir/${relative}${CMAKE_CXX_OUTPUT_EXTENSION}")
      endif()
      set(previous ${src})
    endif()
  endforeach()
endfunction()

function(vyx_unity target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
endfunction()

# A test program starts in about half a second under the sanitizers, so each runs in a few
# shards (GoogleTest's own sharding: one process runs every Nth test) rather than once per
# test; the test environment still isolates each test inside its process. One shard per
# core unless VYX_TEST_SHARDS says otherwise.
cmake_host_system_information(RESULT VYX_HOST_CORES QUERY NUMBER_OF_LOGICAL_CORES)
set(VYX_TEST_SHARDS ${VYX_HOST_CORES} CACHE STRING "Shards each test program runs in")

# vyx_add_test_executable(<name> <folder>): one GoogleTest program for a top folder's tests,
# registered as the ctest tests <name>/0 ... <name>/<shards - 1>. A shard's time limit covers
# its share of the program; the bigger programs are started first.
function(vyx_add_test_executable name folder)
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*_test.cpp)
  if(NOT tests)
    return()
  endif()
  vyx_mark_heavy_sources(${tests})
  add_executable(${name} ${tests})
  target_link_libraries(${name} PRIVATE vyx_testing GTest::gtest GTest::gmock)
  vyx_unity(${name})
  list(LENGTH tests files)
  math(EXPR last "${VYX_TEST_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}/${shard} COMMAND ${name})
    set_tests_properties(${name}/${shard} PROPERTIES
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${VYX_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}"
      TIMEOUT 1200 COST ${files})
  endforeach()
endfunction()
