# Runs one scenario in the game's window on a virtual display (XVFB_RUN -a), with OpenAL's
# null device for the sound card, on a fresh store file; then, when the scenario has a
# companion FILE.after, runs that headless on the same store (what the game left behind when
# it quit).
file(REMOVE ${STORE} ${STORE}-wal ${STORE}-shm)
set(ENV{ALSOFT_DRIVERS} null)
# Under the address sanitizer: the virtual display's GL driver leaks a few bytes at exit, in
# modules it has already unloaded (a bare GLFW window does the same), so LeakSanitizer cannot
# tell them from ours; leaks are not counted for the windowed run. The headless runs and the
# client's sound tests keep counting them.
set(asan_options "$ENV{ASAN_OPTIONS}")
if(asan_options STREQUAL "")
  set(ENV{ASAN_OPTIONS} "detect_leaks=0")
else()
  set(ENV{ASAN_OPTIONS} "${asan_options}:detect_leaks=0")
endif()
execute_process(COMMAND ${XVFB_RUN} -a ${BIN} --store ${STORE} --script ${SCN}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "window scenario ${SCN}: exit ${rc}, expected 0")
endif()
string(REGEX REPLACE "\\.scn$" ".after" after ${SCN})
if(EXISTS ${after})
  set(ENV{ASAN_OPTIONS} "${asan_options}")
  execute_process(COMMAND ${BIN} --headless --store ${STORE} --script ${after}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${out}${err}")
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "after ${SCN}: ${after} exit ${rc}, expected 0")
  endif()
endif()
