# How test sources become executables.
#
# By default every tst_NAME.cpp is an executable of its own, which rebuilds
# fastest while working on one test. With QUORVEL_TEST_GROUPS on (scripts/test
# turns it on), the tests of one folder share one executable instead: Qt
# Test's main() macros register each file's test under its name
# (support/test_main.h) and the group's main() (test_group_main.cpp) runs the
# one its first argument names. Each file still compiles on its own; what is
# saved is a link and a moc step per test, large under the sanitizers
# (precompiled headers were tried for the groups too and bought nothing: a
# sanitized file's time is mostly its own code). The ctest names, arguments
# and environment stay the same either way.
option(QUORVEL_TEST_GROUPS "Link the tests of a folder into one executable" OFF)

# quorvel_add_tests(GROUP name SOURCES files... LIBS targets... TIMEOUT seconds
#                   [SEPARATE names...])
# SEPARATE names tests that keep
# an executable of their own even in groups: a file with a main() of its own,
# or whose static set-up would change its neighbours' environment.
function(quorvel_add_tests)
  cmake_parse_arguments(T "" "GROUP;TIMEOUT" "SOURCES;LIBS;SEPARATE" ${ARGN})
  set(grouped "")
  foreach(test_source IN LISTS T_SOURCES)
    get_filename_component(test_name "${test_source}" NAME_WE)
    if(QUORVEL_TEST_GROUPS AND NOT test_name IN_LIST T_SEPARATE)
      list(APPEND grouped "${test_source}")
      add_test(NAME ${test_name} COMMAND ${T_GROUP} ${test_name})
    else()
      add_executable(${test_name} "${test_source}")
      target_link_libraries(${test_name} PRIVATE ${T_LIBS})
      add_test(NAME ${test_name} COMMAND ${test_name})
    endif()
    set_tests_properties(${test_name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUORVEL_LOOPBACK_ONLY=1" TIMEOUT ${T_TIMEOUT})
  endforeach()
  if(NOT grouped)
    return()
  endif()

  add_executable(${T_GROUP} ${grouped} "${PROJECT_SOURCE_DIR}/tests/test_group_main.cpp")
  target_link_libraries(${T_GROUP} PRIVATE ${T_LIBS})
  # The files were written as programs of their own: helpers local to a file
  # may share names with another file's.
  set_target_properties(${T_GROUP} PROPERTIES UNITY_BUILD OFF)
  target_compile_options(${T_GROUP} PRIVATE -include "${PROJECT_SOURCE_DIR}/tests/support/test_main.h")
endfunction()

# The target a test's own settings go to: its group when grouped.
function(quorvel_test_target out test_name group)
  if(TARGET ${test_name})
    set(${out} ${test_name} PARENT_SCOPE)
  else()
    set(${out} ${group} PARENT_SCOPE)
  endif()
endfunction()
