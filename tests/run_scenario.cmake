# Runs one scenario headless and checks the exit code (0 pass, 1 failed expectation, 2 malformed).
execute_process(COMMAND ${BIN} --headless --store :memory: --script ${SCN}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc STREQUAL "${EXPECT}")
  message(FATAL_ERROR "scenario ${SCN}: exit ${rc}, expected ${EXPECT}")
endif()
