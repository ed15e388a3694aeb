find_package(GTest REQUIRED)
include(GoogleTest)

# Every test runs with HOME and the XDG folders inside the build tree, so no test can
# touch the developer's own Trash, settings or data. The test main refuses to run otherwise.
set(BRAMBLET_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)
file(MAKE_DIRECTORY ${BRAMBLET_TEST_HOME} ${BRAMBLET_TEST_HOME}/runtime)
file(CHMOD ${BRAMBLET_TEST_HOME}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(BRAMBLET_TEST_ENVIRONMENT
  "BRAMBLET_TEST_HOME=${BRAMBLET_TEST_HOME}"
  "HOME=${BRAMBLET_TEST_HOME}"
  "XDG_DATA_HOME=${BRAMBLET_TEST_HOME}/data"
  "XDG_CONFIG_HOME=${BRAMBLET_TEST_HOME}/config"
  "XDG_CACHE_HOME=${BRAMBLET_TEST_HOME}/cache"
  "XDG_RUNTIME_DIR=${BRAMBLET_TEST_HOME}/runtime"
  "QT_QPA_PLATFORM=offscreen"
  "BRAMBLET_SOURCE_DIR=${CMAKE_SOURCE_DIR}")

# bramblet_test(NAME SOURCES ... LINKS ... [OWN_MAIN]): one test program per tested folder.
# OWN_MAIN: the sources bring their own main (calling bramblet::testing::requireSandbox()).
function(bramblet_test name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} bramblet_test_support)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE bramblet_test_main)
  endif()
  # Tests (and their discovery) run through env(1) with the sandbox environment; a
  # property list would not survive gtest_discover_tests' own list handling.
  set_target_properties(${name} PROPERTIES
    CROSSCOMPILING_EMULATOR "env;${BRAMBLET_TEST_ENVIRONMENT}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
