# Builds one probe target and passes when the build ends as expected:
#   -DBUILD_DIR=... -DTARGET=... -DEXPECT=builds            the build must succeed
#   -DBUILD_DIR=... -DTARGET=... -DEXPECT=fails -DREASON=RE the build must fail, saying RE
# (a probe that fails for another reason, a missing header say, fails the test).
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(EXPECT STREQUAL "builds")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${TARGET} should build but did not:\n${out}")
  endif()
elseif(rc EQUAL 0)
  message(FATAL_ERROR "${TARGET} should not build, but it did")
elseif(NOT out MATCHES "${REASON}")
  message(FATAL_ERROR "${TARGET} failed to build, but not saying \"${REASON}\":\n${out}")
endif()
message(STATUS "${TARGET}: ${EXPECT} as expected")
