# How test sources become executables.
#
# By default every tst_NAME.cpp is an executable of its own, which rebuilds
# fastest while working on one test. With QUORVEL_TEST_GROUPS on (scripts/test
# turns it on), the tests of one folder share one executable instead: Qt
# Test's main() macros register each file's test under its name
# (support/test_main.h) and the group's main() (test_group_main.cpp) runs the
# one its first argument names. What is saved is a link and a moc step per
# test, large under the sanitizers, and (batches, below) the shared headers'
# compile. Precompiled headers were tried for the groups too and bought
# nothing: loading one cost as much as reading the headers it held. The ctest
# names, arguments and environment stay the same either way.
option(QUORVEL_TEST_GROUPS "Link the tests of a folder into one executable" OFF)

# quorvel_add_tests(GROUP name SOURCES files... LIBS targets... TIMEOUT seconds
#                   [SEPARATE names...] [PARTS test/function...])
# SEPARATE names tests that keep
# an executable of their own even in groups: a file with a main() of its own,
# or whose static set-up would change its neighbours' environment.
function(quorvel_add_tests)
  cmake_parse_arguments(T "" "GROUP;TIMEOUT" "SOURCES;LIBS;SEPARATE;PARTS" ${ARGN})
  set(grouped "")
  foreach(test_source IN LISTS T_SOURCES)
    get_filename_component(test_name "${test_source}" NAME_WE)
    if(QUORVEL_TEST_GROUPS AND NOT test_name IN_LIST T_SEPARATE)
      list(APPEND grouped "${test_source}")
      set(command ${T_GROUP} ${test_name})
    else()
      add_executable(${test_name} "${test_source}")
      target_link_libraries(${test_name} PRIVATE ${T_LIBS})
      set(command ${test_name})
    endif()
    # PARTS test/function...: that test runs as one ctest test per function
    # (test_function), side by side, each in a process of its own.
    set(names "")
    foreach(part IN LISTS T_PARTS)
      if(part MATCHES "^${test_name}/(.+)$")
        add_test(NAME ${test_name}_${CMAKE_MATCH_1} COMMAND ${command} ${CMAKE_MATCH_1})
        list(APPEND names ${test_name}_${CMAKE_MATCH_1})
      endif()
    endforeach()
    if(NOT names)
      add_test(NAME ${test_name} COMMAND ${command})
      set(names ${test_name})
    endif()
    set_tests_properties(${names} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUORVEL_LOOPBACK_ONLY=1" TIMEOUT ${T_TIMEOUT})
  endforeach()
  if(NOT grouped)
    return()
  endif()

  add_executable(${T_GROUP} ${grouped} "${PROJECT_SOURCE_DIR}/tests/test_group_main.cpp")
  target_link_libraries(${T_GROUP} PRIVATE ${T_LIBS})
  target_compile_options(${T_GROUP} PRIVATE -include "${PROJECT_SOURCE_DIR}/tests/support/test_main.h")
  quorvel_unity_test_group(${T_GROUP} ${grouped})
endfunction()

# The files of a group compiled a batch at a time: under the sanitizers most
# of a test file's compile is the headers it shares with its neighbours, and a
# batch reads them once. The files were written as programs of their own, so
# each goes into a namespace of its own (helpers local to a file may share
# names with another file's), after a prelude holding every header the
# group's files include, so that no header is first read inside such a
# namespace. A file a namespace would change (it specialises a template of
# Qt's or the library's, defines a macro its neighbours would see, or is a
# friend of a class under test) compiles on its own.
function(quorvel_unity_test_group group)
  set(prelude "${CMAKE_CURRENT_BINARY_DIR}/${group}_prelude.h")
  set(lines "#pragma once" "#include <QtCore/qfloat16.h>")
  set(batched 0)
  foreach(test_source IN LISTS ARGN)
    file(READ "${test_source}" text)
    if(text MATCHES "Q_DECLARE_METATYPE|template ?<>|namespace (QTest|std)|\n# *define|friend ")
      set_source_files_properties("${test_source}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      continue()
    endif()
    math(EXPR batched "${batched} + 1")
    get_filename_component(dir "${test_source}" DIRECTORY)
    file(STRINGS "${test_source}" includes REGEX "^#include [<\"]")
    foreach(include IN LISTS includes)
      string(REGEX MATCH "^#include ([<\"])([^>\"]+)" found "${include}")
      set(bracket "${CMAKE_MATCH_1}")
      set(header "${CMAKE_MATCH_2}")
      if(header MATCHES "\\.moc$")
        continue()
      endif()
      if(bracket STREQUAL "<")
        list(APPEND lines "#include <${header}>")
      elseif(EXISTS "${dir}/${header}")
        list(APPEND lines "#include \"${dir}/${header}\"")
      else()
        list(APPEND lines "#include \"${header}\"")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES lines)
  list(APPEND lines
    "#define QUORVEL_UNITY_JOIN2(a, b) a##b"
    "#define QUORVEL_UNITY_JOIN(a, b) QUORVEL_UNITY_JOIN2(a, b)" "")
  list(JOIN lines "\n" content)
  file(CONFIGURE OUTPUT "${prelude}" CONTENT "${content}" @ONLY)
  set_source_files_properties("${PROJECT_SOURCE_DIR}/tests/test_group_main.cpp" TARGET_DIRECTORY ${group}
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  set_target_properties(${group} PROPERTIES
    UNITY_BUILD ON
    UNITY_BUILD_BATCH_SIZE 12
    UNITY_BUILD_CODE_BEFORE_INCLUDE "#include \"${prelude}\"\nnamespace QUORVEL_UNITY_JOIN(quorvel_unity_file_, __COUNTER__) {"
    UNITY_BUILD_CODE_AFTER_INCLUDE "}")
endfunction()

# The target a test's own settings go to: its group when grouped.
function(quorvel_test_target out test_name group)
  if(TARGET ${test_name})
    set(${out} ${test_name} PARENT_SCOPE)
  else()
    set(${out} ${group} PARENT_SCOPE)
  endif()
endfunction()
