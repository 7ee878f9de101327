# Registers every scenario under tests/scenarios as a test that plays it headless through BIN
# (a program, or a program and its first arguments joined by $<SEMICOLON>) and checks the exit
# code: a file named *.fail.scn must fail with exit 1, *.malformed.scn with exit 2, any other
# pass with 0. The tests are named PREFIX/<path under tests/scenarios>; SKIP lists paths that
# are not registered (the caller says why).
function(kestrel_add_scenarios)
  cmake_parse_arguments(S "" "PREFIX;BIN;TIMEOUT;LABELS" "SKIP" ${ARGN})
  set(dir ${CMAKE_SOURCE_DIR}/tests/scenarios)
  file(GLOB_RECURSE scenarios CONFIGURE_DEPENDS ${dir}/*.scn)
  foreach(scn ${scenarios})
    file(RELATIVE_PATH rel ${dir} ${scn})
    if(rel IN_LIST S_SKIP)
      continue()
    endif()
    set(expect 0)
    if(rel MATCHES "\\.fail\\.scn$")
      set(expect 1)
    elseif(rel MATCHES "\\.malformed\\.scn$")
      set(expect 2)
    endif()
    add_test(NAME ${S_PREFIX}/${rel}
      COMMAND ${CMAKE_COMMAND} -DBIN=${S_BIN} -DSCN=${scn} -DEXPECT=${expect}
              -P ${CMAKE_SOURCE_DIR}/tests/run_scenario.cmake)
    set_tests_properties(${S_PREFIX}/${rel} PROPERTIES TIMEOUT ${S_TIMEOUT})
    if(S_LABELS)
      set_tests_properties(${S_PREFIX}/${rel} PROPERTIES LABELS ${S_LABELS})
    endif()
  endforeach()
endfunction()
