# Configures and builds tier_probe/ in WORK with a tier's include directories (INCLUDES) and
# one header (HEADER). EXPECT=builds: the build must succeed. EXPECT=fails: it must fail,
# and fail on that very include (the header not found), so a probe broken some other way
# (a compiler that cannot run, a bad argument) never passes for a tier that held.
foreach(v WORK INCLUDES HEADER EXPECT CXX)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "run_tier_probe: ${v} is not given")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/tier_probe -B ${WORK} -DCMAKE_CXX_COMPILER=${CXX}
          "-DPROBE_HEADER=${HEADER}" "-DPROBE_INCLUDES=${INCLUDES}"
  RESULT_VARIABLE configured OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the probe project did not configure:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(EXPECT STREQUAL "builds")
  if(NOT built EQUAL 0)
    message(FATAL_ERROR "${HEADER} should be seen from this tier, but the probe did not build:\n${out}")
  endif()
elseif(EXPECT STREQUAL "fails")
  if(built EQUAL 0)
    message(FATAL_ERROR "${HEADER} is above this tier, but the probe including it built")
  endif()
  string(FIND "${out}" "${HEADER}: No such file or directory" gcc_says)
  string(FIND "${out}" "'${HEADER}' file not found" clang_says)
  if(gcc_says EQUAL -1 AND clang_says EQUAL -1)
    message(FATAL_ERROR "the probe failed, but not on the include of ${HEADER}:\n${out}")
  endif()
else()
  message(FATAL_ERROR "run_tier_probe: EXPECT is builds or fails, not '${EXPECT}'")
endif()
