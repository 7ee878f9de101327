# Runs a test program that opens the game's window: on the display there is, otherwise on a
# virtual one (xvfb-run, software GL), otherwise as it is (its tests then skip, saying why).
# OpenAL's null device stands in for the sound card. Under the address sanitizer leaks are not
# counted, as for the window scenarios (run_window_scenario.cmake): the virtual display's GL
# driver leaks a few bytes at exit in modules it has already unloaded.
find_program(XVFB_RUN xvfb-run)
set(ENV{LIBGL_ALWAYS_SOFTWARE} 1)
set(ENV{ALSOFT_DRIVERS} null)
if("$ENV{ASAN_OPTIONS}" STREQUAL "")
  set(ENV{ASAN_OPTIONS} "detect_leaks=0")
else()
  set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:detect_leaks=0")
endif()
if(DEFINED ENV{DISPLAY} AND NOT "$ENV{DISPLAY}" STREQUAL "")
  set(cmd ${BIN})
elseif(XVFB_RUN)
  set(cmd ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${BIN})
else()
  message("no display and no xvfb-run: the window tests skip")
  set(cmd ${BIN})
endif()
execute_process(COMMAND ${cmd} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${BIN}: exit ${rc}")
endif()
