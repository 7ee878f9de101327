# Writes OUT, the header that names this build of the game: its version and the source
# tree's git commit (with "-modified" when tracked files differ from it; "unknown" outside
# a git checkout). The file is rewritten only when what it says changes, so a build with
# nothing new recompiles nothing. Run by the build (the build_id target), every time.
find_package(Git QUIET)
set(id "unknown")
if(GIT_EXECUTABLE)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SRC} rev-parse --short=12 HEAD
    OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE rc)
  if(rc EQUAL 0 AND NOT head STREQUAL "")
    set(id ${head})
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SRC} status --porcelain --untracked-files=no
      OUTPUT_VARIABLE changes ERROR_QUIET RESULT_VARIABLE rc2)
    if(rc2 EQUAL 0 AND NOT changes STREQUAL "")
      set(id "${id}-modified")
    endif()
  endif()
endif()
set(text "// Written by scripts/build_id.cmake at build time.\n#define KESTREL_VERSION \"${VERSION}\"\n#define KESTREL_BUILD_ID \"${id}\"\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
