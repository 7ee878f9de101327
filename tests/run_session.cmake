# Runs a session of several starts of the game, one process after another on one file store:
# STORE is removed first, then each scenario of SCRIPTS (a ;-list) must exit 0.
file(REMOVE "${STORE}" "${STORE}-wal" "${STORE}-shm")
foreach(scn ${SCRIPTS})
  execute_process(COMMAND ${BIN} --headless --store ${STORE} --script ${scn}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${scn}:\n${out}${err}")
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "session: ${scn} exited ${rc}, expected 0")
  endif()
endforeach()
