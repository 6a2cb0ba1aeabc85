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

# Translation units that include Boost.Asio/Beast are heavy and must not be batched. Asio's
# TLS layer still calls OpenSSL functions that OPENSSL_NO_DEPRECATED hides, so those units
# alone are built without it.
function(vyx_mark_heavy_sources)
  foreach(src ${ARGN})
    if(src MATCHES "(Beast|Asio)[A-Za-z]*(_test)?\\.cpp$")
      set_source_files_properties(${src} PROPERTIES
        SKIP_UNITY_BUILD_INCLUSION ON
        COMPILE_OPTIONS "-UOPENSSL_NO_DEPRECATED")
    endif()
  endforeach()
endfunction()

function(vyx_unity target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
endfunction()

# vyx_add_test_executable(<name> <folder>): one GoogleTest program for a top folder's tests.
function(vyx_add_test_executable name folder)
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*_test.cpp)
  if(NOT tests)
    return()
  endif()
  vyx_mark_heavy_sources(${tests})
  add_executable(${name} ${tests})
  target_link_libraries(${name} PRIVATE vyx_testing GTest::gtest GTest::gmock)
  vyx_unity(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 PROPERTIES TIMEOUT 120)
endfunction()
